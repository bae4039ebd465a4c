/*
 * Starts the second-screen app and connects its state to the host. Board JSON arrives on two
 * paths, as an "update" call and as the reply to "ready"; both pass through boardArgument and then
 * ScoreboardAppState::apply, which takes or refuses the text. Refusals are logged on both paths,
 * but only an update can send an error back. The state is a child of the view, and the callbacks
 * hold it through a QPointer because they may run after it is gone.
 */
#include "scoreboard.h"

#include "board_assets.h"
#include "scoreboard_app_state.h"

#include "core/ui_binding.h"
#include "ui/icon_font.h"
#include "ui/theme.h"

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace {

const QString kChannel = QStringLiteral("pellinor/display");

void logRefusal(const QString &what, const QString &why) {
    qWarning().noquote() << "Anzeige:" << what << "verworfen:" << why;
}

// Text or none; anything else is no board.
bool boardArgument(const QVariant &value, std::optional<QString> &json) {
    // No value is a valid message: json becomes none, which apply takes as the order to show the
    // idle logo.
    if (!value.isValid() || value.isNull()) {
        json.reset();
        return true;
    }
    // The type must match exactly, so a number is refused although QVariant could turn it into
    // text.
    if (value.typeId() != QMetaType::QString) return false;
    json = value.toString();
    return true;
}

} // namespace

bool runScoreboard(engine::EngineContext *context) {
    initUiBinding(context);
    IconFont::loadBeforeTexts();
    BoardAssets::setDir(context->assetsDir());
    QQuickView *view = context->view();
    // Its own theme: the palette comes with the boards, not from an app beside it.
    Theme::ownFor(view->engine());
    auto *state = new ScoreboardAppState(view);
    // scoreboardStateOf finds the state by this name among the view's direct children, so name and
    // parent must match what it looks for.
    state->setObjectName(QStringLiteral("scoreboardState"));
    view->setTitle(QStringLiteral("Quillon"));
    // Must come before setSource, which creates the root item and gives it these properties.
    view->setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(state)}});
    view->setSource(QUrl(QStringLiteral("qrc:/Quillon/ScoreboardApp.qml")));
    if (!view->rootObject()) return false;

    auto *channel = new engine::MethodChannel(kChannel, context->messenger(), engine::Side::App, view);
    QPointer<ScoreboardAppState> target(state);
    // Set before "ready" is sent, so an update that follows at once already has its handler.
    channel->setMethodCallHandler([target](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
        if (call.method != QLatin1String("update")) {
            answer(engine::MethodResult::notImplemented());
            return;
        }
        std::optional<QString> json;
        if (!boardArgument(call.arguments, json)) {
            logRefusal(QStringLiteral("„update“"), QStringLiteral("kein Text"));
            answer(engine::MethodResult::error(QStringLiteral("argument"), QStringLiteral("Board-JSON muss ein Text sein")));
            return;
        }
        if (!target) {
            answer(engine::MethodResult::success());
            return;
        }
        if (const auto refused = target->apply(json)) {
            logRefusal(QStringLiteral("„update“"), *refused);
            answer(engine::MethodResult::error(QStringLiteral("board"), *refused));
            return;
        }
        answer(engine::MethodResult::success());
    });
    // The host answers with the board it holds; without a host the idle logo stays.
    channel->invokeMethod(QStringLiteral("ready"), {}, [target](const engine::MethodResult &result) {
        if (!target || !result.isSuccess()) return;
        std::optional<QString> json;
        if (!boardArgument(result.value, json)) {
            logRefusal(QStringLiteral("Antwort auf „ready“"), QStringLiteral("kein Text"));
            return;
        }
        if (const auto refused = target->apply(json)) logRefusal(QStringLiteral("Antwort auf „ready“"), *refused);
    });
    return true;
}

ScoreboardAppState *scoreboardStateOf(engine::EngineContext *context) {
    if (!context || !context->view()) return nullptr;
    return context->view()->findChild<ScoreboardAppState *>(QStringLiteral("scoreboardState"), Qt::FindDirectChildrenOnly);
}
