#pragma once
// The time a view shows in steps, on the injectable clock: `elapsed` is the
// time since restart() (counted from the whole interval of the clock before
// it, so that all step timers step together), taken anew every `interval` ms
// and only while `running` (bound to whether the view is seen). So a bar
// that fills, or dots lit in turn, draw a frame per step and none while they
// are hidden or covered, where an animation would ask for every frame the
// display has.
// Coming back into sight, `elapsed` is brought up to date at once.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ClockTimer;

class StepTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    // Milliseconds since restart() in whole intervals (from the interval's
    // start on the clock), as of the last step.
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    // Whole intervals since restart(): elapsed / interval.
    Q_PROPERTY(int step READ step NOTIFY elapsedChanged)
public:
    explicit StepTimer(QObject *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool running() const { return m_running; }
    void setRunning(bool running);
    int elapsed() const { return m_elapsed; }
    int step() const { return m_interval > 0 ? m_elapsed / m_interval : 0; }

    // Counts again from the last whole interval of the clock (the steps of
    // every StepTimer fall together); it stands still until the first restart().
    Q_INVOKABLE void restart();
    // Stands still at the time shown until restart().
    Q_INVOKABLE void hold();

Q_SIGNALS:
    void intervalChanged();
    void runningChanged();
    void elapsedChanged();

private:
    void take();
    void schedule();
    qint64 wholeSteps() const;

    ClockTimer *m_timer;
    int m_interval = 1000;
    bool m_running = false;
    bool m_held = true; // at rest until the first restart()
    qint64 m_origin;
    int m_elapsed = 0;
};
