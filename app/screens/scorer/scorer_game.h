#pragma once
// Reading the game payload the online scorer shows: the values every part of
// the scorer derives from it. A payload is kept as it came (or as the queue's
// replay rebuilt it) and read by key; nothing here changes it.

#include "controls/throw_entry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class Side { Home, Away };

QString sideKey(Side side); // "home" or "away"
std::optional<Side> sideOf(const QJsonValue &value);
inline Side otherSide(Side side) { return side == Side::Home ? Side::Away : Side::Home; }

// Why a server payload cannot be shown (a German text), or none. Beyond the
// payload's own shape the scorer needs the player id lists to hold numbers.
std::optional<QString> scorerPayloadError(const QJsonValue &value);

class ScorerGame {
public:
    ScorerGame() = default;
    explicit ScorerGame(QJsonObject payload) : m_payload(std::move(payload)) {}

    const QJsonObject &payload() const { return m_payload; }
    QJsonObject game() const;
    QJsonObject state() const;
    // None when the game is finished or no starter is known yet.
    std::optional<QJsonObject> current() const;

    bool finished() const;
    std::optional<Side> winner() const;
    std::optional<Side> turn() const;
    std::optional<int> currentPlayerId() const;
    std::optional<int> legNo() const; // of the current turn
    // The server's checkout path for the player to throw; none without one.
    std::optional<QStringList> suggestion() const;
    int remaining(Side side) const;
    int legs(Side side) const;
    QList<int> ids(Side side) const;
    bool doubleOut() const;
    bool isDouble() const;
    int lastSeq() const;
    bool canSwap() const { return !finished() && lastSeq() == 0; }
    int legsToWin() const;
    int startScore() const;
    std::optional<int> board() const;
    QString position() const;
    bool manual() const;
    QString firstStarter() const;

    // The side's visit records of the running leg, and of the whole game (the
    // leg's when the payload has no "allVisits").
    QList<QJsonObject> legVisits(Side side) const;
    QList<QJsonObject> gameVisits(Side side) const;
    // The same as gameVisits, scored.
    QList<ScoredVisit> gameScored(Side side) const;
    static ScoredVisit scored(const QJsonObject &record);
    static QList<ScoredVisit> scored(const QList<QJsonObject> &records);
    // "–" without darts, else the three-dart average of the side's players
    // over the first "stats" entry of each, with one decimal.
    QString average(Side side) const;

private:
    QJsonObject m_payload;
};
