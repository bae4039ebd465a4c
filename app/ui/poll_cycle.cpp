/*
 * Joins a timer and a loader: a timeout emits restarted() and then calls m_load, and a failure of
 * the loader goes to m_showError.
 */
#include "poll_cycle.h"

#include "loader_state.h"

#include "core/clock.h"

PollCycle::PollCycle(LoaderState *loader, int intervalMs, std::function<void()> load, QObject *parent)
    : QObject(parent), m_timer(new ClockTimer(this)), m_interval(intervalMs), m_load(std::move(load)), m_loader(loader) {
    m_timer->setInterval(intervalMs);
    connect(m_timer, &ClockTimer::timeout, this, [this] {
        emit restarted();
        m_load();
    });
    connect(m_loader, &LoaderState::changed, this, [this] {
        // A failure is held back while the loader is busy. Before onError() has set a handler it
        // is dropped, since calling an empty std::function throws.
        if (!m_loader->failed() || m_loader->busy() || !m_showError) return;
        m_showError(m_loader->errorText());
    });
}

void PollCycle::onError(std::function<void(QString)> show) { m_showError = std::move(show); }

void PollCycle::restart() {
    m_timer->start(m_interval);
    emit restarted();
}

void PollCycle::restartAndLoad() {
    restart();
    m_load();
}

void PollCycle::stop() { m_timer->stop(); }

void PollCycle::pause() {
    m_timer->stop();
    emit paused();
}

bool PollCycle::active() const { return m_timer->isActive(); }
