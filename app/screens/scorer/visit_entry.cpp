/*
 * Turns a score into a refusal text or a plan of what must still be asked, and builds the ordered
 * JSON body from the finished request. It only reads the game; asking and filling in the answers
 * is the caller's part.
 */
#include "visit_entry.h"

#include "rules/x01.h"

namespace VisitEntry {

QString tooHigh() { return QStringLiteral("Maximal 180 pro Aufnahme"); }

std::variant<QString, Plan> plan(const ScorerGame &game, int score, std::optional<int> darts) {
    if (score > 180) return tooHigh();
    const Side turn = game.turn().value_or(Side::Home);
    const int rest = game.remaining(turn);
    const std::optional<QStringList> suggestion = game.suggestion();

    Plan p;
    p.score = score;
    p.checkout = score == rest && suggestion.has_value();
    if (p.checkout) {
        if (darts) {
            p.darts = darts;
        } else {
            // A finish without given darts starts the question at the fewest that can do it, or at
            // the suggestion's length when no number comes back.
            const auto fewest = minCheckoutDarts(score, game.doubleOut());
            p.askDartsFrom = fewest.value_or(int(suggestion->size()));
        }
    }

    const bool bust = score > rest || rest - score == 1 || (score == rest && !p.checkout);
    // Doubles only, and never on a bust: finishing 120 asks for the thrower, a plain 120 does not,
    // a plain 171 does.
    if (game.isDouble() && !bust && (score >= 171 || (p.checkout && score >= 100))) {
        p.askThrower = p.checkout ? QStringLiteral("High Finish ") + QString::number(score) + QStringLiteral(" – wer hat gecheckt?")
                                  : QString::number(score) + QStringLiteral(" – wer hat geworfen?");
    }
    return p;
}

OrderedJson body(const Request &r) {
    OrderedJson b = OrderedJson::object();
    b.set(QStringLiteral("score"), r.score);
    if (r.darts) b.set(QStringLiteral("darts"), *r.darts);
    if (r.playerId) b.set(QStringLiteral("playerId"), *r.playerId);
    b.set(QStringLiteral("expectedSeq"), r.expectedSeq);
    return b;
}

} // namespace VisitEntry
