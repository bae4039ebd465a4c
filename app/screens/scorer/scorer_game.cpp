/*
 * Answers questions about a game by looking them up in its JSON payload on each call; the object
 * caches nothing. What concerns the running turn goes through current() and is therefore absent as
 * soon as the payload has no such object. Visits are picked by side from the leg's or the game's
 * list and can be converted to scored ones. The readers do not report malformed values but fall
 * back to defaults or nothing, so scorerPayloadError has to be asked before a server payload is
 * shown.
 */
#include "scorer_game.h"

#include "rules/json_values.h"
#include "rules/x01_replay.h"

namespace {

QLatin1String key(const char *k) { return QLatin1String(k); }

// Keeps the order of the payload. Entries that are no objects or name another side are skipped,
// and a value that is no array gives an empty list.
QList<QJsonObject> visitsOf(const QJsonValue &list, Side side) {
    QList<QJsonObject> out;
    const QString name = sideKey(side);
    for (const QJsonValue &v : list.toArray())
        if (v.isObject() && v[key("side")].toString() == name) out.append(v.toObject());
    return out;
}

// An absent list passes, and so does an empty one; a single entry that is no number fails the
// whole list.
bool numberList(const QJsonValue &value) {
    if (jsonNone(value)) return true;
    if (!value.isArray()) return false;
    for (const QJsonValue &v : value.toArray())
        if (!v.isDouble()) return false;
    return true;
}

} // namespace

QString sideKey(Side side) { return side == Side::Away ? QStringLiteral("away") : QStringLiteral("home"); }

// Matches the exact lower-case words. A value that is no string reads as empty text and gives no
// side, which is how a missing winner or turn comes out as none.
std::optional<Side> sideOf(const QJsonValue &value) {
    const QString s = value.toString();
    if (s == QLatin1String("home")) return Side::Home;
    if (s == QLatin1String("away")) return Side::Away;
    return std::nullopt;
}

std::optional<QString> scorerPayloadError(const QJsonValue &value) {
    // The general check of the payload comes first, and its message wins over the one about the
    // player lists.
    if (auto error = gamePayloadError(value)) return error;
    const QJsonValue game = value[key("game")];
    if (!numberList(game[key("homePlayerIds")]) || !numberList(game[key("awayPlayerIds")]))
        return QStringLiteral("Die Spieler des Spiels sind ungültig.");
    return std::nullopt;
}

QJsonObject ScorerGame::game() const { return m_payload.value(key("game")).toObject(); }
QJsonObject ScorerGame::state() const { return m_payload.value(key("state")).toObject(); }

std::optional<QJsonObject> ScorerGame::current() const {
    const QJsonValue c = state().value(key("current"));
    if (!c.isObject()) return std::nullopt;
    return c.toObject();
}

bool ScorerGame::finished() const { return state().value(key("finished")).toBool(); }

std::optional<Side> ScorerGame::winner() const { return sideOf(state().value(key("winner"))); }

std::optional<Side> ScorerGame::turn() const {
    const auto c = current();
    return c ? sideOf(c->value(key("turn"))) : std::nullopt;
}

std::optional<int> ScorerGame::currentPlayerId() const {
    const auto c = current();
    return c ? jsonInt(c->value(key("playerId"))) : std::nullopt;
}

std::optional<int> ScorerGame::legNo() const {
    const auto c = current();
    return c ? jsonInt(c->value(key("legNo"))) : std::nullopt;
}

// No array means no suggestion, whereas an empty array gives a present but empty list; callers can
// tell the two apart.
std::optional<QStringList> ScorerGame::suggestion() const {
    const auto c = current();
    if (!c) return std::nullopt;
    const QJsonValue s = c->value(key("suggestion"));
    if (!s.isArray()) return std::nullopt;
    QStringList darts;
    for (const QJsonValue &d : s.toArray()) darts.append(jsonText(d));
    return darts;
}

// Takes the running leg if there is one, else the last recorded leg, else the start score. After a
// game whose last leg ended with home on 0 and away on 40, it gives 0 and 40; before any leg of a
// 501 game it gives 501 for both.
int ScorerGame::remaining(Side side) const {
    const QString name = sideKey(side);
    if (const auto c = current()) return jsonWhole(c->value(key("remaining"))[name]);
    const QJsonArray legs = state().value(key("legs")).toArray();
    if (legs.isEmpty()) return startScore();
    return jsonWhole(legs.last()[key("remaining")][name]);
}

int ScorerGame::legs(Side side) const {
    return jsonWhole(state().value(side == Side::Home ? key("homeLegs") : key("awayLegs")));
}

QList<int> ScorerGame::ids(Side side) const {
    QList<int> out;
    // Entries that cannot be read as an integer are left out, so the result can be shorter than
    // the payload's list.
    for (const QJsonValue &v : game().value(side == Side::Home ? key("homePlayerIds") : key("awayPlayerIds")).toArray())
        if (const auto id = jsonInt(v)) out.append(*id);
    return out;
}

// Only an explicit false turns double-out off; a missing or null value leaves it on.
bool ScorerGame::doubleOut() const { return game().value(key("doubleOut")) != QJsonValue(false); }
bool ScorerGame::isDouble() const { return game().value(key("type")).toString() == QLatin1String("double"); }
int ScorerGame::lastSeq() const { return jsonWhole(m_payload.value(key("lastSeq"))); }
int ScorerGame::legsToWin() const { return jsonWhole(game().value(key("legsToWin")), 1); }
int ScorerGame::startScore() const { return jsonWhole(game().value(key("startScore")), 501); }
std::optional<int> ScorerGame::board() const { return jsonInt(game().value(key("board"))); }
QString ScorerGame::position() const {
    return jsonText(game().value(key("position")));
}
bool ScorerGame::manual() const { return game().value(key("manual")).toBool(); }
QString ScorerGame::firstStarter() const { return game().value(key("firstStarter")).toString(); }

QList<QJsonObject> ScorerGame::legVisits(Side side) const { return visitsOf(m_payload.value(key("legVisits")), side); }

QList<QJsonObject> ScorerGame::gameVisits(Side side) const {
    const QJsonValue all = m_payload.value(key("allVisits"));
    return all.isArray() ? visitsOf(all, side) : legVisits(side);
}

// Gives what scoring the records of gameVisits would give, but takes the whole game from a parsed
// list that is shared, which spares reading every record again.
QList<ScoredVisit> ScorerGame::gameScored(Side side) const {
    const QJsonValue all = m_payload.value(key("allVisits"));
    if (!all.isArray()) return scored(legVisits(side));
    // A game's list as read once (by its check or its replay): well-formed
    // records read there as they read here.
    const std::shared_ptr<const VisitList> list = VisitList::of(all.toArray());
    // One malformed record anywhere in the game, on either side, sends the call back to reading
    // the JSON record by record, so that its defaults apply.
    if (list->firstMalformed() >= 0) return scored(gameVisits(side));
    const bool away = side == Side::Away;
    QList<ScoredVisit> out;
    for (const ReplayVisit &v : list->visits())
        if (v.away == away) out.append({v.bust, v.checkout, int(v.darts), int(v.score)});
    return out;
}

ScoredVisit ScorerGame::scored(const QJsonObject &r) {
    return {r.value(key("bust")).toBool(), r.value(key("checkout")).toBool(), jsonWhole(r.value(key("darts")), 3),
            jsonWhole(r.value(key("score")))};
}

QList<ScoredVisit> ScorerGame::scored(const QList<QJsonObject> &records) {
    QList<ScoredVisit> out;
    out.reserve(records.size());
    for (const QJsonObject &r : records) out.append(scored(r));
    return out;
}

// Points and darts are summed over the side's players before dividing, so a player with more darts
// weighs more. With 100 points from 6 darts and 80 from 3, the result is 180 / 9 * 3 = 60.0, not
// 65.0, the mean of the two single averages 50 and 80.
QString ScorerGame::average(Side side) const {
    const QJsonArray stats = state().value(key("stats")).toArray();
    qint64 points = 0, darts = 0;
    for (const int id : ids(side)) {
        for (const QJsonValue &s : stats) {
            // An entry whose id cannot be read equals no player and is passed over.
            if (jsonInt(s[key("playerId")]) != id) continue;
            points += jsonWhole(s[key("points")]);
            darts += jsonWhole(s[key("darts")]);
            break;
        }
    }
    // Also covers a side without players or without matching entries, and keeps the division below
    // from dividing by zero.
    if (darts == 0) return QStringLiteral("–");
    return QString::number(double(points) / double(darts) * 3, 'f', 1);
}
