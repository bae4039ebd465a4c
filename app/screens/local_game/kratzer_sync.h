#pragma once
// The background mirror of a Kratzer heat's visit list on the server.

#include "kratzer_mode.h"

#include <QJsonArray>
#include <QObject>
#include <QTimer>
#include <optional>

// Mirrors a heat's visit list to the server in the background: one send at a
// time, always the newest list, a failed send retried after a pause.
class KratzerSync : public QObject {
    Q_OBJECT
public:
    explicit KratzerSync(KratzerMode::VisitsCall send, int retryMs = 5000, QObject *parent = nullptr);

    void update(const QJsonArray &list);
    void stop();

    const std::optional<QJsonArray> &lastSent() const { return m_lastSent; }
    const std::optional<QJsonArray> &pending() const { return m_pending; }
    bool inFlight() const { return m_inFlight; }
    bool stopped() const { return m_stopped; }
    bool retryArmed() const { return m_retryTimer.isActive(); }

private:
    void pump();
    QCoro::Task<> sendOne(QJsonArray list);

    KratzerMode::VisitsCall m_send;
    std::optional<QJsonArray> m_lastSent;
    std::optional<QJsonArray> m_pending;
    bool m_inFlight = false;
    bool m_stopped = false;
    QTimer m_retryTimer;
};
