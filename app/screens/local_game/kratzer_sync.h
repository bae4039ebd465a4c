#pragma once
// The background mirror of a Kratzer heat's visit list on the server.

#include "kratzer_mode.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QTimer>
#include <optional>

// The heat's visit list as this device last mirrored it, kept in the
// preferences: the heat JSON carries no visits, so a scorer reopened on the
// heat resumes from it instead of sending a shorter list over the server's.
// Pairs of (darts, score), in order; empty when none is kept or it is unreadable.
QList<QPair<int, int>> keptHeatVisits(int heatId);
void keepHeatVisits(int heatId, const OrderedJson &list);
void forgetHeatVisits(int heatId);

// Mirrors a heat's visit list to the server in the background: one send at a
// time, always the newest list, a failed send retried after a pause.
class KratzerSync : public QObject {
    Q_OBJECT
public:
    explicit KratzerSync(KratzerMode::VisitsCall send, int retryMs = 5000, QObject *parent = nullptr);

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
    QTimer m_retryTimer;
};
