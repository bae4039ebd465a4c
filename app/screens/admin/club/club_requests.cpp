#include "club_requests.h"

QCoro::Task<QJsonValue> sendChange(QPointer<Api> api, QByteArray method, QString path, QJsonValue body) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet"));
    if (method == "POST") co_return co_await api->post(std::move(path), std::move(body));
    if (method == "PUT") co_return co_await api->put(std::move(path), std::move(body));
    co_return co_await api->patch(std::move(path), std::move(body));
}

QString idPath(const QString &first, int id, const QString &rest) {
    return QLatin1Char('/') + first + QLatin1Char('/') + QString::number(id) + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
}
