#pragma once
// Operations on the UI context: the Session, the server client, toasts and
// running a server call with uniform messages.

#include "server/api.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <type_traits>
#include <qcoro/qcorotask.h>

class Session;

namespace Ctx {

Session *session(const QObject *context);
// The logged-in server client; asking without a login is a programming error
// (std::logic_error, never an ApiException).
Api *api(const QObject *context);
void toast(const QObject *context, const QString &text, bool error = false);
// Whether the context's view is still shown.
bool mounted(const QObject *context);

template <typename Job> using JobResult = typename std::invoke_result_t<Job>::value_type;

// Runs a server call: the success text or the ApiException's message as a
// toast (only while the context is shown), none after an ApiException. Any
// other error reaches the caller.
template <typename Job>
QCoro::Task<std::optional<JobResult<Job>>> run(const QObject *context, Job job, QString success = {}) {
    QPointer<const QObject> guard(context);
    QString failure;
    try {
        auto value = co_await job();
        if (!success.isEmpty() && mounted(guard)) toast(guard, success);
        co_return std::optional<JobResult<Job>>(std::move(value));
    } catch (const ApiException &e) {
        failure = e.message();
    }
    if (mounted(guard)) toast(guard, failure, true);
    co_return std::nullopt;
}

} // namespace Ctx
