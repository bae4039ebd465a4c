#pragma once
// The rules by which the online scorer turns typed digits, quick scores,
// rest entries and finish keys into one visit: what is refused with which
// text, when the checkout darts and the thrower are asked, and the request
// body. No dialogs and no server here; the sender runs the questions.

#include "scorer_game.h"

#include "core/hotkeys.h"
#include "rules/json_writer.h"

#include <QString>
#include <optional>
#include <variant>

namespace VisitEntry {

// The typed text after one more digit: at most three characters, leading
// zeros in front of a further digit dropped ("0" then "5" gives "5").
QString typed(const QString &input, const QString &digit);

// What `submit` does with a score once it is known.
struct Plan {
    int score = 0;
    bool checkout = false;
    std::optional<int> darts;         // only for a checkout
    std::optional<int> askDartsFrom;  // a checkout without darts: the fewest darts offered
    std::optional<QString> askThrower; // doubles: the title of the thrower question
};
// A refusal text, or the plan. The game must have a current turn.
std::variant<QString, Plan> plan(const ScorerGame &game, int score, std::optional<int> darts);

// The score of a rest entry, or the refusal text. `restKey` names the key
// of the rest action in the hint.
std::variant<QString, int> restEntry(const ScorerGame &game, const QString &input, KeyId restKey);

// Finishing the current rest with the n-th dart: the rest, or the refusal.
std::variant<QString, int> finish(const ScorerGame &game, int n);
QString finishTitle(int n);     // "Finish mit dem <n>. Dart"
QString finishQuestion(int rest); // "<rest> checken?"

// The body of POST /games/<id>/visits.
struct Request {
    int score = 0;
    std::optional<int> darts;
    std::optional<int> playerId;
    int expectedSeq = 0;
};
OrderedJson body(const Request &request);

QString tooHigh(); // "Maximal 180 pro Aufnahme"

} // namespace VisitEntry
