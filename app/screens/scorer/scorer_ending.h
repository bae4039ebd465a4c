#pragma once
// How a game ends on this scorer: the 5 s win countdown with its banner, the
// summary page built from the shown payload, and leaving, which waits until
// every queued visit is on the server.

#include "rules/local_game.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include "core/clock.h"
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class ScorerScreenState;
class VisitQueue;

// The waiting dialog's work: a flush at once and every 2 s until the queue
// is empty, then `finished(true)`. The scorer owns the queue; the dialog
// shows the count and may give up.
class SyncWait : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Das Warten entsteht beim Verlassen des Zählers.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString title READ title NOTIFY countChanged)
    Q_PROPERTY(QString text READ text NOTIFY countChanged)
    // The login is gone: the scorer may be left, its visits stay stored for the next login.
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY countChanged)
public:
    SyncWait(VisitQueue *queue, int intervalMs, QObject *parent = nullptr);

    int count() const { return m_count; }
    // What keeps the visits: no connection, or a server that answers but
    // has not taken them (its reason named).
    QString title() const;
    QString text() const;
    bool canLeave() const;
    static QString textFor(int count);

    Q_INVOKABLE void begin();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void countChanged();
    void finished(bool empty);

private:
    QCoro::Task<> tick();

    QPointer<VisitQueue> m_queue;
    ClockTimer m_timer;
    int m_count = 0;
    bool m_ticking = false;
    bool m_over = false;
};

class ScorerEnding : public QObject {
    Q_OBJECT
public:
    explicit ScorerEnding(ScorerScreenState &scorer);

    void startWinCountdown();
    void stopWinCountdown();
    bool countdownRunning() const { return m_countdown.isActive(); }
    int secondsLeft() const { return m_secondsLeft; }
    // Opens the summary and acts on its result ("Jetzt anzeigen" too).
    QCoro::Task<> showFinished();
    LocalGame toLocalGame() const;
    // True once nothing is queued any more.
    QCoro::Task<bool> waitForSync();
    // The back navigation.
    QCoro::Task<> leave();

private:
    void onTick();

    ScorerScreenState &s;
    ClockTimer m_countdown;
    int m_secondsLeft = 0;
};
