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

// Runs a server call: the success text or the ApiException's message through
// `toast(text, error)` while `shown()` holds, none after an ApiException. Any
// other error reaches the caller.
template <typename Job, typename Toast, typename Shown>
QCoro::Task<std::optional<JobResult<Job>>> runWith(Toast toast, Shown shown, Job job, QString success) {
    QString failure;
    try {
        auto value = co_await job();
        if (!success.isEmpty() && shown()) toast(success, false);
        co_return std::optional<JobResult<Job>>(std::move(value));
    } catch (const ApiException &e) {
        failure = e.message();
    }
    if (shown()) toast(failure, true);
    co_return std::nullopt;
}

// runWith with the app's toast, shown while the context is.
template <typename Job>
QCoro::Task<std::optional<JobResult<Job>>> run(const QObject *context, Job job, QString success = {}) {
    QPointer<const QObject> guard(context);
    return runWith([guard](const QString &text, bool error) { toast(guard, text, error); },
                   [guard] { return mounted(guard); }, std::move(job), std::move(success));
}

} // namespace Ctx
