#pragma once
// A scripted screen logged in to the fake league: the seeded demo league and
// a Session of one of its users, to start league and club states with.
//
//     LeagueSession s;                       // the club admin of "DC Nordstadt"
//     LeagueSession s(s.demo.homeCaptain);   // … or any seeded user, by id
//     ClubBodyState body;
//     s.start(body);

#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/scripted_screen.h"

#include <QDateTime>

struct LeagueSession : ScriptedScreen {
    FakeLeague league;
    DemoLeague demo;

    explicit LeagueSession(std::function<int(const DemoLeague &)> who = [](const DemoLeague &d) { return d.clubAdmin; },
                           const QDateTime &now = QDateTime::currentDateTime())
        : demo(seedDemoLeague(league.data(), now)) {
        as(who(demo));
    }

    // Logs in as the user (any earlier login ends first).
    bool as(int userId) {
        if (session->loggedIn()) (void)settle(session->logout());
        const league::User &u = league.data().users[userId];
        const Settled<void> done = settle(session->login(league.baseUrl(), u.login, u.password, false));
        league.clearCalls();
        return done.ok() && session->loggedIn();
    }

    // Waits until the state's loader has settled after its newest load.
    template <typename State> bool loaded(State &state, int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return state.loader()->pending() == 0 && !state.loader()->busy(); }, timeoutMs);
    }
};
