#include "host_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>
#include <QWindowStateChangeEvent>

HostWindow::HostWindow(const engine::EngineProject &project, const QString &baseDir)
    : m_engine(std::make_unique<engine::Engine>(project, baseDir)) {}

HostWindow::~HostWindow() {
    delete m_windowChannel;
    delete m_displayChannel;
    m_engine.reset();
}

bool HostWindow::create(const QString &title, QPoint origin, QSize size) {
    // The window channel must answer before the app's first call on it.
    m_windowChannel = new engine::MethodChannel(QStringLiteral("pellinor/window"), m_engine->messenger(),
                                                engine::Side::Host);
    m_windowChannel->setMethodCallHandler(
        [this](const engine::MethodCall &call, engine::MethodChannel::Answer answer) { handleWindowCall(call, answer); });
    if (m_onDisplay) {
        m_displayChannel = new engine::MethodChannel(QStringLiteral("pellinor/display"), m_engine->messenger(),
                                                     engine::Side::Host);
        m_displayChannel->setMethodCallHandler([this](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
            if (call.method != QLatin1String("update")) {
                answer(engine::MethodResult::notImplemented());
                return;
            }
            m_onDisplay(call.arguments);
            answer(engine::MethodResult::success());
        });
    }

    if (!m_engine->start(size)) return false;
    QQuickView *view = m_engine->view();
    view->setTitle(title);
    view->setPosition(origin);
    view->resize(size);
    view->installEventFilter(this);
    // A hidden window draws nothing: show it fully transparent until the
    // first frame is swapped, so that no empty window flashes.
    view->setOpacity(0.0);
    m_engine->addNextFrameCallback([this]() { showOnFirstFrame(); });
    view->show();
    view->requestUpdate();
    return true;
}

void HostWindow::showOnFirstFrame() {
    if (m_shown) return;
    m_shown = true;
    QQuickView *view = m_engine->view();
    view->setOpacity(1.0);
    view->showMaximized();
    setFullscreen(true);
}

void HostWindow::setFullscreen(bool on) {
    QQuickView *view = m_engine ? m_engine->view() : nullptr;
    if (!view || m_fullscreen == on) return;
    m_fullscreen = on;
    if (on)
        view->showFullScreen();
    else
        view->showNormal();
    onFullscreenChanged(on);
}

void HostWindow::onFullscreenChanged(bool on) {
    if (m_windowChannel) m_windowChannel->invokeMethod(QStringLiteral("fullscreen"), on);
}

void HostWindow::handleWindowCall(const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
    QQuickView *view = m_engine->view();
    const QString &m = call.method;
    if (m == QLatin1String("toggleFullscreen")) {
        setFullscreen(!m_fullscreen);
    } else if (m == QLatin1String("minimize")) {
        if (view) view->showMinimized();
    } else if (m == QLatin1String("close")) {
        if (view) QMetaObject::invokeMethod(view, &QWindow::close, Qt::QueuedConnection);
    } else if (m != QLatin1String("state")) {
        answer(engine::MethodResult::notImplemented());
        return;
    }
    answer(engine::MethodResult::success(m_fullscreen));
}

bool HostWindow::eventFilter(QObject *watched, QEvent *event) {
    // A maximise request of the window manager enters fullscreen instead.
    if (event->type() == QEvent::WindowStateChange && m_shown) {
        QQuickView *view = m_engine->view();
        if (watched == view && view->windowStates().testFlag(Qt::WindowMaximized) &&
            !view->windowStates().testFlag(Qt::WindowFullScreen) && !m_fullscreen)
            QMetaObject::invokeMethod(this, [this]() { setFullscreen(true); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

ScoreboardWindow::ScoreboardWindow(engine::EngineProject project, const QString &baseDir) {
    project.entryPointName = "scoreboardMain";
    m_engine = std::make_unique<engine::Engine>(project, baseDir);
}

ScoreboardWindow::~ScoreboardWindow() {
    delete m_channel;
    m_engine.reset();
}

bool ScoreboardWindow::create(QSize size) {
    m_channel = new engine::MethodChannel(QStringLiteral("pellinor/display"), m_engine->messenger(), engine::Side::Host);
    m_channel->setMethodCallHandler([this](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
        if (call.method == QLatin1String("ready"))
            answer(engine::MethodResult::success(m_last));
        else
            answer(engine::MethodResult::notImplemented());
    });
    if (!m_engine->start(size)) return false;
    QQuickView *view = m_engine->view();
    view->setTitle(QStringLiteral("Quillon – Anzeige"));
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() > 1) {
        view->setScreen(screens.at(1));
        view->setGeometry(screens.at(1)->geometry());
        view->showFullScreen();
    } else {
        view->setFlag(Qt::WindowStaysOnTopHint);
        view->setPosition(40, 40);
        view->resize(size);
        view->show();
    }
    return true;
}

void ScoreboardWindow::update(const QVariant &json) {
    m_last = json;
    if (m_channel) m_channel->invokeMethod(QStringLiteral("update"), json);
}
