#pragma once
// The clock of the QML animations, moved on by hand while it lives: what
// would fade or slide on the wall clock stands still until the test says
// how much time passes. Like a display it ticks only while some animation
// asks for frames: a tick of an idle driver would start it, and it would
// stay running with nothing to move.

#include <QAnimationDriver>
#include <QCoreApplication>

class HandClock : public QAnimationDriver {
public:
    HandClock() { install(); }
    ~HandClock() override { uninstall(); }
    qint64 elapsed() const override { return m_now - m_startedAt; }
    void pass(int ms) {
        for (int gone = 0; gone < ms; gone += 16) {
            m_now += 16;
            if (isRunning()) advance();
            QCoreApplication::processEvents();
        }
    }

protected:
    void start() override {
        m_startedAt = m_now;
        QAnimationDriver::start();
    }

private:
    qint64 m_now = 0;
    qint64 m_startedAt = 0;
};
