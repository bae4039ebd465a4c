#include "http_exchange.h"

#include "api.h"
#include "core/clock.h"
#include "core/memory_release.h"
#include "reply_bounds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>
#include <qcoro/qcorosignal.h>

namespace {


// One request on its way. It settles once: when the reply ends, when no head
// came within the limit, when the body did not follow within the limit
// again, or when the body grows past its bound (it is not read on). The
// coroutine waits for `settled`, never for the reply itself, so a reply
// aborted by a time-out has nobody suspended on it.
class Exchange : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Pending, Finished, TimedOut, Lost, TooLarge };

    Exchange(QNetworkReply *reply, int timeoutMs, Redirects redirects, QUrl origin)
        : m_reply(reply), m_timeoutMs(timeoutMs), m_origin(std::move(origin)) {
        m_timer.setSingleShot(true);
        connect(&m_timer, &ClockTimer::timeout, this, [this] { settle(Outcome::TimedOut); });
        if (redirects == Redirects::SameOrigin)
            connect(reply, &QNetworkReply::redirected, this, &Exchange::checkRedirect);
        connect(reply, &QNetworkReply::metaDataChanged, this, &Exchange::headArrived);
        connect(reply, &QNetworkReply::readyRead, this, &Exchange::bodyGrew);
        connect(reply, &QNetworkReply::finished, this, [this] { settle(Outcome::Finished); });
        connect(reply, &QObject::destroyed, this, [this] { settle(Outcome::Lost); });
        m_timer.start(timeoutMs);
        if (reply->isFinished()) settle(Outcome::Finished); // failed before we listened
    }

    Outcome outcome() const { return m_outcome; }
    QNetworkReply *reply() const { return m_reply; }
    // A redirect to another origin that was not followed; empty when none.
    const QUrl &refusedRedirect() const { return m_refused; }
    int refusedStatus() const { return m_refusedStatus; }

    // Called by the coroutine once it has moved on: only now may the reply be aborted.
    void release() {
        m_timer.stop();
        if (m_reply) {
            disconnect(m_reply, nullptr, this, nullptr);
            if (m_reply->isRunning()) m_reply->abort();
            m_reply->deleteLater();
        }
        deleteLater();
    }

Q_SIGNALS:
    void settled();

private:
    // Follows a redirect within the same origin; any other is not followed,
    // so nothing of the request reaches the other host.
    void checkRedirect(const QUrl &target) {
        if (!m_reply || m_outcome != Outcome::Pending) return;
        // The reply's own address may already be the new one: the request's decides.
        const QUrl to = m_origin.resolved(target);
        if (sameOrigin(m_origin, to)) {
            emit m_reply->redirectAllowed();
            return;
        }
        m_refused = to;
        m_refusedStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        settle(Outcome::Finished);
        m_reply->abort();
    }

    void headArrived() {
        if (m_headSeen || m_outcome != Outcome::Pending) return;
        m_headSeen = true;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > ReplyBounds::maxBodyBytes) {
            settle(Outcome::TooLarge);
            return;
        }
        m_timer.start(m_timeoutMs); // the body gets the same time again
    }

    // A body without a length, or one longer than it said, is stopped where it passes the bound.
    void bodyGrew() {
        if (m_reply && m_outcome == Outcome::Pending && m_reply->bytesAvailable() > ReplyBounds::maxBodyBytes)
            settle(Outcome::TooLarge);
    }

    void settle(Outcome outcome) {
        if (m_outcome != Outcome::Pending) return;
        m_outcome = outcome;
        m_timer.stop();
        // Resume the waiting coroutine from the event loop, not from inside the
        // network stack's own signal emission.
        QMetaObject::invokeMethod(this, &Exchange::settled, Qt::QueuedConnection);
    }

    QPointer<QNetworkReply> m_reply;
    ClockTimer m_timer;
    int m_timeoutMs;
    QUrl m_origin;
    bool m_headSeen = false;
    Outcome m_outcome = Outcome::Pending;
    QUrl m_refused;
    int m_refusedStatus = 0;
};

// Whether the reply ended without a complete HTTP answer (as opposed to an
// answer with an error status, whose body is still read).
bool isTransportFailure(const QNetworkReply *reply) {
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return true;
    const int e = reply->error();
    return (e > 0 && e < 200) || e == QNetworkReply::ProtocolFailure;
}

bool isValidUtf8(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

bool sameOrigin(const QUrl &a, const QUrl &b) {
    const auto defaultPort = [](const QUrl &u) { return u.scheme() == QLatin1String("https") ? 443 : 80; };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

QCoro::Task<HttpReply> httpExchange(QNetworkAccessManager *client, QNetworkRequest request, QByteArray method,
                                    std::optional<QByteArray> body, int timeoutMs, Redirects redirects) {
    // Each redirect is looked at before it is followed.
    if (redirects == Redirects::SameOrigin)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = nullptr;
    if (method == "GET")
        reply = client->get(request);
    else if (method == "DELETE")
        reply = client->deleteResource(request);
    else
        reply = client->sendCustomRequest(request, method, body.value_or(QByteArray()));

    auto *exchange = new Exchange(reply, timeoutMs, redirects, request.url());
    struct Release {
        Exchange *e;
        ~Release() { e->release(); }
    } release{exchange};
    co_await qCoro(exchange, &Exchange::settled);

    if (const QUrl &elsewhere = exchange->refusedRedirect(); !elsewhere.isEmpty())
        throw ApiException(exchange->refusedStatus(),
                           QStringLiteral("Der Server leitet die Anfrage an eine andere Adresse weiter (") +
                               elsewhere.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                                   .toString() +
                               QStringLiteral("). Aus Sicherheitsgründen wurde nichts dorthin gesendet."));
    QNetworkReply *done = exchange->reply();
    if (exchange->outcome() == Exchange::Outcome::TooLarge && done) {
        MemoryRelease::noteReply(done->bytesAvailable());
        // An error status keeps its meaning (a refused token, a stale game); its text is lost.
        const int status = done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 400) throw ApiException(status, QStringLiteral("Fehler ") + QString::number(status));
        throw ApiException(0, ReplyBounds::bodyTooLarge());
    }
    if (exchange->outcome() != Exchange::Outcome::Finished || !done || isTransportFailure(done))
        throw ApiException(0, noConnectionMessage());
    HttpReply out;
    out.status = done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = done->readAll();
    // A connection reset in the middle of the body can end the reply without
    // an error: a body shorter than its stated length is no answer.
    const QVariant length = done->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != out.body.size()) throw ApiException(0, noConnectionMessage());
    if (!isValidUtf8(out.body)) throw ApiException(0, noConnectionMessage());
    co_return out;
}

// Any JSON value, scalars included (QJsonDocument takes only objects and lists).
std::optional<QJsonValue> decodeJson(const QByteArray &body) {
    qsizetype i = 0;
    while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\n' || body[i] == '\r')) ++i;
    const bool container = i < body.size() && (body[i] == '{' || body[i] == '[');
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(container ? body : '[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    if (container) return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    const QJsonArray wrapped = doc.array();
    if (wrapped.size() != 1) return std::nullopt;
    return wrapped.first();
}

#include "http_exchange.moc"
