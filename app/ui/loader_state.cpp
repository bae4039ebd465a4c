#include "loader_state.h"

#include "core/tasks.h"
#include "server/api.h"

#include <QPointer>

QString LoaderState::errorTextOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void LoaderState::setFuture(QCoro::Task<QVariant> future) { detach(watch(std::move(future), ++m_generation)); }

void LoaderState::setOnRetry(std::function<void()> retry) {
    m_retry = std::move(retry);
    emit changed();
}

void LoaderState::retry() {
    if (m_retry) m_retry();
}

QCoro::Task<> LoaderState::watch(QCoro::Task<QVariant> future, int generation) {
    QPointer<LoaderState> self(this);
    std::exception_ptr error;
    QVariant value;
    try {
        value = co_await std::move(future);
    } catch (...) {
        error = std::current_exception();
    }
    // A request that was replaced meanwhile shows nothing.
    if (!self || generation != self->m_generation) co_return;
    if (error) {
        m_value.reset();
        m_failed = true;
        m_error = errorTextOf(error);
    } else {
        m_failed = false;
        m_error.clear();
        m_value = value;
    }
    emit changed();
}
