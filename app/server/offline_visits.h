#pragma once
// The per-game queue of league visits not yet delivered to the server. It
// checks each visit against the shown game, shows the game as if the queued
// visits had arrived, survives a restart in the preferences store under
// "offlineVisits_" + game id, and decides after the server's copy moved on
// which queued visits can still go and which are lost. Sending is the
// online scorer's business.
//
// A queued visit is a visit record (see x01_replay.h) with one more member,
// "body": the request body without "expectedSeq".

#include "rules/x01_replay.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

struct ReconcileResult {
    QList<QJsonObject> keep; // still to be sent, in order
    QList<QJsonObject> lost; // the server will not take these
};

// What a restore could not take over from the store. Each of these visits is
// undelivered and gone: the scorer reports them as lost. The stored text
// stays as it was until the next save.
struct RestoreReport {
    // Stored entries that are no usable queued visit, as stored; for a text
    // that is no list, the objects that could still be read out of it.
    QList<QJsonValue> lost;
    bool unreadableText = false; // the stored text was no list at all; its visits are lost
    bool anyLost() const { return unreadableText || !lost.isEmpty(); }
};

class OfflineVisits {
public:
    explicit OfflineVisits(int gameId);

    int gameId() const { return m_gameId; }
    QString key() const;

    // Oldest first. The scorer shortens it from the front when a visit was
    // delivered and from the back on undo.
    QList<QJsonObject> &queue() { return m_state->queue; }
    const QList<QJsonObject> &queue() const { return m_state->queue; }

    // Takes over the stored queue. Stored visits go first; visits queued while
    // the store was being read stay behind them.
    QCoro::Task<RestoreReport> restore();
    // Stores the queue as it is when the store is ready (the last save wins),
    // or removes the key when it is empty; completes once the file holds it.
    // The disk work does not hold the caller up. Failures are ignored: the
    // queue then lives in memory only.
    QCoro::Task<> save();

    // Checks a visit against the shown payload and queues it; an error text
    // when refused. Does not save.
    std::optional<QString> add(const QJsonObject &payload, std::optional<int> darts, std::optional<int> playerId, int score);
    // The payload to show: the server's, replayed with the queued visits.
    QJsonObject view(const QJsonObject &serverPayload) const;

    static bool supported(const QJsonValue &payload);
    static QJsonObject visitOnly(const QJsonObject &record);
    // Whether a stored entry is a queued visit the flush can deliver.
    static bool isQueuedVisit(const QJsonValue &value);

    // Decodes the stored text of a queue: the usable entries and what is lost.
    static QList<QJsonObject> decode(const QString &text, RestoreReport &report);

private:
    // Shared with running saves and restores, so that they finish safely even
    // when the scorer that owns the queue is gone.
    struct State {
        QList<QJsonObject> queue;
        int restoring = 0;
        // The replay of the server's visits that the last view stood on,
        // taken on as the server's copy goes on: a view then replays only
        // what is new and the queue.
        std::optional<GameReplay> base;
        std::shared_ptr<const VisitList> baseList;
        std::optional<GameReplay> serverReplay(const QJsonObject &game, const QJsonArray &visits);
    };
    static QCoro::Task<> write(QString key, QList<QJsonObject> queue);

    int m_gameId;
    std::shared_ptr<State> m_state;
};

// The two records agree in "legNo", "side", "score", "darts", "bust" and "checkout".
bool sameVisit(const QJsonObject &a, const QJsonObject &b);

// Which queued visits still go to the server, given its current payload.
ReconcileResult reconcileQueue(const QList<QJsonObject> &queue, const QJsonObject &serverPayload);
