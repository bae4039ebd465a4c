#pragma once
// The background mirror of a Kratzer heat's visit list on the server, and a
// heat as one scorer plays it: its visits kept and mirrored as its game
// moves, its result sent once.

#include "kratzer_mode.h"
#include "core/clock.h"
#include "rules/local_game.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <optional>

// The heat's visit list as this device last mirrored it, kept in the
// preferences: the heat JSON carries no visits, so a scorer reopened on the
// heat resumes from it instead of sending a shorter list over the server's.
// Pairs of (darts, score), in order; empty when none is kept or it is unreadable.
QList<QPair<int, int>> keptHeatVisits(int heatId);
void keepHeatVisits(int heatId, const OrderedJson &list);
void forgetHeatVisits(int heatId);

// Mirrors a heat's visit list to the server in the background: one send at a
// time, always the newest list, a failed send retried after a pause (on the
// Clock, which a test steps).
class KratzerSync : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultRetryMs = 5000;
    explicit KratzerSync(KratzerMode::VisitsCall send, int retryMs = defaultRetryMs, QObject *parent = nullptr);

    void update(const OrderedJson &list);
    void stop();

    // The lists as JSON text.
    std::optional<QByteArray> lastSent() const { return textOf(m_lastSent); }
    std::optional<QByteArray> pending() const { return textOf(m_pending); }
    bool inFlight() const { return m_inFlight; }
    bool stopped() const { return m_stopped; }
    bool retryArmed() const { return m_retryTimer.isActive(); }

private:
    void pump();
    QCoro::Task<> sendOne(OrderedJson list);
    static std::optional<QByteArray> textOf(const std::optional<OrderedJson> &list) {
        return list ? std::optional<QByteArray>(list->toJson()) : std::nullopt;
    }

    KratzerMode::VisitsCall m_send;
    std::optional<OrderedJson> m_lastSent;
    std::optional<OrderedJson> m_pending;
    bool m_inFlight = false;
    bool m_stopped = false;
    ClockTimer m_retryTimer;
};

// One heat on the local scorer. follow() after every change of its game: the
// visits are kept on the device and mirrored from the first visit on (an
// empty list would wipe what an earlier scorer of the heat mirrored from
// another device), until the result went out.
class KratzerHeatRun : public QObject {
    Q_OBJECT
public:
    explicit KratzerHeatRun(KratzerMode mode, QObject *parent = nullptr);

    const KratzerMode &mode() const { return m_mode; }
    // The mirror, once the first visit started it.
    KratzerSync *sync() const { return m_sync; }
    void follow(const LocalGame &game);
    void stop();

    bool sending() const { return m_sending; }
    bool resultSent() const { return m_resultSent; }
    // Sends the finished game's result: none when the server took it, else
    // the error to show. The call outlives this object when it goes meanwhile.
    QCoro::Task<std::optional<QString>> send(LocalGame game);
    // The result was taken: the kept visits go, nothing more is kept.
    void accepted();

private:
    KratzerMode m_mode;
    KratzerSync *m_sync = nullptr;
    QList<QPair<int, int>> m_kept; // as last kept on the device
    bool m_sending = false;
    bool m_resultSent = false;
    bool m_stopped = false;
};
