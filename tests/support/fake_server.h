#pragma once
// A fake league server for tests: a real HTTP/1.1 server on 127.0.0.1 at an
// ephemeral port, with a web-socket endpoint "/ws", in the test process.
// Each test sets routes and replies (status, headers, raw body), delays of the
// head and of the body, stalls, resets and garbage, pushes to web-socket
// clients, and reads back every request that arrived.

#include <QJsonValue>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

class FakeServer : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Request {
        QByteArray method;
        QString target; // path with query, as sent (percent-encoded)
        Headers headers;
        QByteArray body;

        QString path() const;     // without the query
        QUrlQuery query() const;
        QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
        bool hasHeader(const QByteArray &name) const;
        QJsonValue json() const; // the decoded body; Undefined when empty or no JSON
    };

    struct Reply {
        enum class Fault {
            None,
            NoHead,       // never answers
            NoBody,       // sends the head, then nothing
            ResetMidBody, // sends the head and half the body, then resets the connection
            Garbage,      // sends the body as it is, no HTTP, and closes
            Close,        // closes the connection without a word
        };

        int status = 200;
        Headers headers;
        QByteArray body;
        int headDelayMs = 0;
        int bodyDelayMs = 0; // between the head and the body
        QString gate;        // held until openGate(gate)
        Fault fault = Fault::None;
        int pieces = 1;        // the body goes out in this many parts
        int pieceDelayMs = 0;  // between two parts
        bool noLength = false; // no Content-Length: the body ends when the connection closes

        static Reply json(const QJsonValue &value, int status = 200);
        static Reply raw(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
        static Reply empty(int status = 200);
        static Reply error(int status, const QString &message); // {"error": message}
        static Reply failing(Fault fault, const QByteArray &body = "\x16\x03\x01 no http here\r\n\r\n");

        Reply &header(const QByteArray &name, const QByteArray &value);
        Reply &delayHead(int ms);
        Reply &delayBody(int ms);
        Reply &heldBy(const QString &gateName);
        Reply &inPieces(int count, int delayMs);
        Reply &withoutLength();
    };

    using Handler = std::function<Reply(const Request &)>;

    // Port 0 picks a free one; a given port brings a server back where it was.
    explicit FakeServer(quint16 port = 0, QObject *parent = nullptr);
    ~FakeServer() override;

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // Routes by method and path (without the query). The route set last wins
    // when several match. Anything unrouted is answered 404 {"error": "Nicht gefunden"}.
    void on(const QByteArray &method, const QString &path, const Reply &reply);
    void on(const QByteArray &method, const QString &path, Handler handler);
    void onPrefix(const QByteArray &method, const QString &prefix, Handler handler);
    void onMatch(const QByteArray &method, const QRegularExpression &pattern, Handler handler); // whole path
    void clearRoutes();

    // The usual league endpoints: "/api/health" ok, "/api/auth/login" with
    // `token`, "/api/auth/me" with `user`, "/api/auth/renew" with "renewed-" + a counter.
    void serveAuth(const QJsonObject &user, const QString &token = QStringLiteral("token-1"));

    void openGate(const QString &gate);  // sends every reply held by it; later ones pass
    void closeGate(const QString &gate); // later replies are held again

    // Every request that arrived, web-socket handshakes included, in order.
    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QByteArray &method, const QString &path) const;
    int count(const QByteArray &method, const QString &path) const { return int(requestsTo(method, path).size()); }
    void clearRequests() { m_requests.clear(); }

    // Web-socket clients on "/ws".
    int socketCount() const { return int(m_sockets.size()); }
    QList<QUrl> socketUrls() const;
    int handshakeCount() const { return m_handshakes; }
    // Pushes to every client, or to those whose query has `key` = `value`.
    void push(const QString &text);
    void push(const QString &text, const QString &key, const QString &value);
    void pushBinary(const QByteArray &data);
    void closeSockets(); // closing handshake from the server
    void dropSockets();  // the connections just end
    // Whether "/ws" accepts upgrades; refused ones get 503.
    void setAcceptSockets(bool accept) { m_acceptSockets = accept; }

    // A port on 127.0.0.1 on which nothing listens.
    static quint16 unusedPort();

Q_SIGNALS:
    void requestArrived();
    void socketConnected();
    void socketDisconnected();

private:
    struct Route {
        QByteArray method;
        std::function<bool(const QString &)> matches;
        Handler handler;
    };
    class Connection;

    void accept();
    void readFrom(Connection *c);
    void respond(Connection *c, Reply reply);
    void writeHead(Connection *c, const Reply &reply);
    void writeBody(Connection *c, const Reply &reply);
    void writePiece(Connection *c, const Reply &reply, int index);
    void finish(Connection *c);
    void adoptSocket();
    Reply route(const Request &request) const;

    QTcpServer *m_server;
    QWebSocketServer *m_wsServer;
    QList<Route> m_routes;
    QList<Request> m_requests;
    QList<QWebSocket *> m_sockets;
    QHash<QString, QList<std::function<void()>>> m_held; // by gate
    QSet<QString> m_openGates;
    bool m_acceptSockets = true;
    int m_handshakes = 0;
    int m_renewals = 0;
};
