#pragma once
// Times every frame of a window, from the update request that starts it to
// its swap, in wall time and in the process's CPU time. For the frame
// benchmark and for the bare window it compares the scorers with.

#include <QEvent>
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
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            if (!m_startNs) return;
            wall.push_back(double(monotonicNs() - m_startNs) / 1e6);
            lastSwapCpu = processCpuMs();
            cpu.push_back(lastSwapCpu - m_startCpu);
            m_startNs = 0;
        }, Qt::DirectConnection);
        // Which renderer draws: llvmpipe is the point of this benchmark.
        connect(window, &QQuickWindow::beforeRendering, this, [this] {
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
            m_startNs = monotonicNs();
            m_startCpu = processCpuMs();
        }
        return false;
    }
    void clear() {
        wall.clear();
        cpu.clear();
    }

    std::vector<double> wall, cpu;
    double lastSwapCpu = 0; // the process's CPU time when the last frame was swapped
    QString renderer;

private:
    QQuickWindow *m_window;
    qint64 m_startNs = 0;
    double m_startCpu = 0;
};
