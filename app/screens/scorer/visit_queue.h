#pragma once
// The online scorer's queued road: a visit is checked against the shown
// game, queued (and stored at once), shown as if the server had it, and
// delivered in order in the background, each carrying the sequence number
// it expects. A refused visit brings the server's copy, with which the
// queue is reconciled; visits the server will not take are reported.

#include "visit_entry.h"

#include "server/offline_visits.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <optional>
#include "core/clock.h"
#include <qcoro/qcorotask.h>

class ScorerScreenState;

// Completes once: the end of one flush pass, which an undo may wait for.
class Completion : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return m_done; }
    void complete() {
        if (m_done) return;
        m_done = true;
        emit completed();
    }
    // True when it completed within the time.
    static QCoro::Task<bool> wait(QPointer<Completion> completion, int timeoutMs);
Q_SIGNALS:
    void completed();

private:
    bool m_done = false;
};

class VisitQueue : public QObject {
    Q_OBJECT
public:
    explicit VisitQueue(ScorerScreenState &scorer);
    ~VisitQueue() override;

    OfflineVisits &offline() { return m_offline; }
    const QList<QJsonObject> &visits() const { return m_offline.queue(); }
    int size() const { return int(m_offline.queue().size()); }
    bool isEmpty() const { return m_offline.queue().isEmpty(); }
    bool flushing() const { return m_flushing; }
    bool connectionLost() const { return m_connectionLost; }
    bool timerRunning() const { return m_timer.isActive(); }
    // The running pass's end; null while none runs.
    Completion *flushDone() const { return m_flushDone; }

    // Queues a visit handed on by the sender; a refusal is shown and queues
    // nothing. The visit shows and leaves at once; the task completes once it
    // is stored, so that it outlives a kill from then on.
    QCoro::Task<> add(VisitEntry::Request visit);
    // The 3 s flush timer, unless it runs already.
    void startFlush();
    // One delivery pass over the queue, oldest first; nothing when one runs.
    QCoro::Task<> flush();
    // Runs a pass, or waits for the running one to end.
    QCoro::Task<> flushOrWait();
    // Adjusts the queue to a server payload; false when visits were lost.
    bool reconcile(const QJsonObject &payload);
    // Drops the queue and reports the given visits.
    // `reason`: the server's message when the refusal was no conflict.
    void lose(QList<QJsonObject> visits, const QJsonObject &payload, const std::optional<QString> &reason = std::nullopt);
    // Undo of a visit that has not left the device.
    void removeLast();
    // Reads the stored queue; stored entries that are no longer usable are reported.
    QCoro::Task<> restore();
    void stop();

    // Why the server has not taken the queue's head although it answered (its
    // error, a revoked login, a reply that is no JSON): the visit waits for
    // the next pass. None while the last pass ended otherwise.
    struct Holdup {
        enum class Kind { Server, Login, Reply, Redirect };
        Kind kind;
        QString reason; // the server's message, cut to a readable length
    };
    const std::optional<Holdup> &holdup() const { return m_holdup; }

    // The title bar's badge: "Offline · 2 offen" or "Sende · 2 offen"; also
    // for one visit that waits for a retry.
    bool badgeShown() const;
    QString badgeText() const;

    // The dialog texts of a loss: `reason` is the server's message of a
    // refusal that was no conflict; none for a change on another device.
    static QString lossText(const QList<QJsonObject> &visits, const std::optional<QString> &reason = std::nullopt);
    static QString damagedText(const QList<QJsonValue> &entries);
    // The toast that names a hold-up, once per kind.
    static QString holdupText(const Holdup &holdup);

Q_SIGNALS:
    // The hold-up changed (the waiting dialog's text follows it).
    void holdupChanged();

private:
    void save();
    QCoro::Task<> deliver();
    void afterPass();
    void holdUp(Holdup::Kind kind, const QString &reason);
    void clearHoldup();
    // "Aufnahmen nicht übertragen", not awaited.
    void report(const QString &text, const QString &name);

    ScorerScreenState &s;
    OfflineVisits m_offline;
    ClockTimer m_timer;
    bool m_flushing = false;
    bool m_connectionLost = false;
    std::optional<Holdup> m_holdup;
    unsigned m_told = 0; // kinds (as bits) already shown since the queue was last empty
    QPointer<Completion> m_flushDone;
};
