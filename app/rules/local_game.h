#pragma once
// The local game model: one X01 game on this device with its statistics.
// QtCore only.

#include "x01.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

struct LocalVisit {
    int seat = 0;
    int legNo = 1;
    int score = 0; // as entered, also for a bust
    int darts = 3;
    bool bust = false;
    bool checkout = false;
    friend bool operator==(const LocalVisit &, const LocalVisit &) = default;
};

// Totals of one seat over the whole game.
struct PlayerStat {
    int points = 0; // scores of the visits that are not busts
    int darts = 0;  // darts of all visits, busts included
    int legs = 0;   // checkouts
    int count180 = 0; // visits of 180 that are not busts
    int highestFinish = 0;
    friend bool operator==(const PlayerStat &, const PlayerStat &) = default;
};

struct LegSummary {
    int no = 1;
    int starter = 0;
    std::optional<int> winner;
    QList<int> rests; // per seat, at the leg's end or now
    QList<int> darts; // per seat, busts included
};

struct Highlights {
    QList<int> maxes;        // scores of 171 to 180
    QList<int> highFinishes; // checkouts of 100 or more
    QList<int> shortLegs;    // darts of legs won in at most 18
};

// One X01 game on this device. The visit list (and the starter offset) is the
// only primary data; rests, legs, statistics, leg number, turn and winner are
// derived by recompute(), which every change runs. After changing `visits`
// or `starterOffset` directly, call recompute().
class LocalGame {
public:
    LocalGame(bool doubleOut, int legsToWin, QStringList players, int startScore, QMap<int, QString> botIds = {},
              bool doubleIn = false, std::optional<QList<std::optional<int>>> handicap = std::nullopt,
              bool masterOut = false);

    // Primary data and settings.
    bool masterOut = false;
    bool doubleIn = false;
    std::optional<QList<std::optional<int>>> handicap; // start score per seat
    QMap<int, QString> botIds;                         // seat → bot level id
    QStringList players;                               // throwing order
    int startScore = 501;
    bool doubleOut = true; // also set for master out
    int legsToWin = 1;
    QList<LocalVisit> visits;
    int starterOffset = 0; // seat that starts leg 1

    int seats() const { return int(players.size()); }

    // Derived by recompute().
    const QList<int> &remaining() const { return m_remaining; }
    const QList<int> &legsWon() const { return m_legsWon; }
    const QList<PlayerStat> &stats() const { return m_stats; }
    int legNo() const { return m_legNo; }
    int turn() const { return m_turn; }
    std::optional<int> winner() const { return m_winner; }

    void recompute();

    QList<int> starts() const;
    // Records a visit of the seat to throw; returns whether it is a bust.
    bool add(int score, std::optional<int> darts = std::nullopt, bool bust = false);
    void undo();
    // Changes the score of the visit at this position of `visits`, which must
    // be in the running leg. An error text when refused.
    std::optional<QString> correct(qsizetype position, int score);
    bool canSwapStarter() const { return visits.isEmpty(); }
    void swapStarter();

    // The seat's visits of the running leg, in order, and their positions in `visits`.
    QList<LocalVisit> legVisits(int seat) const;
    QList<qsizetype> legVisitPositions(int seat) const;
    bool needsIn(int seat) const;
    std::optional<int> minCheckout(int rest) const;
    std::optional<int> checkoutMin(int score) const;
    std::optional<int> scoreFromRest(int rest) const;
    std::optional<QString> check(int score) const;
    const QStringList *suggestion() const;
    bool isBot(int seat) const { return botIds.contains(seat); }
    QString modeLabel() const;

    // Statistics, computed from the visits on demand.
    QList<LegSummary> legSummaries() const;
    Highlights highlights(int seat) const;
    std::optional<double> firstAverage(int seat, int n) const;
    ScoreBands scoreBands(int seat) const;

private:
    bool outNeedsDouble() const { return doubleOut || masterOut; }
    int startOf(int seat) const;

    QList<int> m_remaining;
    QList<int> m_legsWon;
    QList<PlayerStat> m_stats;
    int m_legNo = 1;
    int m_turn = 0;
    std::optional<int> m_winner;
};
