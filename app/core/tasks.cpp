/*
 * Wraps a coroutine nobody awaits in a second one that catches whatever it throws and passes its
 * type, message and a backtrace to reportUncaughtError as text.
 */
#include "tasks.h"

#include "start_log.h"

#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#if defined(__GLIBC__) || defined(__linux__)
#include <execinfo.h>
#define QUILLON_HAVE_BACKTRACE 1
#endif

namespace {

QString demangled(const char *name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && out ? out.get() : name);
}

// Takes the task by value so that this frame owns it across suspensions. The stack is that of the
// catch, after unwinding, not of the throw.
QCoro::Task<> guarded(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaughtError(describeException(std::current_exception()), currentStack());
    }
}

} // namespace

void detach(QCoro::Task<> task) {
    // The guard runs on; its frame frees itself when it ends.
    guarded(std::move(task));
}

QString describeException(std::exception_ptr error) {
    try {
        // Rethrowing recovers the exception's type, so the pointer must not be null. A thrown int
        // reaches the second branch and reads as int.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return demangled(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        const std::type_info *type = abi::__cxa_current_exception_type();
        return type ? demangled(type->name()) : QStringLiteral("unbekannter Fehler");
    }
}

QString currentStack() {
#ifdef QUILLON_HAVE_BACKTRACE
    void *frames[48];
    const int n = backtrace(frames, 48);
    std::unique_ptr<char *, void (*)(void *)> symbols(backtrace_symbols(frames, n), std::free);
    if (!symbols) return QStringLiteral("null");
    QStringList lines;
    // Frame 0 is this function and is left out: n = 4 gives #0 to #2.
    for (int i = 1; i < n; ++i) lines.append(QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromUtf8(symbols.get()[i])));
    return lines.join(QLatin1Char('\n'));
#else
    return QStringLiteral("null");
#endif
}
