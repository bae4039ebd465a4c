#pragma once
// What a scripted screen test needs: a private store, a Session of its own
// (logged in to the fake server when the test says so) and the script that
// answers the screen's dialogs and pages. No window.
//
//     ScriptedScreen s;
//     QVERIFY(s.login(server, user));
//     MatchdayPageState page;
//     s.start(page);

#include "support/await.h"
#include "support/fake_server.h"
#include "support/test_env.h"
#include "support/ui_script.h"

#include "session/session.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <memory>

struct ScriptedScreen {
    TestEnv env;
    std::unique_ptr<Session> session;
    UiScript ui;

    ScriptedScreen() {
        env.freshStore();
        session = std::make_unique<Session>();
        QCoro::waitFor(session->restore());
    }

    bool login(FakeServer &server, const QJsonObject &user) {
        server.serveAuth(user);
        const Settled<void> done =
            settle(session->login(server.baseUrl(), QStringLiteral("anna"), QStringLiteral("geheim"), false));
        return done.ok() && session->loggedIn();
    }

    // Gives the state this Session and the script, and starts it.
    template <typename State> State &start(State &state) {
        state.setSession(session.get());
        state.setInteraction(&ui);
        state.start();
        return state;
    }
};
