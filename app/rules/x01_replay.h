#pragma once
// The game payload of a server game, and its replay on this device from the
// visit records: what the online scorer shows while visits wait in the
// offline queue. QtCore only.
//
// A game payload is a JSON object {"game", "state", "legVisits", "lastSeq",
// "allVisits"}; a visit record is {"seq", "legNo", "side", "playerId",
// "score", "darts", "bust", "checkout"}. Numbers are read as any JSON number
// and taken as whole numbers.

#include "json_values.h"
#include "json_writer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The verdict on a visit before it is queued. With a rejection the other
// fields mean nothing.
struct VisitEvaluation {
    bool bust = false;
    bool checkout = false;
    int darts = 0;
    std::optional<QString> rejection;
};

// Master out does not exist for server games.
VisitEvaluation evaluateVisit(int rest, int score, std::optional<int> darts, bool doubleOut);

// The "state" member rebuilt from the visit records, replayed in "seq" order.
// The replay trusts the records' bust and checkout flags.
QJsonObject replayState(const QJsonObject &game, const QJsonArray &visits);

// A whole game payload for the game object and its visit records.
QJsonObject localGamePayload(const QJsonObject &game, const QJsonArray &visits);

// A game payload, and a visit record, for writing as JSON text: members in
// the order given above ("game", "state", "legVisits", "lastSeq",
// "allVisits"; "seq" to "checkout"), and so for every object inside.
OrderedJson gamePayloadJson(const QJsonObject &payload);
OrderedJson visitRecordJson(const QJsonObject &record);

// Reads a game payload from JSON text: the payload, or a German text that
// says why it cannot be used.
struct GamePayloadReading {
    std::optional<QJsonObject> payload;
    QString error;
};
GamePayloadReading readGamePayload(const QByteArray &text);
// The same checks on a parsed value (a server reply, a live message).
std::optional<QString> gamePayloadError(const QJsonValue &value);
// Whether a value is a well-formed visit record.
bool isVisitRecord(const QJsonValue &value);
