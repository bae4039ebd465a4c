/*
 * Construction installs a log collector, opens the host side of the channel, starts the engine and
 * waits for the window, in that order, so a "ready" sent during start already finds its handler.
 * Requests then go out through update(), show() or call(), which run the event loop until a reply
 * or a timeout. An answer to "ready" can be parked in the rig and let go later. The collected
 * warnings and the replaced message handler are static and shared by rigs alive at the same time,
 * while the engine and channel belong to one rig.
 */
#pragma once
// The real scoreboard app (the module's entry "scoreboardMain") in an engine
// of its own, with a host side on its display channel: send it board JSON,
// read what it shows, and collect every warning it logs.

#include "scoreboard/board_assets.h"
#include "scoreboard/board_state.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_app_state.h"

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

class ScoreboardRig {
public:
    // `readyReply` is what the host answers to "ready"; without one the host
    // has no handler at all. `holdReady` keeps the answer back until release().
    explicit ScoreboardRig(QSize size = QSize(1920, 1080), std::optional<QVariant> readyReply = std::nullopt,
                           bool withAssets = true, bool holdReady = false)
        : m_holdReady(holdReady), m_engine(std::make_unique<engine::Engine>(project(withAssets), QStringLiteral(QUILLON_BIN_DIR))) {
        // Only the first living rig installs the collector. A second install would return
        // collect() as the previous handler, and collect() would then call itself without end.
        if (s_rigs++ == 0) s_previous = qInstallMessageHandler(collect);
        s_warnings.clear();
        if (readyReply) {
            m_host = std::make_unique<engine::MethodChannel>(QStringLiteral("pellinor/display"), m_engine->messenger(),
                                                             engine::Side::Host);
            m_host->setMethodCallHandler([this, readyReply](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
                if (call.method != QLatin1String("ready")) {
                    answer(engine::MethodResult::notImplemented());
                    return;
                }
                ++m_readyCalls;
                // There is one slot, so a later held "ready" replaces an earlier one. The count
                // above goes up whether or not the answer is held.
                if (m_holdReady) m_heldReady = [answer, readyReply]() { answer(engine::MethodResult::success(*readyReply)); };
                else answer(engine::MethodResult::success(*readyReply));
            });
        } else {
            // The channel is still needed here for sending; it is only incoming calls that find no
            // handler.
            m_host = std::make_unique<engine::MethodChannel>(QStringLiteral("pellinor/display"), m_engine->messenger(),
                                                             engine::Side::Host);
        }
        m_started = m_engine->start(size);
        if (m_started) {
            // A new palette shows at once, before its first frame is looked at.
            view()->rootObject()->setProperty("paletteFadeMs", 0);
            view()->show();
            (void)QTest::qWaitForWindowExposed(view());
        }
    }
    ~ScoreboardRig() {
        // Channel and engine are torn down by hand, channel first because it was built on the
        // engine's messenger. Left to the implicit member destruction, both would go after the
        // handler is restored below, and warnings from their teardown would not be collected.
        m_host.reset();
        m_engine.reset();
        if (--s_rigs == 0) qInstallMessageHandler(s_previous);
    }

    bool started() const { return m_started; }
    QQuickView *view() const { return m_engine->view(); }
    ScoreboardAppState *state() const { return scoreboardStateOf(m_engine.get()); }
    int readyCalls() const { return m_readyCalls; }
    void release() {
        // Does nothing when no answer is held. Dropping the closure afterwards keeps a second
        // release() from answering the same call again.
        if (m_heldReady) m_heldReady();
        m_heldReady = nullptr;
    }

    // Sends "update" and waits for the answer.
    engine::MethodResult update(const QVariant &argument) {
        std::optional<engine::MethodResult> result;
        m_host->invokeMethod(QStringLiteral("update"), argument, [&](const engine::MethodResult &r) { result = r; });
        (void)QTest::qWaitFor([&]() { return result.has_value(); }, 5000);
        // No reply within 5000 ms becomes an error result, so a silent app fails the caller's
        // check instead of hanging the test.
        return result.value_or(engine::MethodResult::error(QStringLiteral("timeout")));
    }
    engine::MethodResult show(const BoardState &board, const QString &palette = QStringLiteral("blue")) {
        // The palette travels inside the board JSON, so board and colours arrive in one message.
        const engine::MethodResult r = update(QString::fromUtf8(board.encode(palette)));
        settle();
        return r;
    }
    engine::MethodResult call(const QString &method, const QVariant &argument = {}) {
        std::optional<engine::MethodResult> result;
        m_host->invokeMethod(method, argument, [&](const engine::MethodResult &r) { result = r; });
        (void)QTest::qWaitFor([&]() { return result.has_value(); }, 5000);
        return result.value_or(engine::MethodResult::error(QStringLiteral("timeout")));
    }

    // Lets the layout and a frame happen.
    void settle() {
        // The wait runs the event loop for pending work; grabWindow() then renders a frame before
        // it returns, and its image is dropped.
        QTest::qWait(1);
        if (view()) view()->grabWindow();
    }

    QQuickItem *find(const QString &name) const { return find(view() ? view()->contentItem() : nullptr, name); }
    QString text(const QString &name) const {
        QQuickItem *i = find(name);
        // The placeholder carries the name, so a failed compare tells a missing item from an empty
        // text.
        return i ? i->property("text").toString() : QStringLiteral("<%1 missing>").arg(name);
    }
    bool shown(const QString &name) const {
        QQuickItem *i = find(name);
        // A name that is not found skips the loop and gives false at the end.
        for (QQuickItem *p = i; p; p = p->parentItem())
            if (!p->isVisible()) return false;
        return i != nullptr;
    }
    QImage grab() { return view()->grabWindow(); }

    static QStringList warnings() { return s_warnings; }
    static void clearWarnings() { s_warnings.clear(); }

private:
    static engine::EngineProject project(bool withAssets) {
        engine::EngineProject p;
        p.entryPointName = "scoreboardMain";
        if (!withAssets) p.assetsPath = QStringLiteral("data/no_assets_here");
        return p;
    }
    // Depth first, the item itself before its children. With a repeated object name the first
    // match in childItems() order wins.
    static QQuickItem *find(QQuickItem *item, const QString &name) {
        if (!item) return nullptr;
        if (item->objectName() == name) return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = find(child, name)) return found;
        return nullptr;
    }
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
        // Two messages about the windowing environment are left out of the list because they say
        // nothing about the scoreboard. What is filtered here is still passed on below.
        if (type != QtDebugMsg && type != QtInfoMsg && !msg.contains(QLatin1String("propagateSizeHints")) &&
            !msg.contains(QLatin1String("XDG_RUNTIME_DIR")))
            s_warnings.append(msg);
        if (s_previous) s_previous(type, context, msg);
    }

    bool m_holdReady = false;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::MethodChannel> m_host;
    bool m_started = false;
    int m_readyCalls = 0;
    std::function<void()> m_heldReady;
    static inline QStringList s_warnings;
    static inline QtMessageHandler s_previous = nullptr;
    static inline int s_rigs = 0;
};

// This is a macro because QVERIFY2 returns from the function it stands in; inside a helper a
// failure would leave only the helper and the test would run on.
#define VERIFY_SCOREBOARD_QUIET()                                                                                     \
    QVERIFY2(ScoreboardRig::warnings().isEmpty(), qPrintable(ScoreboardRig::warnings().join(QLatin1Char('\n'))))
