#pragma once
// One HTTP request as every call to a server goes: the request sent, a limit
// for the head and the same again for the body, and the reply's status and
// bytes. The league server client and the update feed both go this way.

#include <QByteArray>
#include <QJsonValue>
#include <QNetworkRequest>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

struct HttpReply {
    int status = 0;
    QByteArray body;
};

// How a request may follow the server's redirects.
enum class Redirects {
    // As the client's own policy says.
    AsClient,
    // Only to the same scheme, host and port: what the request carries (a
    // token, a password) never reaches another host. A redirect elsewhere
    // fails with ApiException(<its status>, "Der Server leitet …").
    SameOrigin,
};

// No answer within the limit, a transport failure or a body that is no
// UTF-8 fails with ApiException(0, "Keine Verbindung. …"); a body longer than
// ReplyBounds::maxBodyBytes with ApiException(0, "Antwort des Servers zu
// groß …"), or, for an error status, with that status and "Fehler <status>".
// The client is only used to start the request; it may go away meanwhile
// (the call then fails).
QCoro::Task<HttpReply> httpExchange(QNetworkAccessManager *client, QNetworkRequest request, QByteArray method,
                                    std::optional<QByteArray> body, int timeoutMs,
                                    Redirects redirects = Redirects::AsClient);

// Whether two addresses share scheme, host and port (a missing port is the scheme's own).
bool sameOrigin(const QUrl &a, const QUrl &b);

// Any JSON value, scalars included; none when the bytes are no JSON.
std::optional<QJsonValue> decodeJson(const QByteArray &body);
