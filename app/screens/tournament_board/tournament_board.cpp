/*
 * Binds the server calls of a Kratzer heat and of a shoot-out to closures that a game screen can
 * hold without knowing the client. Each closure captures a QPointer with an id or a finished path
 * and starts one coroutine per call. Failed visits throw to the caller, while a failed result
 * comes back as a message, so the two kinds of call need different handling.
 */
#include "tournament_board.h"

#include "server/api.h"

namespace {

QString heatPath(int heatId, const char *what) {
    return Api::pathOf({QStringLiteral("tournament-heats"), QString::number(heatId), QString::fromLatin1(what)});
}

// A logout drops the client: such a call gets no answer.
Api &connected(const QPointer<Api> &api) {
    // Runs when a call is made, not when its closure is built, so a client dropped in between is
    // noticed before the dereference.
    requireApi(api, noConnectionMessage());
    return *api;
}

QCoro::Task<> putVisits(QPointer<Api> api, int heatId, OrderedJson visits) {
    OrderedJson body = OrderedJson::object();
    body.set(QStringLiteral("visits"), std::move(visits));
    co_await connected(api).put(heatPath(heatId, "visits"), std::move(body));
}

// A result the server takes or refuses: none, or the refusal's message.
QCoro::Task<std::optional<QString>> postResult(QPointer<Api> api, QString path, OrderedJson result) {
    try {
        co_await connected(api).post(path, std::move(result));
    } catch (const ApiException &e) {
        co_return e.message();
    }
    co_return std::nullopt;
}

} // namespace

// The calls hand everything to the coroutines by value: a closure may be gone
// before the server answers.
KratzerMode::VisitsCall kratzerVisitsCall(QPointer<Api> api, int heatId) {
    return [api, heatId](OrderedJson visits) { return putVisits(api, heatId, std::move(visits)); };
}

KratzerMode::FinishCall kratzerFinishCall(QPointer<Api> api, int heatId) {
    return [api, heatId](OrderedJson result) { return postResult(api, heatPath(heatId, "finish"), std::move(result)); };
}

KratzerMode kratzerModeFor(QPointer<Api> api, const QJsonObject &heatJson, const QJsonObject &boardReply,
                           const QString &fallbackName) {
    KratzerMode mode;
    // Read first, as both calls below take the heat's id.
    mode.heat = KratzerHeat::fromJson(heatJson);
    const QJsonValue name = boardReply.value(QStringLiteral("tournament")).toObject().value(QStringLiteral("name"));
    // The type decides, not the content: an empty string in the reply still counts as the name and
    // keeps the fallback out.
    mode.tournamentName = name.isString() ? name.toString() : fallbackName;
    mode.onVisits = kratzerVisitsCall(api, mode.heat.id);
    mode.onFinish = kratzerFinishCall(api, mode.heat.id);
    return mode;
}

ShootoutSend shootoutSendCall(QPointer<Api> api, int phaseId) {
    const QString path = Api::pathOf({QStringLiteral("tournament-phases"), QString::number(phaseId), QStringLiteral("shootout"),
                                      QStringLiteral("board")});
    return {[api, path](OrderedJson result) { return postResult(api, path, std::move(result)); }};
}
