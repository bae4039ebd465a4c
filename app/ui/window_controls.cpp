/*
 * Mirrors the host's fullscreen flag in one object per process and sends the window commands over
 * the channel. Flags the host pushes and flags in its answers both end in setFullscreen, which
 * signals only a real change. A push counter lets call tell a stale answer from a current one.
 * Before init there is no channel, and commands end without effect.
 */
#include "window_controls.h"

#include "dialogs.h"
#include "process_singleton.h"

#include "core/tasks.h"

#include "engine/method_channel.h"

#include <QQuickItem>

WindowControls *WindowControls::instance() { return processSingleton<WindowControls>(); }

WindowControls *WindowControls::create(QQmlEngine *, QJSEngine *) { return instance(); }

bool WindowControls::installed() { return instance()->m_installed; }

void WindowControls::init(engine::Messenger *messenger) {
    WindowControls *self = instance();
    if (self->m_installed) return;
    self->m_installed = true;
    self->m_channel = new engine::MethodChannel(QStringLiteral("pellinor/window"), messenger, engine::Side::App, self);
    // Only "fullscreen" means something; every call is answered with nothing.
    self->m_channel->setMethodCallHandler([self](const engine::MethodCall &call, engine::MethodChannel::Answer answer) {
        if (call.method == QLatin1String("fullscreen")) {
            // Counted even when the flag stays the same, so that an answer still under way is
            // dropped. An argument that is not a bool counts as false.
            ++self->m_pushes;
            self->setFullscreen(call.arguments.typeId() == QMetaType::Bool && call.arguments.toBool());
        }
        answer(engine::MethodResult::success());
    });
    detach(self->call(QStringLiteral("state")));
}

void WindowControls::resetForTests() {
    WindowControls *self = instance();
    // The QPointer turns null with the delete, so call finds no channel until the next init.
    delete self->m_channel;
    self->m_installed = false;
    self->setFullscreen(false);
}

void WindowControls::setFullscreen(bool on) {
    if (m_fullscreen == on) return;
    m_fullscreen = on;
    emit fullscreenChanged();
}

// `method` is taken by value: the coroutine keeps its own copy while it is suspended.
QCoro::Task<> WindowControls::call(QString method) {
    if (!m_channel) co_return;
    QPointer<WindowControls> self(this);
    // A message the host pushed after we asked is newer than its answer.
    const quint64 pushesBefore = m_pushes;
    const engine::MethodResult result = co_await m_channel->call(method);
    // `self` is tested first, as the object may be gone after the wait. With 3 pushes before the
    // call and 4 now, the answer is older than the flag and is ignored.
    if (!self || self->m_pushes != pushesBefore) co_return;
    if (result.isSuccess() && result.value.typeId() == QMetaType::Bool) setFullscreen(result.value.toBool());
}

void WindowControls::toggleFullscreen() { detach(call(QStringLiteral("toggleFullscreen"))); }
void WindowControls::minimize() { detach(call(QStringLiteral("minimize"))); }
void WindowControls::close() { detach(call(QStringLiteral("close"))); }

namespace {

// A null context, one that is no item, or an item outside any window counts as no page.
bool hasPage(const QObject *context) {
    auto *item = qobject_cast<const QQuickItem *>(context);
    return item && item->window();
}

} // namespace

QCoro::Task<> WindowControls::closeAsked(const QObject *context) {
    // Without a page to show the question over, the close command goes out at once.
    if (!hasPage(context)) {
        co_await call(QStringLiteral("close"));
        co_return;
    }
    const bool quit = co_await confirmDialog(context, QStringLiteral("Quillon beenden?"), QString(),
                                             QStringLiteral("Beenden"));
    if (quit) co_await call(QStringLiteral("close"));
}

void WindowControls::requestClose(QObject *context) { detach(closeAsked(context)); }
