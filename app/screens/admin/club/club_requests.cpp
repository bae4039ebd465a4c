/*
 * Builds what a change needs before it is sent: the deferred request, its path and the fields of
 * its form.
 */
#include "club_requests.h"

ChangeJob changeJob(QPointer<Api> api, QByteArray method, QString path, QJsonObject body) {
    return [api, method, path, body]() -> QCoro::Task<QJsonValue> {
        requireApi(api);
        if (method == "POST") return api->post(path, QJsonValue(body));
        if (method == "PUT") return api->put(path, QJsonValue(body));
        // Whatever is neither "POST" nor "PUT" goes out as PATCH.
        return api->patch(path, QJsonValue(body));
    };
}

QString idPath(const QString &first, int id, const QString &rest) {
    // "clubs", 7 and "teams" give "/clubs/7/teams"; an empty rest leaves no slash at the end.
    return QLatin1Char('/') + first + QLatin1Char('/') + QString::number(id) + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
}

FormFieldSpec formField(const QString &key, const QString &label, const QString &initial, bool required) {
    FormFieldSpec f;
    f.key = key;
    f.label = label;
    f.initial = initial;
    f.required = required;
    return f;
}
