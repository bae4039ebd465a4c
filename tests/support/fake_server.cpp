/*
 * Reads HTTP requests from TCP clients, records them, looks up the scripted reply and writes it
 * back with the delay, gate or fault it carries. On a connection, control runs from readFrom
 * through route and respond to writeHead, writeBody and finish, which goes back to readFrom when
 * more bytes are waiting. The busy flag keeps that cycle to one request at a time. An accepted
 * upgrade on "/ws" leaves this path: its socket goes to the web-socket server and comes back as a
 * client in adoptSocket. Delayed steps hold the connection by QPointer, since a client may leave
 * before they run.
 */
#include "support/fake_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {

// A status not listed still gets a phrase: 418 goes out as "HTTP/1.1 418 Status".
QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// With a repeated header the first one wins. An absent header and an empty one look the same here;
// containsHeader tells them apart.
QByteArray findHeader(const FakeServer::Headers &headers, const QByteArray &name) {
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

// writeHead relies on this to let a reply's own Content-Length, even an untrue one, replace the
// computed length.
bool containsHeader(const FakeServer::Headers &headers, const QByteArray &name) {
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Ends the connection with a reset instead of an orderly close.
void resetConnection(QTcpSocket *socket) {
#ifdef Q_OS_UNIX
    // Lingering switched on with zero seconds makes the close drop unsent data and send a reset.
    // It has to be set before abort, which gives up the descriptor.
    const linger hard{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
#endif
    socket->abort();
}

} // namespace

// --- Request ---

QString FakeServer::Request::path() const { return target.section(QLatin1Char('?'), 0, 0); }

// Splits at the first question mark; a target without one gives an empty query.
QUrlQuery FakeServer::Request::query() const {
    const qsizetype q = target.indexOf(QLatin1Char('?'));
    return QUrlQuery(q < 0 ? QString() : target.mid(q + 1));
}

QByteArray FakeServer::Request::header(const QByteArray &name) const { return findHeader(headers, name); }
bool FakeServer::Request::hasHeader(const QByteArray &name) const { return containsHeader(headers, name); }

// A bare value such as 5 also comes out Undefined, since only objects and arrays are passed on.
QJsonValue FakeServer::Request::json() const {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) return doc.object();
    if (doc.isArray()) return doc.array();
    return QJsonValue(QJsonValue::Undefined);
}

// --- Reply ---

FakeServer::Reply &FakeServer::Reply::inPieces(int count, int delayMs) {
    // A count of zero or less means one piece, and writeBody then sends the body whole.
    pieces = qMax(1, count);
    pieceDelayMs = delayMs;
    return *this;
}

FakeServer::Reply &FakeServer::Reply::withoutLength() {
    noLength = true;
    return *this;
}

FakeServer::Reply FakeServer::Reply::json(const QJsonValue &value, int status) {
    Reply r;
    r.status = status;
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // A plain value is encoded inside an array and the two brackets are cut off: true becomes
        // [true], then true.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        r.body = wrapped.mid(1, wrapped.size() - 2);
    }
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

FakeServer::Reply FakeServer::Reply::raw(int status, const QByteArray &body, const QByteArray &contentType) {
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return r;
}

// The client need not wait for a close: writeHead still announces a Content-Length of 0.
FakeServer::Reply FakeServer::Reply::empty(int status) {
    Reply r;
    r.status = status;
    return r;
}

FakeServer::Reply FakeServer::Reply::error(int status, const QString &message) {
    return json(QJsonObject{{QStringLiteral("error"), message}}, status);
}

FakeServer::Reply FakeServer::Reply::failing(Fault fault, const QByteArray &body) {
    // The padding gives the body 424 bytes, so ResetMidBody sends 212 of them after a head that
    // promised all 424.
    Reply r = json(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("padding"), QString(400, QLatin1Char('x'))}});
    r.fault = fault;
    if (fault == Fault::Garbage) r.body = body;
    return r;
}

// Appends without replacing: a second Content-Type on a json reply goes out as a second line.
FakeServer::Reply &FakeServer::Reply::header(const QByteArray &name, const QByteArray &value) {
    headers.append(qMakePair(name, value));
    return *this;
}

FakeServer::Reply &FakeServer::Reply::delayHead(int ms) {
    headDelayMs = ms;
    return *this;
}

FakeServer::Reply &FakeServer::Reply::delayBody(int ms) {
    bodyDelayMs = ms;
    return *this;
}

FakeServer::Reply &FakeServer::Reply::heldBy(const QString &gateName) {
    gate = gateName;
    return *this;
}

// --- the server ---

// One client connection; it answers one request at a time, in order.
class FakeServer::Connection : public QObject {
public:
    // The socket is the parent, so deleting it deletes this object, clears the QPointers to it and
    // cancels the timers that use it as context.
    explicit Connection(QTcpSocket *s) : QObject(s), socket(s) {}
    QTcpSocket *socket;
    // Set by respond and cleared by finish. Replies that never reach finish, such as NoHead and
    // NoBody, leave it set, and later requests on the connection stay unread.
    bool busy = false;
    // Set anew for each request from its Connection header; writeHead also sets it for a reply
    // without a length.
    bool closeAfter = false;
};

FakeServer::FakeServer(quint16 port, QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this)),
      m_wsServer(new QWebSocketServer(QStringLiteral("fake league server"), QWebSocketServer::NonSecureMode, this)) {
    connect(m_server, &QTcpServer::newConnection, this, &FakeServer::accept);
    connect(m_wsServer, &QWebSocketServer::newConnection, this, &FakeServer::adoptSocket);
    if (!m_server->listen(QHostAddress::LocalHost, port)) qFatal("fake server: cannot listen on 127.0.0.1");
}

FakeServer::~FakeServer() {
    m_server->close();
    // The sockets the web-socket server handed over are ours to delete.
    const QList<QWebSocket *> sockets = m_sockets;
    m_sockets.clear();
    for (QWebSocket *ws : sockets) {
        // Comes before abort, whose disconnected signal would otherwise run the handler from
        // adoptSocket on a socket that is deleted right here.
        disconnect(ws, nullptr, this, nullptr);
        ws->abort();
        delete ws;
    }
}

quint16 FakeServer::port() const { return m_server->serverPort(); }
QString FakeServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

quint16 FakeServer::unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close, because a closed server reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void FakeServer::on(const QByteArray &method, const QString &path, const Reply &reply) {
    on(method, path, [reply](const Request &) { return reply; });
}

// Compares with the path as sent, still percent-encoded: a space has to be registered as %20.
void FakeServer::on(const QByteArray &method, const QString &path, Handler handler) {
    m_routes.append({method, [path](const QString &p) { return p == path; }, std::move(handler)});
}

void FakeServer::onPrefix(const QByteArray &method, const QString &prefix, Handler handler) {
    m_routes.append({method, [prefix](const QString &p) { return p.startsWith(prefix); }, std::move(handler)});
}

void FakeServer::onMatch(const QByteArray &method, const QRegularExpression &pattern, Handler handler) {
    // Anchoring makes the pattern cover the whole path: "/api/\d+" takes "/api/12" but not
    // "/api/12/x". The options are handed on separately because the pattern text does not carry
    // them.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern.pattern()), pattern.patternOptions());
    m_routes.append({method, [whole](const QString &p) { return whole.match(p).hasMatch(); }, std::move(handler)});
}

void FakeServer::clearRoutes() { m_routes.clear(); }

// These are ordinary routes, so a later call to on replaces the answer of a single endpoint.
void FakeServer::serveAuth(const QJsonObject &user, const QString &token) {
    on("GET", QStringLiteral("/api/health"),
       Reply::json(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("version"), QStringLiteral("1.4.2")}}));
    on("POST", QStringLiteral("/api/auth/login"), Reply::json(QJsonObject{{QStringLiteral("token"), token}}));
    on("GET", QStringLiteral("/api/auth/me"), Reply::json(user));
    on("POST", QStringLiteral("/api/auth/renew"), [this](const Request &) {
        return Reply::json(QJsonObject{{QStringLiteral("token"), QStringLiteral("renewed-%1").arg(++m_renewals)}});
    });
}

void FakeServer::openGate(const QString &gate) {
    // Opened before the held replies go out: finishing one can start the next buffered request on
    // its connection, which may wait on the same gate.
    m_openGates.insert(gate);
    // Taking the list out of the hash means a second opening sends nothing twice.
    const QList<std::function<void()>> held = m_held.take(gate);
    for (const auto &send : held) send();
}

void FakeServer::closeGate(const QString &gate) { m_openGates.remove(gate); }

QList<FakeServer::Request> FakeServer::requestsTo(const QByteArray &method, const QString &path) const {
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.method == method && r.path() == path) out.append(r);
    return out;
}

FakeServer::Reply FakeServer::route(const Request &request) const {
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it)
        if (it->method == request.method && it->matches(request.path())) return it->handler(request);
    return Reply::error(404, QStringLiteral("Nicht gefunden"));
}

void FakeServer::accept() {
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Head and body go out as separate writes: without this, each reply
        // waits for the client's delayed acknowledgement (about 40 ms).
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *c = new Connection(socket);
        connect(socket, &QTcpSocket::readyRead, c, [this, c] { readFrom(c); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FakeServer::readFrom(Connection *c) {
    // Bytes that arrive during a reply stay in the socket until finish looks for them.
    if (c->busy) return;
    QTcpSocket *socket = c->socket;
    // Peek only: a web-socket handshake must stay in the socket for the upgrade.
    const QByteArray data = socket->peek(socket->bytesAvailable());
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) return;

    Request request;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed removes. A
    // malformed start line gives empty strings through value.
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.target = QString::fromLatin1(start.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.headers.append(qMakePair(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()));
    }
    // A missing Content-Length converts to 0, so the request counts as having no body.
    const qsizetype length = request.header("Content-Length").toLongLong();
    // With headEnd at 100 and a length of 20, 124 bytes must be there. Nothing has been consumed,
    // so the next readyRead parses again from the start.
    if (data.size() < headEnd + 4 + length) return; // the rest of the body is still on its way

    if (request.header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0 && request.path() == QLatin1String("/ws")) {
        m_requests.append(request);
        ++m_handshakes;
        emit requestArrived();
        if (!m_acceptSockets) {
            // A refused upgrade is consumed and answered like a plain request, and finish then
            // closes the connection.
            socket->read(headEnd + 4 + length);
            c->closeAfter = true;
            respond(c, Reply::error(503, QStringLiteral("Keine Live-Verbindung")));
            return;
        }
        // Both links go before the handover: readFrom must not touch bytes meant for the
        // web-socket server, and the socket must no longer delete itself on disconnecting.
        disconnect(socket, nullptr, c, nullptr);
        disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // This runs inside a handler that belongs to c, so nothing below may use c.
        delete c;
        m_wsServer->handleConnection(socket);
        return;
    }

    // Takes exactly this request; bytes of a following one stay in the socket.
    socket->read(headEnd + 4 + length);
    request.body = data.mid(headEnd + 4, length);
    c->closeAfter = request.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
    m_requests.append(request);
    // Emitted before the lookup, so a directly connected slot can still set the route that answers
    // this request.
    emit requestArrived();
    respond(c, route(request));
}

// The stages run in a fixed order: gate, head delay, fault, head, body delay, body. The reply is a
// copy because delayed stages outlive the caller's.
void FakeServer::respond(Connection *c, Reply reply) {
    c->busy = true;
    if (!reply.gate.isEmpty() && !m_openGates.contains(reply.gate)) {
        const QPointer<Connection> later(c);
        const QString gate = reply.gate;
        // Cleared before the capture, so the resumed reply passes the gate check instead of being
        // held again.
        reply.gate.clear();
        m_held[gate].append([this, later, reply] {
            if (later) respond(later, reply);
        });
        return;
    }
    const QPointer<Connection> conn(c);
    auto afterHeadDelay = [this, conn, reply] {
        if (!conn) return;
        switch (reply.fault) {
        case Reply::Fault::NoHead:
            return; // stays busy: the client waits for ever
        case Reply::Fault::Close:
            conn->socket->disconnectFromHost();
            return;
        case Reply::Fault::Garbage:
            conn->socket->write(reply.body);
            conn->socket->disconnectFromHost();
            return;
        default:
            break;
        }
        writeHead(conn, reply);
        // The connection stays busy and open, with the promised body missing.
        if (reply.fault == Reply::Fault::NoBody) return;
        if (reply.bodyDelayMs > 0)
            QTimer::singleShot(reply.bodyDelayMs, conn, [this, conn, reply] { writeBody(conn, reply); });
        else
            writeBody(conn, reply);
    };
    if (reply.headDelayMs > 0)
        QTimer::singleShot(reply.headDelayMs, c, afterHeadDelay);
    else
        afterHeadDelay();
}

void FakeServer::writeHead(Connection *c, const Reply &reply) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    for (const auto &h : reply.headers) head += h.first + ": " + h.second + "\r\n";
    // Has to be settled before the Connection line below is chosen, which tells the client that
    // the close ends the body.
    if (reply.noLength) c->closeAfter = true;
    else if (!containsHeader(reply.headers, "Content-Length")) head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += c->closeAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    c->socket->write(head);
    // Pushes the head out now, so that a body delay falls between two separate arrivals at the
    // client.
    c->socket->flush();
}

void FakeServer::writeBody(Connection *c, const Reply &reply) {
    if (reply.fault == Reply::Fault::ResetMidBody) {
        c->socket->write(reply.body.left(reply.body.size() / 2));
        c->socket->flush();
        // Give the first half time to arrive before the reset.
        const QPointer<QTcpSocket> socket(c->socket);
        QTimer::singleShot(20, c, [socket] {
            if (socket) resetConnection(socket);
        });
        return;
    }
    if (reply.pieces > 1) {
        writePiece(c, reply, 0);
        return;
    }
    c->socket->write(reply.body);
    finish(c);
}

void FakeServer::writePiece(Connection *c, const Reply &reply, int index) {
    // Rounds up so that no byte is left over: 10 bytes in 3 pieces go as 4, 4 and 2. With more
    // pieces than bytes the last ones are empty but still take their delay.
    const qsizetype size = (reply.body.size() + reply.pieces - 1) / reply.pieces;
    c->socket->write(reply.body.mid(index * size, size));
    c->socket->flush();
    if (index + 1 >= reply.pieces) {
        finish(c);
        return;
    }
    const QPointer<Connection> conn(c);
    // The reply is captured by value, since the reference is gone when the timer fires.
    QTimer::singleShot(reply.pieceDelayMs, c, [this, conn, reply, index] {
        if (conn) writePiece(conn, reply, index + 1);
    });
}

void FakeServer::finish(Connection *c) {
    // Cleared first, or readFrom would return at once.
    c->busy = false;
    if (c->closeAfter) {
        c->socket->disconnectFromHost();
        return;
    }
    // Bytes that came in during the reply bring no new readyRead, so a request already waiting has
    // to be picked up here.
    if (c->socket->bytesAvailable() > 0) readFrom(c);
}

void FakeServer::adoptSocket() {
    while (QWebSocket *ws = m_wsServer->nextPendingConnection()) {
        m_sockets.append(ws);
        connect(ws, &QWebSocket::disconnected, this, [this, ws] {
            // Removed before the signal, so socketCount is already right for its receivers.
            // Deletion is deferred because the socket is still emitting.
            m_sockets.removeAll(ws);
            ws->deleteLater();
            emit socketDisconnected();
        });
        emit socketConnected();
    }
}

QList<QUrl> FakeServer::socketUrls() const {
    QList<QUrl> urls;
    for (QWebSocket *ws : m_sockets) urls.append(ws->requestUrl());
    return urls;
}

void FakeServer::push(const QString &text) {
    for (QWebSocket *ws : std::as_const(m_sockets)) ws->sendTextMessage(text);
}

void FakeServer::push(const QString &text, const QString &key, const QString &value) {
    for (QWebSocket *ws : std::as_const(m_sockets))
        if (QUrlQuery(ws->requestUrl()).queryItemValue(key) == value) ws->sendTextMessage(text);
}

void FakeServer::pushBinary(const QByteArray &data) {
    for (QWebSocket *ws : std::as_const(m_sockets)) ws->sendBinaryMessage(data);
}

void FakeServer::closeSockets() {
    // Loops over a copy, because a disconnect removes its socket from m_sockets.
    const QList<QWebSocket *> sockets = m_sockets;
    for (QWebSocket *ws : sockets) ws->close();
}

void FakeServer::dropSockets() {
    // A copy here as well: abort can report the disconnect during the call and shrink the list in
    // mid-loop.
    const QList<QWebSocket *> sockets = m_sockets;
    for (QWebSocket *ws : sockets) ws->abort();
}
