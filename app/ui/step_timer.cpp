#include "step_timer.h"

#include "core/clock.h"

StepTimer::StepTimer(QObject *parent) : QObject(parent), m_timer(new ClockTimer(this)), m_origin(Clock::now()) {
    m_timer->setSingleShot(true);
    m_timer->setPrecise(true); // steps of several timers due together draw one frame
    connect(m_timer, &ClockTimer::timeout, this, [this] {
        take();
        schedule();
    });
}

void StepTimer::setInterval(int ms) {
    if (ms == m_interval) return;
    m_interval = ms;
    emit intervalChanged();
    schedule();
}

void StepTimer::setRunning(bool running) {
    if (running == m_running) return;
    m_running = running;
    emit runningChanged();
    if (m_running) take();
    schedule();
}

// Steps fall on whole intervals of the clock, not of the moment of the
// restart: a bar of quarter seconds and dots of half seconds on one screen
// then change in one frame, not in frames of their own. The first step comes
// within an interval of the restart.
void StepTimer::restart() {
    m_held = false;
    const qint64 now = Clock::now();
    m_origin = m_interval > 0 ? now - ((now % m_interval) + m_interval) % m_interval : now;
    take();
    schedule();
}

void StepTimer::hold() {
    m_held = true;
    m_timer->stop();
}

void StepTimer::take() {
    if (m_held) return;
    const int elapsed = int(qMin<qint64>(wholeSteps() * m_interval, INT_MAX));
    if (elapsed == m_elapsed) return;
    m_elapsed = elapsed;
    emit elapsedChanged();
}

// The next step falls on the next whole interval from the origin.
void StepTimer::schedule() {
    if (!m_running || m_held || m_interval <= 0) {
        m_timer->stop();
        return;
    }
    m_timer->start(int((wholeSteps() + 1) * m_interval - (Clock::now() - m_origin)));
}

// A timer that fires a little early still counts its step.
qint64 StepTimer::wholeSteps() const {
    if (m_interval <= 0) return 0;
    return (Clock::now() - m_origin + m_interval / 10) / m_interval;
}
