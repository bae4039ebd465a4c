/*
 * Feeds arbitrary bytes to the game payload reader, the offline queue and the board JSON reader,
 * and checks rules that must hold for every input. Refusing input is a valid outcome; breaking a
 * rule is not. The game and queue targets share checkPayload, which states what a replayed payload
 * must look like, and the board target checks a round trip through the written text.
 */
#include "fuzz_targets.h"

#include "rules/x01_replay.h"
#include "scoreboard/board_state.h"
#include "server/offline_visits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting is what makes libFuzzer record the input as a crash; returning would let the run go on.
void require(bool ok, const char *rule) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}

// Holds for payloads built from empty or nonsensical input too, so even a game without visits must
// show one leg.
void checkPayload(const QJsonObject &payload) {
    require(payload.value(QLatin1String("game")).isObject(), "payload has a game");
    const QJsonValue state = payload.value(QLatin1String("state"));
    require(state.isObject(), "payload has a state");
    require(state[QLatin1String("legs")].toArray().size() >= 1, "the first leg is always there");
    require(payload.value(QLatin1String("lastSeq")).isDouble(), "lastSeq is a number");
    require(payload.value(QLatin1String("allVisits")).isArray(), "allVisits is a list");
    const QJsonValue current = state[QLatin1String("current")];
    require(current.isNull() || current.isObject(), "current is an object or none");
    if (state[QLatin1String("finished")].toBool()) require(current.isNull(), "a finished game has no turn");
}

// A small running game on the server, to reconcile fuzzed queues against.
QJsonObject serverGame() {
    QJsonArray visits;
    for (int seq = 1; seq <= 4; ++seq)
        visits.append(QJsonObject{{"seq", seq}, {"legNo", 1}, {"side", seq % 2 ? "home" : "away"}, {"playerId", QJsonValue()},
                                  {"score", 45}, {"darts", 3}, {"bust", false}, {"checkout", false}});
    // Home throws seq 1 and 3, away 2 and 4, so each side has scored 90 of 501 and the leg is
    // still open.
    return localGamePayload(QJsonObject{{"id", 1}, {"startScore", 501}, {"legsToWin", 2}, {"firstStarter", "home"}}, visits);
}

} // namespace

int fuzzGamePayload(const uint8_t *data, size_t size) {
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const GamePayloadReading reading = readGamePayload(text);
    // Exactly one of the two must be set: both or neither makes the sides equal and fails.
    require(reading.payload.has_value() != !reading.error.isEmpty(), "a payload or a rejection");
    if (reading.payload) {
        const QJsonObject &payload = *reading.payload;
        const QJsonValue all = payload.value(QLatin1String("allVisits"));
        // Falls back to legVisits when allVisits is no list; if neither is one, the replay gets an
        // empty list.
        const QJsonArray visits = all.isArray() ? all.toArray() : payload.value(QLatin1String("legVisits")).toArray();
        const QJsonObject replayed = localGamePayload(payload.value(QLatin1String("game")).toObject(), visits);
        checkPayload(replayed);
        require(replayed.value(QLatin1String("allVisits")).toArray() == visits, "allVisits is the given list");
        const QJsonValue current = replayed[QLatin1String("state")][QLatin1String("current")];
        if (current.isObject()) {
            // Scoring the whole rest, say 40 with 40 left, leaves nothing, so it must be refused,
            // bust or a checkout, never a plain score.
            const int rest = jsonWhole(current[QLatin1String("remaining")][current[QLatin1String("turn")].toString()]);
            const VisitEvaluation e = evaluateVisit(rest, rest, std::nullopt, true);
            require(e.rejection.has_value() || e.bust || e.checkout, "a visit of the whole rest ends the visit");
        }
    }
    // The replay itself takes whatever an object holds, checked or not.
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    // This pass skips readGamePayload: missing or wrongly typed members turn into empty objects
    // and lists, and the result must still satisfy checkPayload.
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        checkPayload(localGamePayload(o.value(QLatin1String("game")).toObject(), o.value(QLatin1String("allVisits")).toArray()));
    }
    return 0;
}

int fuzzOfflineQueue(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    RestoreReport report;
    const QList<QJsonObject> queue = OfflineVisits::decode(text, report);
    // Parses the converted text and not the raw data, since invalid UTF-8 was already replaced
    // there and decode saw only that.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // With five stored entries, three taken means two reported lost. JSON that is no array, such
    // as an object, counts as unreadable.
    if (doc.isArray())
        require(queue.size() + report.lost.size() == doc.array().size(), "every stored entry is taken or reported");
    else
        require(queue.isEmpty() && report.unreadableText, "unreadable text is reported");

    static const QJsonObject server = serverGame();
    OfflineVisits q(1);
    // Filled directly instead of through add, so the view has to cope with whatever decode let
    // through.
    q.queue() = queue;
    const QJsonObject shown = q.view(server);
    checkPayload(shown);

    const ReconcileResult r = reconcileQueue(queue, server);
    const QJsonArray serverVisits = server.value(QLatin1String("allVisits")).toArray();
    // The same seq alone is not delivery: an entry with seq 3 that sameVisit tells apart from the
    // server's seq 3 must turn up in keep or lost.
    for (const QJsonObject &entry : queue) {
        const bool delivered = std::any_of(serverVisits.begin(), serverVisits.end(), [&](const QJsonValue &v) {
            return jsonWhole(v[QLatin1String("seq")]) == jsonWhole(entry.value(QLatin1String("seq"))) && sameVisit(v.toObject(), entry);
        });
        const bool accounted = r.keep.contains(entry) || r.lost.contains(entry);
        require(delivered || accounted, "no undelivered visit is dropped silently");
    }

    // The restored queue may make add refuse; if it accepts, the queue must grow by exactly one
    // and the new view must still hold together.
    const std::optional<QString> refused = q.add(shown, std::nullopt, std::nullopt, 60);
    require(refused.has_value() || q.queue().size() == queue.size() + 1, "an accepted visit is queued");
    checkPayload(q.view(server));
    return 0;
}

int fuzzBoardJson(const uint8_t *data, size_t size) {
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const BoardJsonReading reading = readBoardJson(text);
    require(reading.board.has_value() == reading.error.isEmpty(), "a board or a rejection");
    if (!reading.board) {
        require(!reading.palette, "a refused text names no palette");
        return 0;
    }
    // What was read writes back as board JSON that reads as the same board,
    // unless the written text grew past the size bound ("1e9" writes as ten digits).
    const QByteArray written = reading.board->encode();
    if (written.size() > BoardLimits::textBytes) return 0;
    const BoardJsonReading again = readBoardJson(written);
    require(again.board.has_value(), "written board JSON reads back");
    require(*again.board == *reading.board, "the board survives a round trip");
    // Compared with the first written text, not the input, whose spacing and number forms may
    // differ.
    require(again.board->encode() == written, "the text is stable");
    return 0;
}
