// The app module's entry points and the root view.

#include "caller/caller_player.h"
#include "core/memory_release.h"
#include "core/start_log.h"
#include "core/tasks.h"
#include "core/ui_binding.h"
#include "scoreboard/board_assets.h"
#include "scoreboard/external_display.h"
#include "scoreboard/scoreboard.h"
#include "session/session.h"
#include "session/session_scope.h"
#include "ui/icon_font.h"
#include "ui/navigator.h"
#include "ui/window_controls.h"

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

extern "C" Q_DECL_EXPORT int pellinorEntry_main(engine::EngineContext *context) {
    if (!context || !context->view()) return 1;
    MemoryRelease::init();
    initUiBinding(context);
    IconFont::loadBeforeTexts();
    StartLog::init(context);
    WindowControls::init(context->messenger());
    CallerPlayer::setAssetsDir(context->assetsDir());

    QQuickView *view = context->view();
    BoardAssets::setDir(context->assetsDir());
    // Each new board JSON goes to the host as "update" on the display
    // channel; a host that shows a scoreboard passes it on, any other drops it.
    auto *display = new engine::MethodChannel(QStringLiteral("pellinor/display"), context->messenger(), engine::Side::App, view);
    ExternalDisplay::setTransport([display = QPointer<engine::MethodChannel>(display)](const std::optional<QString> &json) {
        if (display) display->invokeMethod(QStringLiteral("update"), json ? QVariant(*json) : QVariant());
    });

    auto *session = new Session(view);
    session->holdKeyringUntilFirstFrame();
    // Removing a token that is no longer kept comes after the other
    // first-frame work (the start log's lines, the host showing the window).
    context->addNextFrameCallback([session = QPointer<Session>(session)] {
        if (session) QMetaObject::invokeMethod(session, &Session::firstFrameShown, Qt::QueuedConnection);
    });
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
