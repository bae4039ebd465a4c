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
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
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

// One visit record as the replay reads it: numbers as whole numbers, any
// side but "away" as home, a player id only where it is a number.
struct ReplayVisit {
    qint64 seq = 0;
    qint64 legNo = 0;
    bool away = false;
    std::optional<qint64> playerId;
    qint64 score = 0;
    qint64 darts = 0;
    bool bust = false;
    bool checkout = false;
    friend bool operator==(const ReplayVisit &, const ReplayVisit &) = default;

    // `wellFormed`, when given, tells whether the record is a well-formed visit record.
    static ReplayVisit read(const QJsonValue &record, bool *wellFormed = nullptr);
};

// A list of visit records read once. Reading a long game's records is most
// of what a visit costs, and a payload passes the same list from its check
// to the replay and to the screen: the lists read last are kept by identity
// (the same list, not an equal one, which would need reading to tell), so
// that the same list is not read again.
class VisitList {
public:
    static std::shared_ptr<const VisitList> of(const QJsonArray &records);
    // Kept as read already, for a list put together from records read before.
    static void remember(std::shared_ptr<const VisitList> list);
    VisitList(QJsonArray records, QList<ReplayVisit> visits, qsizetype firstMalformed);

    const QJsonArray &records() const { return m_records; }
    const QList<ReplayVisit> &visits() const { return m_visits; }
    qsizetype size() const { return m_visits.size(); }
    // The position of the first record that is no well-formed visit record, -1 when all are.
    qsizetype firstMalformed() const { return m_firstMalformed; }

private:
    QJsonArray m_records;
    QList<ReplayVisit> m_visits;
    qsizetype m_firstMalformed = -1;
};

// The payload with the records of its visit list taken, as far as they are
// alike, from a list kept before (a reply before it), so that however many
// replies brought a long game's records, they are held once. The payload
// reads as the one given.
QJsonObject withKeptRecords(QJsonObject payload);

// A replay that is kept and taken further: each visit appended in "seq"
// order is applied to the state as it stands, so that a new visit costs the
// same however many came before it. Its state and payload equal those of
// replayState and localGamePayload over the same records.
class GameReplay {
public:
    explicit GameReplay(QJsonObject game);
    // The replay of a list; none when its records are not in "seq" order.
    static std::optional<GameReplay> of(QJsonObject game, const VisitList &list);

    const QJsonObject &game() const { return m_game; }
    // Appends a record; false, with nothing changed, when its "seq" lies
    // below the last one's: such a list has to be replayed as a whole.
    bool append(const QJsonValue &record);
    // Takes the replay on to a longer list whose first records read as the
    // ones replayed so far (a server's copy that went on); false, with
    // nothing changed, for any other list.
    bool extendTo(const VisitList &list);

    QJsonObject state() const;
    // "game", "state", "legVisits", "lastSeq", "allVisits"; its visit list is
    // remembered as read.
    QJsonObject payload() const;
    // The leg whose visits a payload lists: the current one, or the last
    // when there is no turn.
    qint64 legShown() const;

private:
    struct Leg {
        qint64 no = 1;
        int starter = 0;
        std::optional<int> winner;
        qint64 remaining[2] = {0, 0};
        qint64 darts[2] = {0, 0};
    };
    struct PlayerTotals {
        qint64 playerId = 0;
        int side = 0;
        qint64 points = 0, darts = 0, count180 = 0, count140 = 0, count100 = 0, highestFinish = 0;
        std::optional<qint64> bestLegDarts;
        qint64 first9Points = 0, first9Darts = 0;
    };
    // The visits of one leg number: how many each side threw, and where they stand in the list.
    struct LegVisits {
        qint64 count[2] = {0, 0};
        QList<qsizetype> at;
    };

    void apply(const ReplayVisit &visit, qsizetype index);
    Leg newLeg(qint64 no) const;
    QJsonObject legJson(const Leg &leg) const;
    std::optional<int> winner() const;
    // The "current" member: none once won or while no starter is known.
    QJsonValue current() const;

    QJsonObject m_game;
    int m_startScore = 501;
    bool m_doubleOut = true;
    int m_legsToWin = 1;
    bool m_starterKnown = false;
    int m_firstStarter = 0;
    QList<qint64> m_ids[2];

    QJsonArray m_records;       // as given, in order
    QList<ReplayVisit> m_visits; // the same, as read
    qsizetype m_firstMalformed = -1;
    Leg m_leg;             // the last leg
    QJsonArray m_doneLegs; // the legs before it, written once
    qint64 m_legsWon[2] = {0, 0};
    QList<PlayerTotals> m_totals; // in the order of first visits
    QHash<qint64, qsizetype> m_totalsIndex;
    QHash<qint64, qint64> m_dartsInLeg; // per player, in the running leg
    QHash<qint64, LegVisits> m_byLeg;
};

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
