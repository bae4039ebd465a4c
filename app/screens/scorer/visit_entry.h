#pragma once
// The rules by which the online scorer turns a score into one visit: what is
// refused with which text, when the checkout darts and the thrower are
// asked, and the request body. The typed digits, rest entries and finish
// keys are the shared score entry's; no dialogs and no server here.

#include "scorer_game.h"

#include "rules/json_writer.h"

#include <QString>
#include <optional>
#include <variant>

namespace VisitEntry {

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
