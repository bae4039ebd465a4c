// The app module's entry points and the root view.

#include "caller/caller_player.h"
#include "core/start_log.h"
#include "core/tasks.h"
#include "core/ui_binding.h"
#include "scoreboard/scoreboard.h"
#include "session/session.h"
#include "session/session_scope.h"
#include "ui/navigator.h"
#include "ui/window_controls.h"

#include "engine/engine.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

extern "C" Q_DECL_EXPORT int pellinorEntry_main(engine::EngineContext *context) {
    if (!context || !context->view()) return 1;
    initUiBinding(context);
    StartLog::init(context);
    WindowControls::init(context->messenger());
    CallerPlayer::setAssetsDir(context->assetsDir());

    QQuickView *view = context->view();
    auto *session = new Session(view);
    detach(session->restore());

    auto *navigator = new Navigator(view);
    SessionScope::install(view->engine(), session);
    view->setTitle(QStringLiteral("Quillon"));
    view->setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                {QStringLiteral("navigator"), QVariant::fromValue(navigator)}});
    view->setSource(QUrl(QStringLiteral("qrc:/Quillon/PellinorApp.qml")));
    auto *root = view->rootObject();
    if (!root) return 1;
    navigator->attach(root);
    return 0;
}

extern "C" Q_DECL_EXPORT int pellinorEntry_scoreboardMain(engine::EngineContext *context) {
    if (!context || !context->view()) return 1;
    return runScoreboard(context) ? 0 : 1;
}
