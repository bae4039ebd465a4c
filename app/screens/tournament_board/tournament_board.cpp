#include "tournament_board.h"

#include "server/api.h"

namespace {

QString heatPath(int heatId, const char *what) {
    return Api::pathOf({QStringLiteral("tournament-heats"), QString::number(heatId), QString::fromLatin1(what)});
}

// A logout drops the client: such a call gets no answer.
Api &connected(const QPointer<Api> &api) {
    if (!api) throw ApiException(0, QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen."));
    return *api;
}

} // namespace

KratzerMode::VisitsCall kratzerVisitsCall(QPointer<Api> api, int heatId) {
    return [api, heatId](OrderedJson visits) -> QCoro::Task<> {
        OrderedJson body = OrderedJson::object();
        body.set(QStringLiteral("visits"), std::move(visits));
        co_await connected(api).put(heatPath(heatId, "visits"), std::move(body));
    };
}

KratzerMode::FinishCall kratzerFinishCall(QPointer<Api> api, int heatId) {
    return [api, heatId](OrderedJson result) -> QCoro::Task<std::optional<QString>> {
        try {
            co_await connected(api).post(heatPath(heatId, "finish"), std::move(result));
        } catch (const ApiException &e) {
            co_return e.message();
        }
        co_return std::nullopt;
    };
}

KratzerMode kratzerModeFor(QPointer<Api> api, const QJsonObject &heatJson, const QJsonObject &boardReply,
                           const QString &fallbackName) {
    KratzerMode mode;
    mode.heat = KratzerHeat::fromJson(heatJson);
    const QJsonValue name = boardReply.value(QStringLiteral("tournament")).toObject().value(QStringLiteral("name"));
    mode.tournamentName = name.isString() ? name.toString() : fallbackName;
    mode.onVisits = kratzerVisitsCall(api, mode.heat.id);
    mode.onFinish = kratzerFinishCall(api, mode.heat.id);
    return mode;
}
