#pragma once
// The polling cycle of a screen that looks at the server now and then: a
// load on every tick, each tick first starting the view's progress bar
// again; and the message of a failed load, handed to the screen once the
// screen's loader has settled on it (the newest load wins there).
//
// In a state:
//     m_cycle(new PollCycle(m_loader, pollMs, [this] { load(); }, this))
//     m_cycle->onError([this](QString text) { m_error = text; emit changed(); });
//     connect(m_cycle, &PollCycle::restarted, this, &MyState::cycleRestarted);

#include <QObject>
#include <QString>
#include <functional>

class ClockTimer;
class LoaderState;

class PollCycle : public QObject {
    Q_OBJECT
public:
    PollCycle(LoaderState *loader, int intervalMs, std::function<void()> load, QObject *parent);

    // A failed load's message; the screen decides whether it still shows it.
    void onError(std::function<void(QString)> show);
    // A new cycle from now: the bar starts again and the next tick is a full interval away.
    void restart();
    // A new cycle and a load at once (the refresh button, the return from a page).
    void restartAndLoad();
    // No ticks until restart(); the bar goes on or stands still (pause()).
    void stop();
    void pause();
    bool active() const;

Q_SIGNALS:
    void restarted();
    void paused();

private:
    ClockTimer *m_timer;
    int m_interval;
    std::function<void()> m_load;
    LoaderState *m_loader;
    std::function<void(QString)> m_showError;
};
