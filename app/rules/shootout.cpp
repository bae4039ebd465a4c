/*
 * Reads a JSON task, collects the players' visits in turn and splits the players into those who go
 * through and those who throw again. The visits are the one state that changes; turn, visit number
 * and sums are derived from them on demand. This holds because add() files a visit under the
 * player turn() names and undo() takes it from the same place. After the last visit outcome()
 * passes the sums to resolveShootout().
 */
#include "shootout.h"

#include "json_values.h"
#include "x01.h"

#include <QJsonArray>
#include <algorithm>

namespace {

// A missing key reads as an undefined value and is refused like one of the wrong type.
int requiredWhole(const QJsonObject &json, const char *key) {
    const QJsonValue v = json.value(QLatin1String(key));
    if (!v.isDouble())
        throw ShootoutFormatError(QStringLiteral("Shootout ohne gültiges „") + QLatin1String(key) + QStringLiteral("“."));
    return jsonWhole(v);
}

// An id without an entry counts as 0 and still takes part in the ranking.
int scoreOf(const ShootoutScores &scores, int id) {
    for (const auto &[pid, sum] : scores)
        if (pid == id) return sum;
    return 0;
}

} // namespace

QString ShootoutTask::title() const {
    if (need == 1) return QStringLiteral("um den letzten Platz im K.-o.");
    return QStringLiteral("um %1 Plätze im K.-o.").arg(need);
}

ShootoutTask ShootoutTask::fromJson(const QJsonObject &json) {
    ShootoutTask task;
    task.phaseId = requiredWhole(json, "phaseId");
    task.round = requiredWhole(json, "round");
    task.attempt = requiredWhole(json, "attempt");
    task.need = requiredWhole(json, "need");
    const QJsonValue players = json.value(QLatin1String("players"));
    if (!players.isArray()) throw ShootoutFormatError(QStringLiteral("Shootout ohne Spielerliste."));
    for (const QJsonValue &p : players.toArray()) {
        const QJsonObject o = p.toObject();
        if (!p.isObject() || !o.value(QLatin1String("id")).isDouble())
            throw ShootoutFormatError(QStringLiteral("Shootout mit ungültigem Spieler."));
        const QJsonValue name = o.value(QLatin1String("name"));
        task.players.append({jsonWhole(o.value(QLatin1String("id"))), jsonText(name, QStringLiteral("?"))});
    }
    // Such a task has no outcome: it is refused here rather than resolved on a guess.
    if (task.players.isEmpty()) throw ShootoutFormatError(QStringLiteral("Shootout ohne Spieler."));
    if (task.need < 1 || task.need > task.players.size())
        throw ShootoutFormatError(QStringLiteral("Shootout mit ungültiger Zahl der Plätze."));
    return task;
}

ShootoutOutcome resolveShootout(const QList<int> &ids, int need, const ShootoutScores &scores) {
    if (ids.isEmpty()) return {};
    // The empty list has to leave first, since std::clamp needs an upper bound of at least 1.
    need = std::clamp(need, 1, int(ids.size()));
    QList<int> sorted = ids;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return scoreOf(scores, a) > scoreOf(scores, b); });
    // The cut is the sum on the last free place. With need 2 and sums 140, 100, 100, 60 it is 100:
    // one player is above, two are level, and three are too many, so the first advances and the
    // two throw again. With need 3 all three advance.
    const int cut = scoreOf(scores, sorted[need - 1]);
    ShootoutOutcome above, level;
    for (int id : sorted) {
        const int s = scoreOf(scores, id);
        if (s > cut) above.advance.append(id);
        else if (s == cut) level.advance.append(id);
    }
    if (above.advance.size() + level.advance.size() > need) return {above.advance, level.advance};
    return {above.advance + level.advance, {}};
}

// The size comes from m_task because the parameter is already moved from; m_task must therefore
// stay declared before m_visits.
ShootoutGame::ShootoutGame(ShootoutTask task) : m_task(std::move(task)), m_visits(m_task.players.size()) {}

int ShootoutGame::count() const {
    int n = 0;
    for (const QList<int> &v : m_visits) n += int(v.size());
    return n;
}

// Without players this is true at once (0 == 0), which keeps turn() from dividing by zero.
bool ShootoutGame::done() const { return count() == 3 * m_visits.size(); }

std::optional<int> ShootoutGame::turn() const {
    if (done()) return std::nullopt;
    return count() % int(m_visits.size());
}

int ShootoutGame::visitNo() const {
    if (m_visits.isEmpty()) return 1;
    // After the last visit the quotient would give 4, so it is held at 3.
    return std::min(count() / int(m_visits.size()) + 1, 3);
}

int ShootoutGame::sum(int index) const {
    if (index < 0 || index >= m_visits.size()) return 0;
    int s = 0;
    for (int v : m_visits[index]) s += v;
    return s;
}

ShootoutScores ShootoutGame::scores() const {
    ShootoutScores out;
    for (int i = 0; i < m_task.players.size(); ++i) out.append({m_task.players[i].id, sum(i)});
    return out;
}

bool ShootoutGame::add(int score) {
    const std::optional<int> t = turn();
    if (!t || !isPossibleScore(score)) return false;
    m_visits[*t].append(score);
    return true;
}

bool ShootoutGame::undo() {
    const int n = count();
    if (n == 0) return false;
    // Visits go round the table, so the count alone finds the last thrower: after 4 visits of 3
    // players it is index 0.
    m_visits[(n - 1) % int(m_visits.size())].removeLast();
    return true;
}

std::optional<ShootoutOutcome> ShootoutGame::outcome() const {
    if (!done()) return std::nullopt;
    QList<int> ids;
    for (const ShootoutPlayer &p : m_task.players) ids.append(p.id);
    return resolveShootout(ids, m_task.need, scores());
}

OrderedJson ShootoutGame::body() const {
    OrderedJson sums = OrderedJson::object();
    for (const auto &[id, s] : scores()) sums.set(QString::number(id), s);
    return OrderedJson::object().set(QStringLiteral("attempt"), m_task.attempt).set(QStringLiteral("scores"), std::move(sums));
}

QString ShootoutGame::nameOf(int id) const {
    for (const ShootoutPlayer &p : m_task.players)
        if (p.id == id) return p.name;
    return QStringLiteral("?");
}
