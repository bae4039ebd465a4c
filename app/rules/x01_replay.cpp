#include "x01_replay.h"

#include "x01.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

enum Side { Home = 0, Away = 1 };

QString sideName(int side) { return side == Away ? QStringLiteral("away") : QStringLiteral("home"); }
int other(int side) { return side == Away ? Home : Away; }

// One visit record as the replay reads it; `source` is the record itself.
struct Record {
    qint64 seq = 0;
    qint64 legNo = 0;
    int side = Home;
    std::optional<qint64> playerId;
    qint64 score = 0;
    qint64 darts = 0;
    bool bust = false;
    bool checkout = false;
    QJsonValue source;
};

Record readRecord(const QJsonValue &value) {
    const QJsonObject o = value.toObject();
    Record r;
    r.seq = jsonWhole(o.value(QLatin1String("seq")));
    r.legNo = jsonWhole(o.value(QLatin1String("legNo")));
    r.side = o.value(QLatin1String("side")).toString() == QLatin1String("away") ? Away : Home;
    const QJsonValue pid = o.value(QLatin1String("playerId"));
    if (pid.isDouble()) r.playerId = jsonWhole(pid);
    r.score = jsonWhole(o.value(QLatin1String("score")));
    r.darts = jsonWhole(o.value(QLatin1String("darts")));
    r.bust = o.value(QLatin1String("bust")).toBool();
    r.checkout = o.value(QLatin1String("checkout")).toBool();
    r.source = value;
    return r;
}

struct Leg {
    qint64 no = 1;
    int starter = Home;
    std::optional<int> winner;
    qint64 remaining[2] = {0, 0};
    qint64 darts[2] = {0, 0};
};

struct PlayerTotals {
    qint64 playerId = 0;
    int side = Home;
    qint64 points = 0, darts = 0, count180 = 0, count140 = 0, count100 = 0, highestFinish = 0;
    std::optional<qint64> bestLegDarts;
    qint64 first9Points = 0, first9Darts = 0;
};

QList<qint64> idsOf(const QJsonValue &value) {
    QList<qint64> ids;
    for (const QJsonValue &v : value.toArray())
        if (v.isDouble()) ids.append(jsonWhole(v));
    return ids;
}

QJsonObject sides(const qint64 (&values)[2]) {
    return {{QStringLiteral("home"), double(values[Home])}, {QStringLiteral("away"), double(values[Away])}};
}

QJsonValue optionalNumber(std::optional<qint64> n) { return n ? QJsonValue(double(*n)) : QJsonValue(QJsonValue::Null); }

QJsonObject legJson(const Leg &leg) {
    return {{QStringLiteral("no"), double(leg.no)},
            {QStringLiteral("starter"), sideName(leg.starter)},
            {QStringLiteral("winner"), leg.winner ? QJsonValue(sideName(*leg.winner)) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("remaining"), sides(leg.remaining)},
            {QStringLiteral("darts"), sides(leg.darts)}};
}

double average(qint64 points, qint64 darts) {
    if (darts == 0) return 0;
    return std::round(double(points) / double(darts) * 3 * 100) / 100; // half away from zero
}

struct Replay {
    QJsonObject state;
    qint64 currentLegNo = 1;
    QList<Record> records; // in the given order
};

Replay replay(const QJsonObject &game, const QJsonArray &visits) {
    const int startScore = jsonWhole(game.value(QLatin1String("startScore")), 501);
    const bool doubleOut = game.value(QLatin1String("doubleOut")) != QJsonValue(false);
    const int legsToWin = jsonWhole(game.value(QLatin1String("legsToWin")), 1);
    const QJsonValue starterValue = game.value(QLatin1String("firstStarter"));
    const bool starterKnown = !starterValue.isNull() && !starterValue.isUndefined();
    const int firstStarter = starterValue.toString() == QLatin1String("away") ? Away : Home;
    const QList<qint64> ids[2] = {idsOf(game.value(QLatin1String("homePlayerIds"))),
                                  idsOf(game.value(QLatin1String("awayPlayerIds")))};

    Replay result;
    result.records.reserve(visits.size());
    for (const QJsonValue &v : visits) result.records.append(readRecord(v));
    QList<const Record *> sorted;
    sorted.reserve(visits.size());
    for (const Record &r : std::as_const(result.records)) sorted.append(&r);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Record *a, const Record *b) { return a->seq < b->seq; });

    auto starterOf = [&](qint64 n) { return n % 2 != 0 ? firstStarter : other(firstStarter); };
    auto newLeg = [&](qint64 n) {
        Leg leg;
        leg.no = n;
        leg.starter = starterOf(n);
        leg.remaining[Home] = leg.remaining[Away] = startScore;
        return leg;
    };

    QList<Leg> legs{newLeg(1)};
    qint64 legsWon[2] = {0, 0};
    QList<PlayerTotals> totals; // in the order of first visits
    QHash<qint64, qsizetype> totalsIndex;
    QHash<qint64, qint64> dartsInLeg;

    for (const Record *visit : std::as_const(sorted)) {
        const Record &v = *visit;
        if (v.legNo != legs.last().no) {
            legs.append(newLeg(v.legNo));
            dartsInLeg.clear();
        }
        Leg &leg = legs.last();
        const qint64 p = v.bust ? 0 : v.score;
        leg.remaining[v.side] -= p;
        leg.darts[v.side] += v.darts;
        if (v.playerId) {
            auto it = totalsIndex.constFind(*v.playerId);
            if (it == totalsIndex.cend()) {
                it = totalsIndex.insert(*v.playerId, totals.size());
                PlayerTotals t;
                t.playerId = *v.playerId;
                t.side = v.side;
                totals.append(t);
            }
            PlayerTotals &t = totals[*it];
            t.points += p;
            t.darts += v.darts;
            qint64 &inLeg = dartsInLeg[*v.playerId];
            if (inLeg < 9) {
                t.first9Points += p;
                t.first9Darts += v.darts;
            }
            inLeg += v.darts;
            if (!v.bust) {
                if (v.score == 180)
                    ++t.count180;
                else if (v.score > 139)
                    ++t.count140;
                else if (v.score > 99)
                    ++t.count100;
            }
            if (v.checkout) {
                t.highestFinish = std::max(t.highestFinish, v.score);
                if (!t.bestLegDarts || *t.bestLegDarts > leg.darts[v.side]) t.bestLegDarts = leg.darts[v.side];
            }
        }
        if (v.checkout) {
            leg.winner = v.side;
            ++legsWon[v.side];
        }
    }

    std::optional<int> winner;
    if (legsWon[Home] >= legsToWin)
        winner = Home;
    else if (legsWon[Away] >= legsToWin)
        winner = Away;

    result.currentLegNo = legs.last().no;
    QJsonValue current(QJsonValue::Null);
    if (!winner && starterKnown) {
        Leg leg = legs.last();
        const Record *last = nullptr;
        qint64 sideVisits[2] = {0, 0};
        if (leg.winner) {
            leg = newLeg(leg.no + 1);
        } else {
            for (const Record *v : std::as_const(sorted))
                if (v->legNo == leg.no) {
                    last = v;
                    ++sideVisits[v->side];
                }
        }
        const int turn = last ? other(last->side) : leg.starter;
        std::optional<qint64> playerId;
        if (const QList<qint64> &sideIds = ids[turn]; !sideIds.isEmpty()) {
            const qint64 n = sideIds.size();
            const qint64 k = ((sideVisits[turn] + leg.no - 1) % n + n) % n;
            playerId = sideIds[k];
        }
        const qint64 rest = leg.remaining[turn];
        QJsonValue suggestion(QJsonValue::Null);
        if (rest <= 170)
            if (const QStringList *path = suggestFinish(int(rest), 3, doubleOut)) suggestion = QJsonArray::fromStringList(*path);
        current = QJsonObject{{QStringLiteral("legNo"), double(leg.no)},
                              {QStringLiteral("turn"), sideName(turn)},
                              {QStringLiteral("playerId"), optionalNumber(playerId)},
                              {QStringLiteral("remaining"), sides(leg.remaining)},
                              {QStringLiteral("suggestion"), suggestion}};
        result.currentLegNo = leg.no;
    }

    QJsonArray legsJson;
    for (const Leg &leg : std::as_const(legs)) legsJson.append(legJson(leg));
    QJsonArray stats;
    for (const PlayerTotals &t : std::as_const(totals)) {
        stats.append(QJsonObject{{QStringLiteral("playerId"), double(t.playerId)},
                                 {QStringLiteral("side"), sideName(t.side)},
                                 {QStringLiteral("points"), double(t.points)},
                                 {QStringLiteral("darts"), double(t.darts)},
                                 {QStringLiteral("count180"), double(t.count180)},
                                 {QStringLiteral("count140"), double(t.count140)},
                                 {QStringLiteral("count100"), double(t.count100)},
                                 {QStringLiteral("highestFinish"), double(t.highestFinish)},
                                 {QStringLiteral("bestLegDarts"), optionalNumber(t.bestLegDarts)},
                                 {QStringLiteral("average"), average(t.points, t.darts)},
                                 {QStringLiteral("first9Average"), average(t.first9Points, t.first9Darts)}});
    }
    result.state = QJsonObject{
        {QStringLiteral("homeLegs"), double(legsWon[Home])},
        {QStringLiteral("awayLegs"), double(legsWon[Away])},
        {QStringLiteral("finished"), winner.has_value()},
        {QStringLiteral("winner"), winner ? QJsonValue(sideName(*winner)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("legs"), legsJson},
        {QStringLiteral("current"), current},
        {QStringLiteral("stats"), stats},
        {QStringLiteral("lastVisit"), sorted.isEmpty() ? QJsonValue(QJsonValue::Null) : sorted.last()->source},
    };
    return result;
}

} // namespace

VisitEvaluation evaluateVisit(int rest, int score, std::optional<int> darts, bool doubleOut) {
    VisitEvaluation e;
    if (!isPossibleScore(score)) {
        e.rejection = impossibleScoreText(score);
        return e;
    }
    if (score > rest) return {true, false, 3, std::nullopt};
    if (score == rest) {
        const auto m = minCheckoutDarts(rest, doubleOut);
        if (!m) return {true, false, 3, std::nullopt};
        const int d = darts.value_or(*m);
        if (d < *m || d > 3) {
            e.rejection = QStringLiteral("Für ") + QString::number(rest) + QStringLiteral(" Rest braucht es mindestens ") +
                          QString::number(*m) + QStringLiteral(" Dart(s).");
            return e;
        }
        return {false, true, d, std::nullopt};
    }
    return {doubleOut && rest - score == 1, false, 3, std::nullopt};
}

QJsonObject replayState(const QJsonObject &game, const QJsonArray &visits) { return replay(game, visits).state; }

QJsonObject localGamePayload(const QJsonObject &game, const QJsonArray &visits) {
    const Replay r = replay(game, visits);
    QJsonArray legVisits;
    for (const Record &v : r.records)
        if (v.legNo == r.currentLegNo) legVisits.append(v.source);
    const qint64 lastSeq = r.records.isEmpty() ? 0 : r.records.last().seq;
    return QJsonObject{{QStringLiteral("game"), game},
                       {QStringLiteral("state"), r.state},
                       {QStringLiteral("legVisits"), legVisits},
                       {QStringLiteral("lastSeq"), double(lastSeq)},
                       {QStringLiteral("allVisits"), visits}};
}

namespace {

// The member order of the payload and of everything in it.
struct PayloadShapes {
    JsonShape sides{{{"home", nullptr}, {"away", nullptr}}};
    JsonShape body{{{"score", nullptr}, {"darts", nullptr}, {"playerId", nullptr}, {"expectedSeq", nullptr}}};
    JsonShape visit{{{"seq", nullptr}, {"legNo", nullptr}, {"side", nullptr}, {"playerId", nullptr}, {"score", nullptr},
                     {"darts", nullptr}, {"bust", nullptr}, {"checkout", nullptr}, {"body", &body}}};
    JsonShape leg{{{"no", nullptr}, {"starter", nullptr}, {"winner", nullptr}, {"remaining", &sides}, {"darts", &sides}}};
    JsonShape current{{{"legNo", nullptr}, {"turn", nullptr}, {"playerId", nullptr}, {"remaining", &sides}, {"suggestion", nullptr}}};
    JsonShape stat{{{"playerId", nullptr}, {"side", nullptr}, {"points", nullptr}, {"darts", nullptr}, {"count180", nullptr},
                    {"count140", nullptr}, {"count100", nullptr}, {"highestFinish", nullptr}, {"bestLegDarts", nullptr},
                    {"average", nullptr}, {"first9Average", nullptr}}};
    JsonShape state{{{"homeLegs", nullptr}, {"awayLegs", nullptr}, {"finished", nullptr}, {"winner", nullptr}, {"legs", &leg},
                     {"current", &current}, {"stats", &stat}, {"lastVisit", &visit}}};
    JsonShape game{{{"id", nullptr}, {"board", nullptr}, {"position", nullptr}, {"type", nullptr}, {"startScore", nullptr},
                    {"legsToWin", nullptr}, {"doubleOut", nullptr}, {"firstStarter", nullptr}, {"manual", nullptr},
                    {"homePlayerIds", nullptr}, {"awayPlayerIds", nullptr}}};
    JsonShape payload{{{"game", &game}, {"state", &state}, {"legVisits", &visit}, {"lastSeq", nullptr}, {"allVisits", &visit}}};
};

const PayloadShapes &shapes() {
    static const PayloadShapes s;
    return s;
}

} // namespace

OrderedJson gamePayloadJson(const QJsonObject &payload) { return OrderedJson::fromJsonValue(payload, &shapes().payload); }

OrderedJson visitRecordJson(const QJsonObject &record) { return OrderedJson::fromJsonValue(record, &shapes().visit); }

bool isVisitRecord(const QJsonValue &value) {
    if (!value.isObject()) return false;
    const QJsonObject o = value.toObject();
    for (const char *key : {"seq", "legNo", "score", "darts"})
        if (!o.value(QLatin1String(key)).isDouble()) return false;
    const QString side = o.value(QLatin1String("side")).toString();
    if (side != QLatin1String("home") && side != QLatin1String("away")) return false;
    for (const char *key : {"bust", "checkout"})
        if (!o.value(QLatin1String(key)).isBool()) return false;
    const QJsonValue pid = o.value(QLatin1String("playerId"));
    return pid.isDouble() || pid.isNull() || pid.isUndefined();
}

std::optional<QString> gamePayloadError(const QJsonValue &value) {
    if (!value.isObject()) return QStringLiteral("Die Spieldaten sind kein Objekt.");
    const QJsonObject o = value.toObject();
    if (!o.value(QLatin1String("game")).isObject()) return QStringLiteral("Die Spieldaten enthalten kein Spiel.");
    const QJsonValue state = o.value(QLatin1String("state"));
    if (!state.isUndefined() && !state.isObject()) return QStringLiteral("Der Spielstand in den Spieldaten ist ungültig.");
    const QJsonValue lastSeq = o.value(QLatin1String("lastSeq"));
    if (!lastSeq.isUndefined() && !lastSeq.isDouble()) return QStringLiteral("Die Spieldaten enthalten keine gültige Aufnahmenummer.");
    for (const char *key : {"legVisits", "allVisits"}) {
        const QJsonValue list = o.value(QLatin1String(key));
        if (list.isUndefined()) continue;
        if (!list.isArray()) return QStringLiteral("Die Aufnahmen in den Spieldaten sind keine Liste.");
        const QJsonArray items = list.toArray();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (!isVisitRecord(items[i]))
                return QStringLiteral("Die Aufnahme Nr. %1 in den Spieldaten ist ungültig.").arg(i + 1);
    }
    return std::nullopt;
}

GamePayloadReading readGamePayload(const QByteArray &text) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) return {std::nullopt, QStringLiteral("Die Spieldaten sind kein gültiges JSON.")};
    const QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : doc.isArray() ? QJsonValue(doc.array()) : QJsonValue();
    if (const auto error = gamePayloadError(value)) return {std::nullopt, *error};
    return {doc.object(), QString()};
}
