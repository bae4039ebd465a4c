#include "live_channel.h"

#include <QJsonDocument>
#include <QPointer>
#include <QWebSocket>

LiveChannel::LiveChannel(const QUrl &url, std::function<void(const QJsonObject &)> onMessage, QObject *parent)
    : QObject(parent), m_url(url), m_onMessage(std::move(onMessage)) {
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &ClockTimer::timeout, this, &LiveChannel::connectSocket);
    connectSocket();
}

LiveChannel::~LiveChannel() { close(); }

void LiveChannel::connectSocket() {
    if (m_closed) return;
    dropSocket();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &LiveChannel::deliver);
    // An error is usually followed by the end of the stream; `schedule` keeps
    // only one reconnect pending either way.
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &LiveChannel::schedule);
    connect(m_socket, &QWebSocket::disconnected, this, &LiveChannel::schedule);
    m_socket->open(m_url);
}

void LiveChannel::schedule() {
    if (m_closed) return;
    m_reconnectTimer.start(reconnectDelayMs);
}

void LiveChannel::dropSocket() {
    if (!m_socket) return;
    disconnect(m_socket, nullptr, this, nullptr);
    m_socket->abort();
    release(m_socket);
    m_socket = nullptr;
}

void LiveChannel::release(QWebSocket *socket) {
    // Never deleted at once: we may be inside one of its own signals.
    socket->setParent(nullptr);
    socket->deleteLater();
}

void LiveChannel::deliver(const QString &text) {
    if (m_closed) return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return;
    // One failing handler must not end the channel. The owner may drop the
    // channel from inside the handler, so nothing of it is touched afterwards.
    const auto handler = m_onMessage;
    try {
        handler(doc.object());
    } catch (...) {
    }
}

void LiveChannel::close() {
    if (m_closed) return;
    m_closed = true;
    m_reconnectTimer.stop();
    if (!m_socket) return;
    disconnect(m_socket, nullptr, this, nullptr);
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->close();
    else
        m_socket->abort();
    release(m_socket);
    m_socket = nullptr;
}
