#pragma once
// Game payloads for the online scorer's tests, replayed by the app's own
// replay from a game object and a list of scores.

#include "rules/x01_replay.h"

#include <QJsonArray>
#include <QJsonObject>

namespace scorer {

inline QJsonObject gameObject(QJsonObject over = {}) {
    QJsonObject g{{"id", 7},           {"board", 3},          {"position", 2},        {"type", "single"},
                  {"status", "live"},  {"startScore", 501},   {"legsToWin", 2},       {"doubleOut", true},
                  {"firstStarter", "home"}, {"manual", false}, {"homePlayerIds", QJsonArray{1}},
                  {"awayPlayerIds", QJsonArray{2}}};
    for (auto it = over.begin(); it != over.end(); ++it) g.insert(it.key(), it.value());
    return g;
}

// One visit record; the sides take turns from the starter of leg 1.
inline QJsonObject visit(int seq, int leg, const char *side, int score, int darts = 3, bool bust = false, bool checkout = false,
                         QJsonValue playerId = QJsonValue()) {
    return {{"seq", seq},     {"legNo", leg},   {"side", side}, {"playerId", playerId},
            {"score", score}, {"darts", darts}, {"bust", bust}, {"checkout", checkout}};
}

// Plain visits of leg 1, home first, none of them a checkout.
inline QJsonArray opening(const QList<int> &scores) {
    QJsonArray out;
    for (int i = 0; i < scores.size(); ++i)
        out.append(visit(i + 1, 1, i % 2 ? "away" : "home", scores[i], 3, false, false, i % 2 ? 2 : 1));
    return out;
}

inline QJsonObject payload(const QJsonArray &visits = {}, QJsonObject over = {}) {
    return localGamePayload(gameObject(over), visits);
}

// A fresh game that starts at `rest`: home throws on that rest.
inline QJsonObject withRest(int rest, QJsonObject over = {}) {
    over.insert("startScore", rest);
    return payload({}, over);
}

inline QJsonObject players() {
    return {{"1", QJsonObject{{"id", 1}, {"firstName", "Anna"}, {"lastName", "Berg"}, {"nickname", ""}}},
            {"2", QJsonObject{{"id", 2}, {"firstName", "Bernd"}, {"lastName", "Kurz"}, {"nickname", "Pfeil"}}},
            {"3", QJsonObject{{"id", 3}, {"firstName", "Clara"}, {"lastName", "Ost"}}},
            {"4", QJsonObject{{"id", 4}, {"firstName", "Dirk"}, {"lastName", "West"}}}};
}

} // namespace scorer
