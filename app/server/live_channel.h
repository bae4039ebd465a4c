#pragma once
// A receive-only web socket for pushed JSON objects. It hides dropped
// connections: after every close or error it tries again after 3 s, for as
// long as its owner keeps it open. It never reports its state and never sends.

#include "core/clock.h"

#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <functional>

class QWebSocket;

class LiveChannel : public QObject {
    Q_OBJECT
public:
    static constexpr int reconnectDelayMs = 3000;

    // Starts connecting at once.
    LiveChannel(const QUrl &url, std::function<void(const QJsonObject &)> onMessage, QObject *parent = nullptr);
    ~LiveChannel() override;

    QUrl url() const { return m_url; }
    bool isClosed() const { return m_closed; }
    // Ends the subscription for good; any further call changes nothing.
    void close();

    // Whether a reconnect waits (on the clock, so a test steps it).
    bool reconnectPending() const { return m_reconnectTimer.isActive(); }

private:
    void connectSocket();
    void schedule();
    void dropSocket();
    static void release(QWebSocket *socket);
    void deliver(const QString &text);

    QUrl m_url;
    std::function<void(const QJsonObject &)> m_onMessage;
    QWebSocket *m_socket = nullptr;
    ClockTimer m_reconnectTimer;
    bool m_closed = false;
};
