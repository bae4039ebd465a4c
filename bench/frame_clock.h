#pragma once
// Times every frame of a window, in whichever render loop draws it (the
// basic one on the UI thread, or the threaded one the app runs by default):
// from the update request that starts it on the UI thread to its swap, in
// wall time and in the process's CPU time, and apart the UI thread's share
// (from the request to the end of the sync, polish and sync included) and
// the render thread's (from the end of the sync to the swap). A frame the
// render thread draws without a sync (an animator of its own) counts from
// its render pass. For the frame benchmark and for the bare window it
// compares the scorers with.

#include <QEvent>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <ctime>
#include <vector>

inline qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class FrameClock : public QObject {
public:
    explicit FrameClock(QQuickWindow *window) : m_window(window) {
        window->installEventFilter(this);
        // The request a sync serves is the last one made before it.
        connect(window, &QQuickWindow::beforeSynchronizing, this, [this] {
            QMutexLocker lock(&m_lock);
            m_frame = m_request;
            m_synced = m_frame.startNs != 0;
            m_request = {};
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::afterSynchronizing, this, [this] {
            QMutexLocker lock(&m_lock);
            m_syncedNs = monotonicNs();
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::beforeRendering, this, [this] {
            QMutexLocker lock(&m_lock);
            if (!m_synced) { // drawn by the render thread alone
                m_frame = {monotonicNs(), processCpuMs()};
                m_syncedNs = m_frame.startNs;
            }
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            const qint64 now = monotonicNs();
            const double cpuNow = processCpuMs();
            QMutexLocker lock(&m_lock);
            if (m_frame.startNs) {
                wall.push_back(double(now - m_frame.startNs) / 1e6);
                cpu.push_back(cpuNow - m_frame.startCpu);
                ui.push_back(double(m_syncedNs - m_frame.startNs) / 1e6);
                render.push_back(double(now - m_syncedNs) / 1e6);
                lastSwapCpu = cpuNow;
                lastSwapNs = now;
            }
            m_frame = {};
            m_synced = false;
        }, Qt::DirectConnection);
        // Which renderer draws: llvmpipe is the point of the frame benchmark.
        connect(window, &QQuickWindow::beforeRendering, this, [this] {
            QMutexLocker lock(&m_lock);
            if (!renderer.isEmpty()) return;
            if (QOpenGLContext *gl = QOpenGLContext::currentContext())
                renderer = QString::fromLatin1(reinterpret_cast<const char *>(gl->functions()->glGetString(GL_RENDERER)));
            else
                renderer = QStringLiteral("(no OpenGL)");
        }, Qt::DirectConnection);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        // A request that rendered nothing to show is overwritten by the next one.
        if (watched == m_window && event->type() == QEvent::UpdateRequest) {
            QMutexLocker lock(&m_lock);
            m_request = {monotonicNs(), processCpuMs()};
        }
        return false;
    }
    // What was timed so far; read on the UI thread while the render thread may add.
    template <typename Use> void read(Use use) {
        QMutexLocker lock(&m_lock);
        use(*this);
    }
    void clear() {
        QMutexLocker lock(&m_lock);
        wall.clear();
        cpu.clear();
        ui.clear();
        render.clear();
    }
    size_t frames() {
        QMutexLocker lock(&m_lock);
        return wall.size();
    }

    std::vector<double> wall, cpu, ui, render;
    double lastSwapCpu = 0; // the process's CPU time when the last frame was swapped
    qint64 lastSwapNs = 0;
    QString renderer;

private:
    struct Start {
        qint64 startNs = 0;
        double startCpu = 0;
    };
    QQuickWindow *m_window;
    QMutex m_lock;
    Start m_request, m_frame;
    bool m_synced = false;
    qint64 m_syncedNs = 0;
};
