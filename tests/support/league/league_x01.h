#pragma once
// The fake league's own X01 rules: what the server decides about a visit
// (bust, checkout, darts), and the whole game payload it sends (state with
// legs, current turn and player, suggestion and statistics; the visit lists;
// "lastSeq"). Written on its own, without the app's rules, so that a test
// that plays a game against the server checks the app's replay against it.

#include "league_model.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace league {

// Whether three darts can make this visit total (0 to 180).
bool possibleTotal(int score);
// The fewest darts that finish the rest, or none (double out: the last dart a double or the bull).
std::optional<int> fewestFinishDarts(int rest, bool doubleOut);
// A finishing path of the fewest darts ("T20", "S5", "D16", "25", "Bull"), empty when there is none.
QStringList finishPath(int rest, bool doubleOut);

// The turn to throw, or none when the game is won or has no starter yet.
struct Turn {
    int legNo = 1;
    QString side;
    std::optional<int> playerId;
    int remaining[2] = {0, 0}; // home, away
    int rest() const { return remaining[side == QLatin1String("away") ? 1 : 0]; }
};
std::optional<Turn> currentTurn(const Game &g);

// A refusal with its HTTP status and German message.
struct Refusal {
    int status;
    QString message;
};

// Judges a visit for the turn to throw: the visit record to append, or why not.
// `darts` counts only for a checkout; `playerId` must be one of the side's players.
struct Judgement {
    std::optional<Visit> visit;
    std::optional<Refusal> refusal;
};
Judgement judgeVisit(const Game &g, int score, std::optional<int> darts, std::optional<int> playerId);

// Re-judges the visits of the running leg after the score of visit `seq`
// changed; the corrected list, or why the correction cannot stand.
struct Correction {
    QList<Visit> visits;
    std::optional<Refusal> refusal;
};
Correction correctVisit(const Game &g, int seq, int newScore);

// Legs won and the winner ("home", "away" or empty), manual results included.
struct Outcome {
    int homeLegs = 0, awayLegs = 0;
    QString winner;
};
Outcome outcomeOf(const Game &g);

QJsonObject visitJson(const Visit &v);
// {"game", "state", "legVisits", "lastSeq", "allVisits"}.
QJsonObject gamePayload(const LeagueData &data, const Game &g);
// The same as compact JSON text, byte for byte as QJsonDocument writes it,
// put together from the visits' records written once.
QByteArray gamePayloadText(const LeagueData &data, const Game &g);

} // namespace league
