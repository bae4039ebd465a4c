/*
 * Keeps the fullscreen flag in step with the host over a channel and sends the window commands.
 * Pushed flags and answered ones both pass through setFullscreen, in the order they arrive.
 */
#include "window_bar.h"

#include "tasks.h"

#include "engine/method_channel.h"

WindowControls *WindowControls::instance() {
    static WindowControls *controls = new WindowControls;
    return controls;
}

void WindowControls::init(engine::Messenger *messenger) {
    WindowControls *self = instance();
    // A further init replaces the channel with one on the new messenger; on the first, deleting
    // null does nothing.
    delete self->m_channel;
    self->m_channel = new engine::MethodChannel(QStringLiteral("pellinor/window"), messenger, engine::Side::App, self);
    self->m_channel->setMethodCallHandler([self](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
        // Name and type must both match; anything else is answered as not implemented and leaves
        // the flag alone.
        if (call.method == QLatin1String("fullscreen") && call.arguments.typeId() == QMetaType::Bool) {
            self->setFullscreen(call.arguments.toBool());
            answer(engine::MethodResult::success());
        } else {
            answer(engine::MethodResult::notImplemented());
        }
    });
    detach(self->call(QStringLiteral("state")));
}

void WindowControls::setFullscreen(bool on) {
    // An unchanged flag emits nothing, so bindings are not evaluated again.
    if (m_fullscreen == on) return;
    m_fullscreen = on;
    emit fullscreenChanged();
}

QCoro::Task<> WindowControls::call(const QString &method) {
    if (!m_channel) co_return;
    const engine::MethodResult result = co_await m_channel->call(method);
    if (result.isSuccess() && result.value.typeId() == QMetaType::Bool) setFullscreen(result.value.toBool());
}

void WindowControls::toggleFullscreen() { detach(call(QStringLiteral("toggleFullscreen"))); }
void WindowControls::minimize() { detach(call(QStringLiteral("minimize"))); }
void WindowControls::close() { detach(call(QStringLiteral("close"))); }
