/*
 * Looks up the session, client and toasts for a UI context. A missing session or client throws
 * std::logic_error, which runWith lets through to the caller.
 */
#include "ctx.h"

#include "session/session.h"
#include "session/session_scope.h"
#include "toast_host.h"

#include <QQuickItem>
#include <stdexcept>

namespace Ctx {

Session *session(const QObject *context) {
    Session *s = SessionScope::read(context);
    if (!s) throw std::logic_error("Ctx::session without a SessionScope above the context");
    return s;
}

Api *api(const QObject *context) {
    Api *a = session(context)->api();
    if (!a) throw std::logic_error("Ctx::api without a logged-in user");
    return a;
}

void toast(const QObject *context, const QString &text, bool error) {
    Q_UNUSED(context);
    ToastHost::instance()->show(text, error);
}

bool mounted(const QObject *context) {
    // run() passes a QPointer, so a destroyed context arrives here as null.
    if (!context) return false;
    if (auto *item = qobject_cast<const QQuickItem *>(context)) return item->window() != nullptr;
    return true;
}

} // namespace Ctx
