/*
 * Registers three routes on a FakeLeague: reading a game, adding a visit and undoing one. The two
 * writing routes look up the game, then compare the sequence number, and only then judge or remove
 * a visit, so a stale request changes nothing. An accepted change is made on the stored game
 * itself, announced with gameChanged and answered with the stripped payload.
 */
#pragma once
// A league server that does not take the offline queue: its game payloads
// carry no "allVisits", so the scorer sends every visit straight to it. Its
// visits and undo keep the sequence check and the league's own rules.

#include "support/league/fake_league.h"
#include "support/league/league_x01.h"

namespace scorer {

inline QJsonObject withoutVisitList(QJsonObject payload) {
    payload.remove(QStringLiteral("allVisits"));
    return payload;
}

inline void serveWithoutVisitLists(FakeLeague &league) {
    using Call = FakeLeague::Call;
    using Reply = FakeLeague::Reply;
    // An empty result lets the request go on. A missing expectedSeq equals no number and is
    // refused too; with lastSeq 2, a client still at 1 gets the 409.
    auto sequence = [](Call &call, const league::Game &g) -> std::optional<Reply> {
        if (call.integer(QStringLiteral("expectedSeq")) != g.lastSeq())
            return FakeLeague::refuse(409, QStringLiteral("Der Spielstand wurde inzwischen geändert. Bitte neu laden."));
        return std::nullopt;
    };
    league.route("GET", QStringLiteral("/games/{id}"), [](Call &call) {
        if (!call.data.game(call.arg(0))) return FakeLeague::notFound(QStringLiteral("Spiel"));
        return FakeLeague::ok(withoutVisitList(call.league.payload(call.arg(0))));
    });
    // The check is captured by copy because the handler runs after this function has returned.
    league.route("POST", QStringLiteral("/games/{id}/visits"), [sequence](Call &call) {
        league::Game *g = call.data.game(call.arg(0));
        if (!g) return FakeLeague::notFound(QStringLiteral("Spiel"));
        if (auto refused = sequence(call, *g)) return *refused;
        // A missing score becomes -1, so it cannot pass for a real visit of 0.
        const league::Judgement j = league::judgeVisit(*g, call.integer(QStringLiteral("score")).value_or(-1),
                                                       call.integer(QStringLiteral("darts")), call.integer(QStringLiteral("playerId")));
        if (j.refusal) return FakeLeague::refuse(j.refusal->status, j.refusal->message);
        g->visits.append(*j.visit);
        call.league.gameChanged(g->id);
        return FakeLeague::ok(withoutVisitList(call.league.payload(g->id)));
    });
    league.route("POST", QStringLiteral("/games/{id}/undo"), [sequence](Call &call) {
        league::Game *g = call.data.game(call.arg(0));
        if (!g) return FakeLeague::notFound(QStringLiteral("Spiel"));
        if (auto refused = sequence(call, *g)) return *refused;
        if (g->visits.isEmpty()) return FakeLeague::refuse(422, QStringLiteral("Keine Aufnahme zum Zurücknehmen"));
        g->visits.removeLast();
        call.league.gameChanged(g->id);
        return FakeLeague::ok(withoutVisitList(call.league.payload(g->id)));
    });
}

} // namespace scorer
