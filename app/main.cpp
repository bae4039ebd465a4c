// The app module's entry points and the root view.

#include "caller_player.h"
#include "navigator.h"
#include "scoreboard.h"
#include "session.h"
#include "start_log.h"
#include "tasks.h"
#include "ui_binding.h"
#include "window_bar.h"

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
