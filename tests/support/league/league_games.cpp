// A game held on the server: read it, enter, undo and correct visits under
// the sequence check, swap the starter before the first visit, and start it
// after the bull-off. Every change answers with the whole payload and pushes it.

#include "fake_league.h"
#include "league_areas.h"
#include "league_x01.h"

namespace {

using Call = FakeLeague::Call;
using Reply = FakeLeague::Reply;

// Why the caller may not change this game, or none.
std::optional<Reply> mayChange(const Call &call, const league::Game &g) {
    // Games outside any fixture have no teams to check against, so whoever gets past the route's
    // access check may change them; an admin may change any game.
    if (!g.fixtureId || call.is("admin")) return std::nullopt;
    const league::Fixture *f = call.data.fixture(*g.fixtureId);
    // A fixture id that leads to no fixture ends in the refusal below, not in a pass.
    if (f && call.data.takesPart(*call.user, *f)) return std::nullopt;
    return FakeLeague::refuse(403, QStringLiteral("Dieses Spiel gehört nicht zu deinen Begegnungen."));
}

// The sequence check: "expectedSeq" must be the game's last seq.
std::optional<Reply> sequenceRefusal(const Call &call, const league::Game &g) {
    // Guards against two devices scoring the same game. Both have read the same seq; after the
    // first has entered its visit, the second still sends the old number and gets 409 instead of
    // adding the visit twice.
    const std::optional<int> expected = call.integer(QStringLiteral("expectedSeq"));
    if (!expected) return FakeLeague::refuse(400, QStringLiteral("expectedSeq fehlt"));
    if (*expected != g.lastSeq())
        return FakeLeague::refuse(409, QStringLiteral("Der Spielstand wurde inzwischen geändert. Bitte neu laden."));
    return std::nullopt;
}

std::optional<QString> sideOf(const Call &call) {
    // A missing or non-text member reads as an empty string, so it fails the comparison below like
    // any other wrong word.
    const QString side = call.body().value(QStringLiteral("starter")).toString();
    if (side == QLatin1String("home") || side == QLatin1String("away")) return side;
    return std::nullopt;
}

// The game's payload, written from its records' texts: a long game's payload
// is asked for after every visit and by every poll.
Reply gameReply(const Call &call, int gameId) { return Reply::raw(200, call.league.payloadText(gameId), "application/json"); }

// Runs a change on an existing game the caller may change; the payload after it.
Reply change(Call &call, const std::function<std::optional<Reply>(league::Game &)> &apply) {
    // The frame of all changing routes here: find the game, check the caller, apply the change,
    // announce it, answer. The callback gets the stored game itself, not a copy.
    league::Game *g = call.data.game(call.arg(0));
    if (!g) return FakeLeague::notFound(QStringLiteral("Spiel"));
    if (auto refused = mayChange(call, *g)) return *refused;
    // A refusal returns before gameChanged, so nothing is announced. The callbacks therefore have
    // to finish their checks before they touch the game, as nothing is rolled back here.
    if (auto refused = apply(*g)) return *refused;
    // Must come before gameReply, so that the payload is asked for after the change has been
    // handled.
    call.league.gameChanged(g->id);
    return gameReply(call, g->id);
}

// Passes a refusal by the game rules on with the status and message the rules chose.
Reply refusal(const league::Refusal &r) { return FakeLeague::refuse(r.status, r.message); }

} // namespace

void registerGamesArea(FakeLeague &league) {
    using Access = FakeLeague::Access;

    league.route("GET", QStringLiteral("/games/{id}"), [](Call &call) {
        if (!call.data.game(call.arg(0))) return FakeLeague::notFound(QStringLiteral("Spiel"));
        return gameReply(call, call.arg(0));
    });

    league.route("POST", QStringLiteral("/games/{id}/visits"), [](Call &call) {
        return change(call, [&](league::Game &g) -> std::optional<Reply> {
            if (auto refused = sequenceRefusal(call, g)) return refused;
            const QJsonObject body = call.body();
            const std::optional<int> score = call.integer(QStringLiteral("score"));
            if (!score) return FakeLeague::refuse(422, QStringLiteral("Punktzahl fehlt"));
            // An empty result of integer() does not tell a missing number from an unusable one, so
            // this looks at the member itself: absent or null darts are left to judgeVisit, a text
            // such as "x" is refused.
            const bool hasDarts = !body.value(QStringLiteral("darts")).isUndefined() && !body.value(QStringLiteral("darts")).isNull();
            const std::optional<int> darts = call.integer(QStringLiteral("darts"));
            if (hasDarts && !darts) return FakeLeague::refuse(422, QStringLiteral("Ungültige Anzahl Darts"));
            // Judges the visit before the game is changed; without a refusal the judgement has to
            // carry the visit that is appended below.
            const league::Judgement j = league::judgeVisit(g, *score, darts, call.integer(QStringLiteral("playerId")));
            if (j.refusal) return refusal(*j.refusal);
            g.visits.append(*j.visit);
            return std::nullopt;
        });
    }, Access::Writer);

    league.route("POST", QStringLiteral("/games/{id}/undo"), [](Call &call) {
        return change(call, [&](league::Game &g) -> std::optional<Reply> {
            if (auto refused = sequenceRefusal(call, g)) return refused;
            // Asked before the empty list: a manual result has its visits cleared, and the next
            // check would give the caller the wrong reason.
            if (g.manual) return FakeLeague::refuse(409, QStringLiteral("Das Ergebnis wurde von Hand eingetragen."));
            if (g.visits.isEmpty()) return FakeLeague::refuse(422, QStringLiteral("Keine Aufnahme zum Zurücknehmen"));
            // Takes back the newest visit, whichever side threw it; earlier ones are reached
            // through the correct route.
            g.visits.removeLast();
            return std::nullopt;
        });
    }, Access::Writer);

    league.route("POST", QStringLiteral("/games/{id}/visits/{seq}/correct"), [](Call &call) {
        return change(call, [&](league::Game &g) -> std::optional<Reply> {
            if (auto refused = sequenceRefusal(call, g)) return refused;
            const std::optional<int> score = call.integer(QStringLiteral("score"));
            if (!score) return FakeLeague::refuse(422, QStringLiteral("Punktzahl fehlt"));
            // Two numbers are in play: the seq in the path names the visit to correct, expectedSeq
            // in the body proves the caller knows the latest state. The corrected list is worked
            // out first and replaces the old one as a whole when there is no refusal.
            const league::Correction c = league::correctVisit(g, call.arg(1), *score);
            if (c.refusal) return refusal(*c.refusal);
            g.visits = c.visits;
            return std::nullopt;
        });
    }, Access::Writer);

    // No sequence check here: only allowed before the first visit anyway.
    league.route("POST", QStringLiteral("/games/{id}/starter"), [](Call &call) {
        return change(call, [&](league::Game &g) -> std::optional<Reply> {
            const std::optional<QString> starter = sideOf(call);
            if (!starter) return FakeLeague::refuse(422, QStringLiteral("Anwurf muss „home“ oder „away“ sein."));
            // This route swaps an existing starter; the first one is set by the start route, which
            // also checks the line-up.
            if (!g.firstStarter) return FakeLeague::refuse(409, QStringLiteral("Das Spiel wurde noch nicht gestartet."));
            if (g.status == QLatin1String("finished")) return FakeLeague::refuse(409, QStringLiteral("Das Spiel ist bereits beendet."));
            if (!g.visits.isEmpty()) return FakeLeague::refuse(409, QStringLiteral("Spielerwechsel nur vor dem ersten Wurf"));
            g.firstStarter = *starter;
            return std::nullopt;
        });
    }, Access::Writer);

    league.route("POST", QStringLiteral("/games/{id}/start"), [](Call &call) {
        return change(call, [&](league::Game &g) -> std::optional<Reply> {
            const std::optional<QString> starter = sideOf(call);
            if (!starter) return FakeLeague::refuse(422, QStringLiteral("Anwurf muss „home“ oder „away“ sein."));
            // Has its own check because a result entered by hand can finish a game that was never
            // started and so has no firstStarter.
            if (g.status == QLatin1String("finished")) return FakeLeague::refuse(409, QStringLiteral("Das Spiel ist bereits beendet."));
            // Stands in for a sequence check: of two devices starting the game, the second finds a
            // starter and gets 409.
            if (g.firstStarter) return FakeLeague::refuse(409, QStringLiteral("Das Spiel läuft bereits."));
            if (!g.lineupComplete()) return FakeLeague::refuse(422, QStringLiteral("Die Aufstellung für dieses Spiel fehlt noch."));
            // Setting the starter is the whole start; the starter route relies on the same field
            // to know that the game has begun.
            g.firstStarter = *starter;
            return std::nullopt;
        });
    }, Access::Writer);
}
