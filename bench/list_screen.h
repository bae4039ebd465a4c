#pragma once
// For the benchmarks of the screens with lists: a page of the real app shell
// (1280 × 720, software renderer), logged in to the league on its own thread,
// and what a person pays for its lists:
// - `cpuUntilShown`: the UI thread's CPU time from a start (the push, a
//   live message, a poll) until the screen holds the outcome and its next
//   frame is drawn;
// - `LongestStretch`: the longest the UI thread worked without turning to
//   its events meanwhile, which is how long a tap may wait.
// Under callgrind with --collect-atstart=no, `cpuUntilShown` collects from its
// start to its frame only.

#include "app_shell.h"
#include "bench_clock.h"
#include "league_thread.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <valgrind/callgrind.h>

struct ListScreen {
    std::unique_ptr<AppShell> shell;

    // The page of `qml` with `properties`, logged in as the league thread's user.
    ListScreen(LeagueThread &l, const QByteArray &qml, const QVariantMap &properties = {})
        : ListScreen(l.url, l.login, l.password, qml, properties) {}
    // The same against a league elsewhere (another process's).
    ListScreen(const QString &url, const QString &login, const QString &password, const QByteArray &qml,
               const QVariantMap &properties = {}) {
        shell = std::make_unique<AppShell>(qml, properties, [&](Session *s) {
            if (!settle(s->login(url, login, password, false)).ok()) qFatal("no login");
        });
        QObject::connect(shell->view.get(), &QQuickWindow::frameSwapped, shell->view.get(), [swaps = m_swaps] { ++*swaps; });
    }
    QQuickItem *page() const { return shell->page; }
    // The state the page declares.
    template <typename State> State *state() const {
        State *s = shell->page->findChild<State *>();
        if (!s) qFatal("the page has no state of that kind");
        return s;
    }
    // A frame as the app draws it: by the window's render loop into its
    // backing store (a grabbed image would be a fresh window-sized block,
    // faulted in anew, which the app never pays for).
    void frame() const {
        const qint64 before = *m_swaps;
        shell->view->update();
        if (!waitFor([&] { return *m_swaps != before; }, 5000)) qFatal("no frame drawn");
    }
    // Events until `done` holds; false after `timeoutMs`. The thread sleeps
    // while no event comes (processEvents with a time limit never waits, so
    // waiting for the league would count as the app's CPU time); a beat
    // wakes it for the time-out.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 20000) {
        QElapsedTimer timer;
        timer.start();
        QTimer beat;
        beat.start(5);
        while (!done()) {
            if (timer.elapsed() > timeoutMs) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
    // The UI thread's CPU time from `start` until `done` holds and a frame is drawn; -1 when it never holds.
    double cpuUntilShown(const std::function<void()> &start, const std::function<bool()> &done, int timeoutMs = 20000) const {
        const double before = threadCpuMs();
        CALLGRIND_TOGGLE_COLLECT;
        start();
        const bool held = waitFor(done, timeoutMs);
        if (held) frame();
        CALLGRIND_TOGGLE_COLLECT;
        return held ? threadCpuMs() - before : -1;
    }

private:
    std::shared_ptr<qint64> m_swaps = std::make_shared<qint64>(0);
};

// Posts itself an event again as soon as the last one arrived, and keeps the
// longest the UI thread spent between two of them, as wall and as CPU time:
// an event that arrives meanwhile (a tap) waits that long at most. It keeps
// the event loop from sleeping, so a CPU measurement runs without it.
class LongestStretch : public QObject {
public:
    LongestStretch() {
        m_wall.start();
        m_lastWall = m_wall.nsecsElapsed();
        m_lastCpu = threadCpuMs();
        QCoreApplication::postEvent(this, new QEvent(kind()));
    }
    ~LongestStretch() override { QCoreApplication::removePostedEvents(this); }
    double wallMs() const { return m_longestWall; }
    double cpuMs() const { return m_longestCpu; }

protected:
    bool event(QEvent *e) override {
        if (e->type() != kind()) return QObject::event(e);
        const qint64 wall = m_wall.nsecsElapsed();
        const double cpu = threadCpuMs();
        m_longestWall = std::max(m_longestWall, double(wall - m_lastWall) / 1e6);
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_lastWall = wall;
        m_lastCpu = cpu;
        QCoreApplication::postEvent(this, new QEvent(kind()), Qt::LowEventPriority);
        return true;
    }

private:
    static QEvent::Type kind() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    QElapsedTimer m_wall;
    qint64 m_lastWall = 0;
    double m_lastCpu = 0;
    double m_longestWall = 0, m_longestCpu = 0;
};
