#include "scoreboard.h"

#include "core/ui_binding.h"

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

bool runScoreboard(engine::EngineContext *context) {
    initUiBinding(context);
    QQuickView *view = context->view();
    view->setTitle(QStringLiteral("Quillon"));
    view->setSource(QUrl(QStringLiteral("qrc:/Quillon/ScoreboardApp.qml")));
    QQuickItem *root = view->rootObject();
    if (!root) return false;
    auto *channel = new engine::MethodChannel(QStringLiteral("pellinor/display"), context->messenger(),
                                              engine::Side::App, view);
    QPointer<QQuickItem> target(root);
    channel->setMethodCallHandler([target](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
        if (call.method == QLatin1String("update") && call.arguments.typeId() == QMetaType::QString) {
            if (target) target->setProperty("boardJson", call.arguments.toString());
            answer(engine::MethodResult::success());
        } else {
            answer(engine::MethodResult::notImplemented());
        }
    });
    channel->invokeMethod(QStringLiteral("ready"));
    return true;
}
