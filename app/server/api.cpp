#include "api.h"

#include "http_exchange.h"

#include "core/memory_release.h"
#include "live_channel.h"
#include "reply_bounds.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrl>
#include <cmath>
#include <limits>
#include <memory>
#include <qcoro/qcorofuture.h>

namespace {

const QString kNoLeagueServer = QStringLiteral("Unter dieser Adresse ist kein Quillon-Server erreichbar.");

bool isNone(const QJsonValue &v) { return jsonNone(v); }

constexpr qsizetype kReadableLength = 300;

// A body this long (a big league's round or table) is decoded on a worker
// thread: read on the UI thread it would hold a tap for a frame or more.
constexpr qsizetype kDecodeAsideFrom = 64 * 1024;

// A body as JSON and, for a reply that is no error, whether it keeps within
// the bounds of what the app takes.
struct Decoded {
    std::optional<QJsonValue> value;
    std::optional<QString> excess;
};

Decoded decodeReply(const QByteArray &bytes, bool bounded) {
    Decoded out{decodeJson(bytes), std::nullopt};
    if (bounded && out.value) out.excess = ReplyBounds::exceeded(*out.value);
    return out;
}

QCoro::Task<Decoded> decodeAside(QByteArray bytes, bool bounded) {
    auto promise = std::make_shared<QPromise<Decoded>>();
    QFuture<Decoded> decoded = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, bytes = std::move(bytes), bounded]() {
        promise->addResult(decodeReply(bytes, bounded));
        promise->finish();
    });
    co_return co_await decoded;
}

ApiException errorFor(int status, const QJsonValue &reply) {
    QString message = QStringLiteral("Fehler ") + QString::number(status);
    if (reply.isObject()) {
        const QJsonObject o = reply.toObject();
        if (const QJsonValue error = o.value(QLatin1String("error")); jsonHasText(error)) message = jsonText(error);
        const QJsonArray details = o.value(QLatin1String("details")).toArray();
        if (!details.isEmpty() && details.first().isObject()) {
            const QJsonObject first = details.first().toObject();
            const QJsonValue detail = first.value(QLatin1String("message"));
            if (jsonHasText(detail)) {
                message += QStringLiteral(": ") + jsonText(first.value(QLatin1String("path"))) + QLatin1Char(' ') +
                           jsonText(detail).trimmed();
            }
        }
    }
    // Line breaks of a server's text would only stretch a toast.
    for (QChar &c : message)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    return ApiException(status, message);
}

bool isDottedIpv4(const QString &host) {
    static const QRegularExpression re(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$"));
    return re.match(host).hasMatch();
}

bool isLocalName(const QString &typedHost) {
    const QString host = typedHost.toLower();
    return host == QLatin1String(Api::loopbackHost) || !host.contains(QLatin1Char('.')) || isDottedIpv4(host) ||
           host.endsWith(QLatin1String(Api::mdnsSuffix)) || host.endsWith(QLatin1String(Api::homeRouterSuffix));
}

QByteArray encodeBody(const OrderedJson &body) { return body.toJson(); }
QByteArray encodeBody(const QJsonValue &body) { return OrderedJson::fromJsonValue(body).toJson(); }

} // namespace

QString readableMessage(const QString &message) {
    if (message.size() <= kReadableLength) return message;
    qsizetype cut = kReadableLength;
    if (message.at(cut - 1).isHighSurrogate()) --cut; // never half a character
    // Back to the last blank, unless that throws most of the text away.
    const qsizetype blank = message.lastIndexOf(QLatin1Char(' '), cut);
    if (blank > kReadableLength * 3 / 4) cut = blank;
    return message.left(cut).trimmed() + QStringLiteral(" …");
}

// --- JsonObjectList ---

QJsonObject JsonObjectList::at(qsizetype i) const {
    const QJsonValue item = m_items.at(i);
    if (!item.isObject()) throw ApiTypeError(QStringLiteral("Eintrag %1 der Liste ist kein Objekt").arg(i));
    return item.toObject();
}

QList<QJsonObject> JsonObjectList::objects() const {
    QList<QJsonObject> out;
    out.reserve(size());
    for (const QJsonObject &o : *this) out.append(o);
    return out;
}

// --- Api ---

Api::Api(const QString &baseUrl, std::optional<QString> token, QObject *parent)
    : QObject(parent), m_baseUrl(baseUrl), m_token(std::move(token)), m_client(new QNetworkAccessManager(this)) {}

Api::~Api() = default;

QString Api::normalize(const QString &typed) {
    QString text = typed.trimmed();
    if (text.isEmpty()) return text;
    // A scheme is a scheme in any letter case; it is written in lower case.
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")})
        if (text.startsWith(scheme, Qt::CaseInsensitive)) text.replace(0, scheme.size(), scheme);
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://"))) {
        const QString beforePath = text.section(QLatin1Char('/'), 0, 0);
        const QString host = beforePath.section(QLatin1Char(':'), 0, 0);
        const bool http = beforePath.contains(QLatin1Char(':')) /* a port was typed */ || isLocalName(host);
        text.prepend(http ? QLatin1String("http://") : QLatin1String("https://"));
    }
    while (text.endsWith(QLatin1Char('/'))) text.chop(1);

    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw ApiFormatError(QStringLiteral("Ungültige Serveradresse: ") + text);
    if (url.scheme() == QLatin1String("http") && url.port() == -1) {
        // The port belongs behind the host, also when a path was typed.
        const qsizetype authority = text.indexOf(QLatin1String("://")) + 3;
        qsizetype end = text.size();
        for (QChar c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')})
            if (const qsizetype at = text.indexOf(c, authority); at >= 0 && at < end) end = at;
        text.insert(end, QLatin1Char(':') + QString::number(defaultLocalPort));
    }
    return text;
}

QString Api::encodeSegment(const QString &value) {
    QByteArray encoded = QUrl::toPercentEncoding(value);
    // The URL layer resolves "." and ".." away even when percent-encoded, so
    // such a value would climb the path: escape it once more, it then names nothing.
    if (encoded == "." || encoded == "..") encoded.replace(".", "%252E");
    return QString::fromLatin1(encoded);
}

QString Api::pathOf(const QStringList &segments, const QList<std::pair<QString, QString>> &query) {
    QString path;
    for (const QString &s : segments) path += QLatin1Char('/') + encodeSegment(s);
    for (qsizetype i = 0; i < query.size(); ++i)
        path += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + QString::fromLatin1(QUrl::toPercentEncoding(query[i].first)) +
                QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(query[i].second));
    return path;
}

QCoro::Task<QJsonValue> Api::send(QByteArray method, QString path, std::optional<QByteArray> body, int timeoutMs) {
    QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/api") + path));
    request.setRawHeader("Content-Type", "application/json");
    if (m_token) request.setRawHeader("Authorization", "Bearer " + m_token->toUtf8());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    // From here on `this` may go away (logout): only locals are used.
    const QPointer<Api> self(this);
    const std::optional<QString> sentToken = m_token;
    // The token and a login's password go to this server only, never to a host it redirects to.
    const HttpReply reply =
        co_await httpExchange(m_client, request, std::move(method), std::move(body), timeoutMs, Redirects::SameOrigin);
    const int status = reply.status;
    // A refusal of a token that a renewal has replaced meanwhile says nothing of the new one.
    if (status == 401 && sentToken && self && self->m_token == sentToken) emit self->tokenRefused(path);
    const QByteArray &bytes = reply.body;
    MemoryRelease::noteReply(bytes.size());

    QJsonValue value(QJsonValue::Undefined);
    if (!bytes.isEmpty()) {
        // (An await inside a conditional expression is miscompiled by GCC 12: a statement of its own.)
        // An error's body is only read for its message, which is cut for reading anyway.
        Decoded decoded;
        if (bytes.size() >= kDecodeAsideFrom)
            decoded = co_await decodeAside(bytes, status < 400);
        else
            decoded = decodeReply(bytes, status < 400);
        if (!decoded.value) {
            // A proxy's error page is still a failed call the user must hear of.
            if (status >= 400) throw ApiException(status, QStringLiteral("Fehler ") + QString::number(status));
            throw ApiFormatError(QStringLiteral("Antwort des Servers ist kein JSON"));
        }
        if (decoded.excess) throw ApiException(0, *decoded.excess);
        value = std::move(*decoded.value);
    }
    if (status >= 400) throw errorFor(status, value);
    co_return value;
}

QCoro::Task<QJsonValue> Api::get(QString path) { co_return co_await send("GET", std::move(path), std::nullopt, defaultTimeoutMs); }

QCoro::Task<QJsonObject> Api::obj(QString path) {
    const QJsonValue reply = co_await get(std::move(path));
    if (!reply.isObject()) throw ApiTypeError(QStringLiteral("Antwort des Servers ist kein Objekt"));
    co_return reply.toObject();
}

QCoro::Task<JsonObjectList> Api::list(QString path) {
    const QJsonValue reply = co_await get(std::move(path));
    if (!reply.isArray()) throw ApiTypeError(QStringLiteral("Antwort des Servers ist keine Liste"));
    co_return JsonObjectList(reply.toArray());
}

QCoro::Task<QJsonValue> Api::post(QString path, OrderedJson body, std::optional<int> timeoutMs) {
    co_return co_await send("POST", std::move(path), encodeBody(body), timeoutMs.value_or(defaultTimeoutMs));
}

QCoro::Task<QJsonValue> Api::post(QString path, QJsonValue body, std::optional<int> timeoutMs) {
    co_return co_await send("POST", std::move(path), encodeBody(body), timeoutMs.value_or(defaultTimeoutMs));
}

QCoro::Task<QJsonValue> Api::put(QString path, OrderedJson body) {
    co_return co_await send("PUT", std::move(path), encodeBody(body), defaultTimeoutMs);
}

QCoro::Task<QJsonValue> Api::put(QString path, QJsonValue body) {
    co_return co_await send("PUT", std::move(path), encodeBody(body), defaultTimeoutMs);
}

QCoro::Task<QJsonValue> Api::patch(QString path, OrderedJson body) {
    co_return co_await send("PATCH", std::move(path), encodeBody(body), defaultTimeoutMs);
}

QCoro::Task<QJsonValue> Api::patch(QString path, QJsonValue body) {
    co_return co_await send("PATCH", std::move(path), encodeBody(body), defaultTimeoutMs);
}

QCoro::Task<QJsonValue> Api::del(QString path) { co_return co_await send("DELETE", std::move(path), std::nullopt, defaultTimeoutMs); }

QCoro::Task<QString> Api::health() {
    QJsonValue reply;
    try {
        reply = co_await send("GET", QStringLiteral("/health"), std::nullopt, healthTimeoutMs);
    } catch (const ApiFormatError &) {
        // Some other web server (or a captive portal) answers here.
        throw ApiException(0, kNoLeagueServer);
    }
    const QJsonObject o = reply.toObject();
    if (!reply.isObject() || o.value(QLatin1String("ok")) != QJsonValue(true)) throw ApiException(0, kNoLeagueServer);
    const QJsonValue version = o.value(QLatin1String("version"));
    co_return jsonText(version, QStringLiteral("?"));
}

std::unique_ptr<LiveChannel> Api::live(const QString &kind, qint64 id, std::function<void(const QJsonObject &)> onMessage) const {
    QString base = m_baseUrl;
    if (base.startsWith(QLatin1String("http"))) base.replace(0, 4, QStringLiteral("ws"));
    const QUrl url(base + QStringLiteral("/ws?") + QString::fromLatin1(QUrl::toPercentEncoding(kind)) + QLatin1Char('=') +
                   QString::number(id));
    return std::make_unique<LiveChannel>(url, std::move(onMessage));
}

// --- JSON helpers ---

int truncatedInt(const QJsonValue &value) {
    if (const auto n = jsonInt(value)) return *n;
    throw ApiTypeError(QStringLiteral("Zahl erwartet, erhalten: ") + jsonLiteral(value));
}

QString noConnectionMessage() { return QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen."); }

QString notLoggedInMessage() { return QStringLiteral("Nicht angemeldet."); }

void requireApi(const Api *api, const QString &message) {
    if (!api) throw ApiException(0, message);
}

QCoro::Task<QList<QJsonObject>> fetchObjects(QPointer<Api> api, QString path) {
    requireApi(api);
    const JsonObjectList list = co_await api->list(std::move(path));
    co_return list.objects();
}

QList<int> intList(const QJsonValue &value) {
    QList<int> out;
    if (isNone(value)) return out;
    if (!value.isArray()) throw ApiTypeError(QStringLiteral("Liste erwartet, erhalten: ") + jsonLiteral(value));
    const QJsonArray items = value.toArray();
    out.reserve(items.size());
    for (const QJsonValue &item : items) out.append(truncatedInt(item));
    return out;
}

namespace {

const QString kNoPlayer = QStringLiteral("–");

QString memberText(const QJsonObject &o, QLatin1String key) { return jsonText(o.value(key)); }

} // namespace

// A player that is no object is read as none, like a null one.
QString playerName(const QJsonValue &player) {
    if (!player.isObject()) return kNoPlayer;
    const QJsonObject p = player.toObject();
    QString name = memberText(p, QLatin1String("firstName")) + QLatin1Char(' ') + memberText(p, QLatin1String("lastName"));
    if (const QString nick = memberText(p, QLatin1String("nickname")); !nick.isEmpty())
        name += QStringLiteral(" „") + nick + QStringLiteral("“");
    return name;
}

QString shortName(const QJsonValue &player) {
    if (!player.isObject()) return kNoPlayer;
    const QJsonObject p = player.toObject();
    QString name = memberText(p, QLatin1String("firstName")) + QLatin1Char(' ');
    const QString last = memberText(p, QLatin1String("lastName"));
    if (!last.isEmpty()) name += last.left(last.front().isHighSurrogate() && last.size() > 1 ? 2 : 1) + QLatin1Char('.');
    return name;
}

QString formatDate(const QJsonValue &value) {
    static const char *const weekdays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const QString open = QStringLiteral("Termin offen");
    if (!value.isString()) return open;
    QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!at.isValid()) return open;
    at = at.toLocalTime(); // a time without zone is local already and stays as it is
    const QDate d = at.date();
    const QTime t = at.time();
    return QStringLiteral("%1 %2.%3.%4 %5:%6")
        .arg(QLatin1String(weekdays[d.dayOfWeek() - 1]))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year())
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

