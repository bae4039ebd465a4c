/*
 * Turns the state of a local game into clip names: callerAfterVisit names the last visit's result
 * and, unless a leg was won, appends what callerRequire returns for the seat to throw.
 */
#include "caller.h"

#include "rules/local_game.h"
#include "rules/x01.h"

QStringList callerAfterVisit(const LocalGame &game) {
    if (game.visits.isEmpty()) return {};
    const LocalVisit &last = game.visits.last();
    if (last.checkout) {
        return {game.winner() ? QStringLiteral("game_shot_match") : QStringLiteral("game_shot")};
    }
    QStringList clips;
    if (!last.bust && last.score > 0) {
        clips << QStringLiteral("score_") + QString::number(last.score);
    } else {
        // A bust gets the same clip as a visit of 0.
        clips << QStringLiteral("no_score");
    }
    clips << callerRequire(game);
    return clips;
}

QStringList callerRequire(const LocalGame &game) {
    if (game.winner() || game.remaining().isEmpty()) return {};
    const int seat = game.turn();
    const int rest = game.remaining().value(seat);
    // 170 is the highest double-out finish: T20, T20, Bull.
    if (game.needsIn(seat) || rest > 170) return {};
    if (!game.minCheckout(rest)) return {};
    // The recordings cover double-out checkouts only.
    if (!minCheckoutDarts(rest, true)) return {};
    return {QStringLiteral("require_") + QString::number(rest)};
}
