/*
 * Reads a heat from JSON into structs and turns its outcome into request bodies and a German
 * result line. Reading is all or nothing: an exception from a single player leaves
 * KratzerHeat::fromJson uncaught. Afterwards a seat is just an index, so players, rests and names
 * must share the same order. The result line takes its losers from kratzerLosers.
 */
#include "kratzer.h"

#include "json_values.h"

namespace {

int requiredInt(const QJsonObject &json, const char *key, const QString &what) {
    const QJsonValue v = json.value(QLatin1String(key));
    // A missing key yields an undefined value, which is no double either, so absent and wrongly
    // typed members throw the same message.
    if (!v.isDouble()) throw KratzerFormatError(what + QStringLiteral(" ohne gültiges „") + QLatin1String(key) + QStringLiteral("“."));
    return jsonWhole(v);
}

// The name's text form; "?" when it has none.
QString nameOf(const QJsonValue &v) { return jsonText(v, QStringLiteral("?")); }

} // namespace

KratzerPlayer KratzerPlayer::fromJson(const QJsonObject &json) {
    const QString what = QStringLiteral("Spieler im Kratzer-Lauf");
    KratzerPlayer p;
    p.id = requiredInt(json, "id", what);
    // Numbers or absent; null counts as absent.
    for (const char *key : {"kratzer", "lives"}) {
        // These two values are only checked for their type and not stored in the player.
        const QJsonValue v = json.value(QLatin1String(key));
        if (!jsonNone(v) && !v.isDouble())
            throw KratzerFormatError(what + QStringLiteral(" mit ungültigem „") + QLatin1String(key) + QStringLiteral("“."));
    }
    p.name = nameOf(json.value(QLatin1String("name")));
    return p;
}

KratzerHeat KratzerHeat::fromJson(const QJsonObject &json) {
    const QString what = QStringLiteral("Kratzer-Lauf");
    KratzerHeat heat;
    heat.id = requiredInt(json, "id", what);
    heat.round = requiredInt(json, "round", what);
    // Unlike id and round, a board that is missing or not a number does not reject the heat; it
    // stays unset.
    if (const QJsonValue b = json.value(QLatin1String("board")); b.isDouble()) heat.board = jsonWhole(b);
    heat.startScore = jsonWhole(json.value(QLatin1String("startScore")), 501);
    // Only a JSON false switches double out off; a missing member, null or 0 leaves it on.
    heat.doubleOut = json.value(QLatin1String("doubleOut")) != QJsonValue(false);
    const QJsonValue players = json.value(QLatin1String("players"));
    if (!players.isArray()) throw KratzerFormatError(QStringLiteral("Kratzer-Lauf ohne Spielerliste."));
    for (const QJsonValue &p : players.toArray()) {
        if (!p.isObject()) throw KratzerFormatError(QStringLiteral("Kratzer-Lauf mit ungültigem Spieler."));
        heat.players.append(KratzerPlayer::fromJson(p.toObject()));
    }
    return heat;
}

OrderedJson kratzerVisitsBody(const QList<QPair<int, int>> &visits) {
    OrderedJson list = OrderedJson::array();
    for (const auto &[darts, score] : visits)
        list.append(OrderedJson::object().set(QStringLiteral("score"), score).set(QStringLiteral("darts"), darts));
    return list;
}

OrderedJson kratzerFinishBody(const KratzerHeat &heat, const QList<int> &rests, int winner) {
    // Stopping at the shorter list keeps both index accesses in the loop within range.
    const qsizetype seats = std::min(heat.players.size(), rests.size());
    OrderedJson others = OrderedJson::object();
    for (qsizetype i = 0; i < seats; ++i)
        if (i != winner) others.set(QString::number(heat.players[i].id), rests[i]);
    // A winner outside the seats, such as -1, is sent as null. With ids 7, 9, 4, rests 0, 40, 12
    // and winner 0, the body has winner 7 and rests "9": 40, "4": 12.
    const OrderedJson winnerId = winner >= 0 && winner < heat.players.size() ? OrderedJson(heat.players[winner].id) : OrderedJson();
    return OrderedJson::object().set(QStringLiteral("winner"), winnerId).set(QStringLiteral("rests"), std::move(others));
}

QList<int> kratzerLosers(const QList<int> &rests, int winner) {
    QList<int> losers;
    // Empty until another seat has been seen, so a highest rest of 0 still counts. Rests 0, 40,
    // 12, 40 with winner 0 give 40 in the first pass and seats 1 and 3 in the second.
    std::optional<int> highest;
    for (int i = 0; i < rests.size(); ++i)
        if (i != winner && (!highest || rests[i] > *highest)) highest = rests[i];
    for (int i = 0; i < rests.size(); ++i)
        if (i != winner && rests[i] == highest) losers.append(i);
    return losers;
}

QString kratzerResultLine(const QStringList &names, const QList<int> &rests, int winner) {
    auto name = [&](int seat) { return seat >= 0 && seat < names.size() ? names[seat] : QStringLiteral("?"); };
    const QList<int> losers = kratzerLosers(rests, winner);
    // A heat of one player has nobody to take the Kratzer.
    if (losers.isEmpty()) return name(winner) + QStringLiteral(" checkt");
    QStringList loserNames;
    for (int seat : losers) loserNames.append(name(seat));
    // All losers share the same rest, so the first one's is enough.
    return name(winner) + QStringLiteral(" checkt · Kratzer für ") + loserNames.join(QStringLiteral(", ")) +
           QStringLiteral(" (Rest ") + QString::number(rests[losers.first()]) + QStringLiteral(")");
}
