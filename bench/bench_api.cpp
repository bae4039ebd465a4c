// Api::get of a 100 kB JSON reply over loopback, against a bare
// QNetworkAccessManager GET of the same reply in the same run, with and
// without decoding the JSON.

#include "server/api.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

namespace {

// A roster-like list of about 100 kB.
QByteArray makeBody() {
    QJsonArray players;
    // The array is serialised to measure it only when i is a multiple of 50, since doing that for
    // each player would make the building quadratic. So the list ends on a multiple of 50 players
    // and holds at least 100000 bytes; at i = 0 the empty array is just "[]" and the loop goes on.
    for (int i = 0; i % 50 != 0 || QJsonDocument(players).toJson(QJsonDocument::Compact).size() < 100000; ++i)
        players.append(QJsonObject{{"id", i},
                                   {"firstName", QStringLiteral("Vorname%1").arg(i)},
                                   {"lastName", QStringLiteral("Nachname%1").arg(i)},
                                   {"nickname", i % 3 ? QString() : QStringLiteral("Pfeil")},
                                   {"average", 45.5 + i % 40},
                                   {"teamIds", QJsonArray{i % 7, i % 11}}});
    return QJsonDocument(players).toJson(QJsonDocument::Compact);
}

// Answers every request on a kept-alive connection with the same reply.
class TinyServer : public QObject {
public:
    explicit TinyServer(QByteArray body) : m_reply(head(body.size()) + body) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection may stand for several waiting sockets, so the queue is emptied
            // until it yields null.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // TCP may split a request anywhere, so each socket keeps its unfinished header
                    // here until a later readyRead completes it.
                    QByteArray &pending = m_pending[s];
                    pending += s->readAll();
                    qsizetype end;
                    // The blank line ends a request. Two requests arriving in one read get two
                    // replies, and the start of a third stays in the buffer.
                    while ((end = pending.indexOf("\r\n\r\n")) >= 0) { // requests carry no body here
                        pending.remove(0, end + 4);
                        s->write(m_reply);
                    }
                });
                // The socket is still emitting this signal, so its deletion has to wait for the
                // event loop.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free port, so baseUrl() is valid only after this call.
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    static QByteArray head(qsizetype size) {
        // The connection stays open after the reply, so Content-Length alone tells the client
        // where the body ends; it must equal the body's byte count.
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(size) +
               "\r\nConnection: keep-alive\r\n\r\n";
    }
    QTcpServer m_server;
    QByteArray m_reply;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

TinyServer *server() {
    // Built on the first call and shared by the benchmarks. It lives on the calling thread, so its
    // replies are sent from the same event loops that wait for them, and its work is part of the
    // measured time.
    static TinyServer s(makeBody());
    return &s;
}

// One GET, waited for; the caller reads and deletes the reply.
QNetworkReply *bareGet(QNetworkAccessManager &client, const QUrl &url) {
    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", "application/json");
    QNetworkReply *reply = client.get(request);
    QEventLoop loop;
    // finished also comes after a failed request, so the wait ends then too and the caller gets a
    // reply with an error.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply;
}

void BM_BareGet(benchmark::State &state) {
    // One client serves all iterations, so the kept-alive connection can be reused and its setup
    // is not paid on each GET.
    QNetworkAccessManager client;
    // The server never looks at the path; any URL on it gets the same reply.
    const QUrl url(server()->baseUrl() + QStringLiteral("/api/roster"));
    qint64 bytes = 0;
    for (auto _ : state) {
        QNetworkReply *reply = bareGet(client, url);
        const QByteArray body = reply->readAll();
        bytes += body.size();
        benchmark::DoNotOptimize(body.constData());
        reply->deleteLater();
    }
    state.SetBytesProcessed(bytes);
}

// The bare GET plus the JSON decoding that Api::get does on top: what is
// left between this and Api::get is the client's own overhead.
void BM_BareGetDecoded(benchmark::State &state) {
    QNetworkAccessManager client;
    const QUrl url(server()->baseUrl() + QStringLiteral("/api/roster"));
    qint64 items = 0;
    for (auto _ : state) {
        QNetworkReply *reply = bareGet(client, url);
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        // Text that does not parse gives a null document and an empty array, so a failed GET adds
        // no items.
        items += doc.array().size();
        benchmark::DoNotOptimize(doc);
        reply->deleteLater();
    }
    state.counters["items"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
}

// The caller drops the task, and the coroutine runs on without it. `out` and `loop` must therefore
// outlive the coroutine, which holds because the caller stays in exec() until quit().
QCoro::Task<> fetchRoster(Api *api, QJsonValue *out, QEventLoop *loop) {
    *out = co_await api->get(QStringLiteral("/roster"));
    loop->quit();
}

void BM_ApiGet(benchmark::State &state) {
    Api api(server()->baseUrl(), QStringLiteral("token"));
    qint64 items = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QJsonValue value;
        fetchRoster(&api, &value, &loop);
        // A quit() before exec() has no effect, so this relies on the request finishing only once
        // the loop runs.
        loop.exec();
        items += value.toArray().size();
        benchmark::DoNotOptimize(value);
    }
    state.counters["items"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_BareGet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BareGetDecoded)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_ApiGet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
