/*
 * Keeps the outcome of the newest load and tells the view about it through changed(). begin()
 * hands out a generation number, and succeed() or fail() takes effect only while that number is
 * still the newest. Both set every field before they emit, so the view never reads a half-updated
 * outcome.
 */
#include "loader_state.h"

#include "interaction.h"
#include "login_again.h"
#include "server/api.h"

#include <QQuickItem>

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

int LoaderState::statusOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.status();
    } catch (...) {
        return -1;
    }
}

void LoaderState::setFuture(QCoro::Task<QVariant> future) {
    load(std::move(future), [this](QVariant value) { m_value = std::move(value); });
}

void LoaderState::setOnRetry(std::function<void()> retry) {
    m_retry = std::move(retry);
    emit changed();
}

void LoaderState::retry() {
    if (m_retry) m_retry();
}

void LoaderState::loginAgain(QQuickItem *view) {
    if (!view) return;
    const QPointer<LoaderState> self(this);
    const QPointer<Interaction> ui = new ViewInteraction(view, this);
    // The lambda captures nothing: its pointers are parameters, which the coroutine copies into
    // its own frame. Captures would die with the lambda object at the first suspension.
    detach([](QPointer<LoaderState> self, QPointer<Interaction> ui) -> QCoro::Task<> {
        const bool in = co_await LoginAgain::open(ui);
        if (ui) ui->deleteLater();
        if (self && in) self->retry();
    }(self, ui));
}

int LoaderState::begin() {
    const bool wasBusy = m_busy;
    m_busy = true;
    ++m_pending;
    // A load that replaces a running one changes nothing that the view shows, so it stays silent.
    if (!wasBusy) emit changed();
    return ++m_generation;
}

void LoaderState::succeed(int generation) {
    // Asked again because apply() has run since the last check and may have started a new load.
    if (!isNewest(generation)) return;
    m_busy = false;
    m_failed = false;
    m_status = -1;
    m_error.clear();
    m_loaded = true;
    emit changed();
}

void LoaderState::fail(int generation, std::exception_ptr error) {
    if (!isNewest(generation)) return;
    m_busy = false;
    m_loaded = false;
    m_value = QVariant();
    m_failed = true;
    m_status = statusOf(error);
    m_error = errorTextOf(error);
    emit changed();
}
