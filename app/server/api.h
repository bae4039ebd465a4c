#pragma once
// The league server client: one base address, one bearer token, one HTTP
// client. Every call is a JSON request to a path below "/api"; every failure
// the user should see is an ApiException.

#include "live_channel.h"
#include "rules/json_values.h"
#include "rules/json_writer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

class QNetworkAccessManager;

// A message as a person reads it in a toast or a dialog: a text from the
// server may be any length, so it is cut (at a word) to a few hundred
// characters, with "…" where it was cut.
QString readableMessage(const QString &message);

// The one error of server calls: the HTTP status (0 when no answer arrived)
// and a German message ready to be shown.
class ApiException : public std::exception {
public:
    ApiException(int status, const QString &message)
        : m_status(status), m_message(readableMessage(message)), m_what(m_message.toUtf8()) {}
    int status() const { return m_status; }
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_message;
    QByteArray m_what;
};

// A reply that cannot be used as it came. Deliberately no ApiException:
// callers that only show server errors let it pass.
class ApiDataError : public std::runtime_error {
public:
    explicit ApiDataError(const QString &message) : ApiDataError(readableMessage(message), 0) {}
    QString message() const { return m_message; }

private:
    ApiDataError(QString readable, int) : std::runtime_error(readable.toStdString()), m_message(std::move(readable)) {}
    QString m_message;
};

// A reply body that is no JSON, or a typed address that is no address.
class ApiFormatError : public ApiDataError {
public:
    using ApiDataError::ApiDataError;
};

// A reply (or a member of one) of another JSON type than the one expected.
class ApiTypeError : public ApiDataError {
public:
    using ApiDataError::ApiDataError;
};

// A list reply whose items are read as JSON objects; an item of another type
// fails with ApiTypeError when it is read, not when the list arrives.
class JsonObjectList {
public:
    JsonObjectList() = default;
    explicit JsonObjectList(QJsonArray items) : m_items(std::move(items)) {}

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    QJsonObject at(qsizetype i) const;
    const QJsonArray &items() const { return m_items; }
    // Every item read as an object.
    QList<QJsonObject> objects() const;

    class const_iterator {
    public:
        const_iterator(const JsonObjectList *list, qsizetype i) : m_list(list), m_i(i) {}
        QJsonObject operator*() const { return m_list->at(m_i); }
        const_iterator &operator++() { ++m_i; return *this; }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }

    private:
        const JsonObjectList *m_list;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QJsonArray m_items;
};

class Api : public QObject {
    Q_OBJECT
public:
    // Local-name rules of `normalize`: these hosts are reached over plain http
    // on the server's default port.
    static constexpr const char *loopbackHost = "localhost";
    static constexpr const char *mdnsSuffix = ".local";
    static constexpr const char *homeRouterSuffix = ".fritz.box";
    static constexpr int defaultLocalPort = 8080;
    // On the clock: a test steps them rather than shortening them.
    static constexpr int defaultTimeoutMs = 15000;
    static constexpr int healthTimeoutMs = 5000;

    explicit Api(const QString &baseUrl, std::optional<QString> token = std::nullopt, QObject *parent = nullptr);
    ~Api() override;

    // What the user typed on the login screen, as a base address. Throws
    // ApiFormatError when the result is still no usable address.
    static QString normalize(const QString &typed);

    QString baseUrl() const { return m_baseUrl; }
    std::optional<QString> token() const { return m_token; }
    // Requests that start afterwards carry the new token; those in flight keep theirs.
    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    QNetworkAccessManager *client() const { return m_client; }

    // A reply with an empty body is QJsonValue::Undefined.
    QCoro::Task<QJsonValue> get(QString path);
    QCoro::Task<QJsonObject> obj(QString path);
    QCoro::Task<JsonObjectList> list(QString path);
    // `timeoutMs` none: the default of 15 s.
    QCoro::Task<QJsonValue> post(QString path, OrderedJson body = OrderedJson::object(), std::optional<int> timeoutMs = std::nullopt);
    QCoro::Task<QJsonValue> post(QString path, QJsonValue body, std::optional<int> timeoutMs = std::nullopt);
    QCoro::Task<QJsonValue> put(QString path, OrderedJson body);
    QCoro::Task<QJsonValue> put(QString path, QJsonValue body);
    QCoro::Task<QJsonValue> patch(QString path, OrderedJson body);
    QCoro::Task<QJsonValue> patch(QString path, QJsonValue body);
    // DELETE; `delete` is taken by the language.
    QCoro::Task<QJsonValue> del(QString path);
    // The server's version text; fails when the address is no league server.
    QCoro::Task<QString> health();

    // A receive-only web socket on "/ws?<kind>=<id>", already connecting. The
    // caller owns it and closes it when its screen goes.
    std::unique_ptr<LiveChannel> live(const QString &kind, qint64 id, std::function<void(const QJsonObject &)> onMessage) const;

    // Building paths from data: every segment and query value is percent-encoded.
    static QString encodeSegment(const QString &value);
    static QString pathOf(const QStringList &segments, const QList<std::pair<QString, QString>> &query = {});

Q_SIGNALS:
    // The server answered 401 to a call that carried the current token; the
    // call still fails with its ApiException.
    void tokenRefused(const QString &path);

private:
    QCoro::Task<QJsonValue> send(QByteArray method, QString path, std::optional<QByteArray> body, int timeoutMs);

    QString m_baseUrl;
    std::optional<QString> m_token;
    QNetworkAccessManager *m_client;
};

// The message of a call that got no answer (status 0).
QString noConnectionMessage();
// The message of a call that had no client to go through: a logout dropped it.
QString notLoggedInMessage();
// Fails with ApiException(0, `message`) when there is no client to call
// through. Callers to whom that is a lost answer pass noConnectionMessage().
void requireApi(const Api *api, const QString &message = notLoggedInMessage());
// A list screen's load: the objects of GET `path` through `api`, which may
// be gone (logged out) by the time the load starts.
QCoro::Task<QList<QJsonObject>> fetchObjects(QPointer<Api> api, QString path);

// JSON helpers.

// A number truncated to an integer (clamped to the int range); another type fails with ApiTypeError.
int truncatedInt(const QJsonValue &value);
// None (absent or null) gives an empty list; otherwise a list of numbers, each truncated.
QList<int> intList(const QJsonValue &value);
// "Vorname Nachname", with the nickname as " „Spitz“" when it has one; none gives "–".
QString playerName(const QJsonValue &player);
// "Vorname N."; none gives "–".
QString shortName(const QJsonValue &player);
// A server timestamp in local time, "Di 04.03.2025 19:30"; none or unparseable gives "Termin offen".
QString formatDate(const QJsonValue &value);
