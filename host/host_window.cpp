/*
 * Runs the app, and optionally a scoreboard, in Qt windows and connects each to its own engine
 * through method channels. createWindows picks the layout and calls create() on each window, which
 * registers the channel handlers, starts the engine and only then touches the view. The app's
 * window stays transparent until its first frame, then takes its given place or goes fullscreen.
 * Board JSON comes from the app on the display channel and goes to the listener;
 * ScoreboardWindow::update keeps the last one and sends it on to the scoreboard's engine.
 */
#include "host_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <algorithm>

HostWindow::HostWindow(const engine::EngineProject &project, const QString &baseDir)
    : m_engine(std::make_unique<engine::Engine>(project, baseDir)) {}

HostWindow::~HostWindow() {
    // The channels were built on the engine's messenger, so they go before the engine does.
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
    // The listener is looked at only here, so one set after create() would find no display
    // channel.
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
    // Set before the window changes state, because eventFilter ignores state changes until this is
    // true.
    m_shown = true;
    QQuickView *view = m_engine->view();
    view->setOpacity(1.0);
    if (m_place) {
        placeFramed(view, *m_place);
        return;
    }
    // This can raise a state change that makes eventFilter queue setFullscreen(true). By the time
    // that runs, the call below has set m_fullscreen, so it returns at once.
    view->showMaximized();
    setFullscreen(true);
}

void HostWindow::setFullscreen(bool on) {
    QQuickView *view = m_engine ? m_engine->view() : nullptr;
    if (!view || m_fullscreen == on) return;
    // Set before the view changes, so that a state change delivered during showFullScreen finds it
    // true and eventFilter queues nothing.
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

// Every known method is answered with the fullscreen flag as it stands after the action:
// "toggleFullscreen" from a normal window answers true. "state" does nothing but fall through to
// that answer.
void HostWindow::handleWindowCall(const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
    QQuickView *view = m_engine->view();
    const QString &m = call.method;
    if (m == QLatin1String("toggleFullscreen")) {
        setFullscreen(!m_fullscreen);
    } else if (m == QLatin1String("minimize")) {
        if (view) view->showMinimized();
    } else if (m == QLatin1String("close")) {
        // Queued, so that the answer below goes out before the window closes.
        if (view) QMetaObject::invokeMethod(view, &QWindow::close, Qt::QueuedConnection);
    } else if (m != QLatin1String("state")) {
        answer(engine::MethodResult::notImplemented());
        return;
    }
    answer(engine::MethodResult::success(m_fullscreen));
}

bool HostWindow::eventFilter(QObject *watched, QEvent *event) {
    // A maximise request of the window manager enters fullscreen instead.
    if (event->type() == QEvent::WindowStateChange && m_shown && !m_place) {
        QQuickView *view = m_engine->view();
        if (watched == view && view->windowStates().testFlag(Qt::WindowMaximized) &&
            !view->windowStates().testFlag(Qt::WindowFullScreen) && !m_fullscreen)
            QMetaObject::invokeMethod(this, [this]() { setFullscreen(true); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

ScoreboardWindow::ScoreboardWindow(engine::EngineProject project, const QString &baseDir) {
    // The project was taken by value, so the app's own entry point stays as it was.
    project.entryPointName = "scoreboardMain";
    m_engine = std::make_unique<engine::Engine>(project, baseDir);
}

ScoreboardWindow::~ScoreboardWindow() {
    delete m_channel;
    m_engine.reset();
}

bool ScoreboardWindow::create(QSize size, std::optional<QRect> place, QScreen *screen) {
    m_channel = new engine::MethodChannel(QStringLiteral("pellinor/display"), m_engine->messenger(), engine::Side::Host);
    m_channel->setMethodCallHandler([this](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
        // A board sent before the scoreboard listens would be missed, so it asks with "ready" once
        // it is up and gets the stored one, or an invalid QVariant when none has come yet.
        if (call.method == QLatin1String("ready"))
            answer(engine::MethodResult::success(m_last));
        else
            answer(engine::MethodResult::notImplemented());
    });
    if (!m_engine->start(size)) return false;
    QQuickView *view = m_engine->view();
    view->setTitle(QStringLiteral("Quillon – Anzeige"));
    // With a screen, `place` is not used and `size` is only the engine's starting size.
    if (screen) {
        view->setScreen(screen);
        view->setGeometry(screen->geometry());
        view->showFullScreen();
    } else {
        const QRect at = place.value_or(QRect(QPoint(40, 40), size));
        view->setGeometry(at);
        view->show();
        placeFramed(view, at);
        // Single shot, so that later frames do not pull back a window the user has moved.
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [view, at] { placeFramed(view, at); }, Qt::SingleShotConnection);
    }
    return true;
}

void ScoreboardWindow::update(const QVariant &json) {
    // Kept even when there is no channel yet, so that a later "ready" can still deliver it.
    m_last = json;
    if (m_channel) m_channel->invokeMethod(QStringLiteral("update"), json);
}

BesideLayout besideLayout(const QRect &area) {
    constexpr int gap = 16;
    // The scoreboard takes two fifths of the width, less when 16:9 would not fit the height.
    int boardWidth = area.width() * 2 / 5;
    // An area of 1920x1080 at 0,0 gives a board of 768x432 at x 1152 and an app 1136 wide, with
    // the gap of 16 between them. At 3840x600 the first try is 1536x864, too high, so the board
    // becomes 1066x600.
    int boardHeight = boardWidth * 9 / 16;
    if (boardHeight > area.height()) {
        boardHeight = area.height();
        boardWidth = boardHeight * 16 / 9;
    }
    // Uses left() + width(), since QRect::right() is one pixel less than that.
    const QRect board(area.left() + area.width() - boardWidth, area.top(), boardWidth, boardHeight);
    const QRect app(area.topLeft(), QSize(area.width() - boardWidth - gap, area.height()));
    return {app, board};
}

void placeFramed(QQuickWindow *window, const QRect &place) {
    const QMargins frame = window->frameMargins();
    window->setFramePosition(place.topLeft());
    // resize() sets the size without the frame, so the margins come off first: a place of
    // 1136x1080 with margins of 30 at the top and 1 on the other sides leaves 1134x1049.
    window->resize(place.size().shrunkBy(frame));
}

QRect fitFirstWindow(QPoint origin, QSize size, const QRect &area) {
    if (area.isEmpty()) return QRect(origin, size);
    // Cutting the size first keeps the upper limit of each clamp at or above its lower one, as
    // std::clamp requires. On a 1024x600 area at 0,0, a 1280x720 window at 10,10 becomes 1024x600
    // at 0,0; on 1920x1080 it stays as it was.
    const QSize fitted = size.boundedTo(area.size());
    const int x = std::clamp(origin.x(), area.left(), area.left() + area.width() - fitted.width());
    const int y = std::clamp(origin.y(), area.top(), area.top() + area.height() - fitted.height());
    return QRect(QPoint(x, y), fitted);
}

bool createWindows(HostWindow &window, ScoreboardWindow *scoreboard) {
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Side by side is only for a scoreboard with exactly one screen.
    if (!scoreboard || screens.size() > 1 || screens.isEmpty()) {
        // Without a window manager the window keeps this place after its
        // first frame, so on a small screen it must fit from the start.
        const QScreen *primary = QGuiApplication::primaryScreen();
        const QRect first = fitFirstWindow(QPoint(10, 10), QSize(1280, 720), primary ? primary->availableGeometry() : QRect());
        if (!window.create(QStringLiteral("Quillon"), first.topLeft(), first.size())) return false;
        // value(1) is null when there is no second screen, and the scoreboard then opens as a
        // normal window at its default place.
        return !scoreboard || scoreboard->create(QSize(960, 540), std::nullopt, screens.value(1));
    }
    const BesideLayout beside = besideLayout(screens.first()->availableGeometry());
    // Without a placement the app's first frame would take the whole screen and cover the
    // scoreboard.
    window.setPlacement(beside.app);
    if (!window.create(QStringLiteral("Quillon"), beside.app.topLeft(), beside.app.size())) return false;
    return scoreboard->create(beside.board.size(), beside.board);
}
