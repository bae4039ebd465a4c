#pragma once
// What a view shows of the server loads of its screen: a spinner until the
// first outcome, then the content or the error (with "Erneut versuchen" when
// the screen offers a retry). A new load replaces the one in flight, and only
// the newest load decides: one that finishes after a newer one was started is
// dropped. A replaced load keeps the previous outcome on screen until the
// newest one completes. LoadingView.qml draws it.
//
// In a state:
//     m_loader->load(fetchFixtures(api), [this](QList<Fixture> f) { m_fixtures = std::move(f); });
// The value arrives typed; the state keeps it and shows it through its own
// properties.
//
// A load the server refused with 401 cannot succeed on a retry: the view
// offers "Neu anmelden" instead, and loads anew once the login has worked.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>

#include "core/tasks.h"

class QQuickItem;

class LoaderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Nothing to show yet: the spinner.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    // The newest completed load gave a value: the content.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // A load is in flight (whatever is shown meanwhile).
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The value of a load of QVariant (setFuture); typed loads leave it empty.
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(bool loginRefused READ loginRefused NOTIFY changed)
public:
    using QObject::QObject;

    // Starts a load in place of the current one. `apply` gets the value when
    // this load is still the newest one once it completes, and the loader
    // shows the content; an error shows its text instead.
    template <typename T, typename Apply> void load(QCoro::Task<T> task, Apply apply) {
        const int generation = begin();
        detach(watch<T, Apply>(std::move(task), std::move(apply), QPointer<LoaderState>(this), generation));
    }
    // A load of an untyped value, shown by the view as `value`.
    void setFuture(QCoro::Task<QVariant> future);
    void setOnRetry(std::function<void()> retry);

    bool loading() const { return !m_loaded && !m_failed; }
    bool failed() const { return m_failed; }
    bool loaded() const { return m_loaded && !m_failed; }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }
    QVariant value() const { return m_value; }
    bool canRetry() const { return bool(m_retry); }
    bool loginRefused() const { return m_failed && m_status == 401; }
    Q_INVOKABLE void retry();
    // The login form over the page of `view`; after the login, the retry.
    Q_INVOKABLE void loginAgain(QQuickItem *view);
    // Whether a load of this generation is still the newest one.
    bool isNewest(int generation) const { return generation == m_generation; }
    int generation() const { return m_generation; }
    // Loads still running, the replaced ones included.
    int pending() const { return m_pending; }

    // The text of an error: an ApiException's message, else the error's own text.
    static QString errorTextOf(std::exception_ptr error);
    // The status of an ApiException; -1 for any other error.
    static int statusOf(std::exception_ptr error);

Q_SIGNALS:
    void changed();

private:
    int begin();
    void succeed(int generation);
    void fail(int generation, std::exception_ptr error);

    template <typename T, typename Apply>
    static QCoro::Task<> watch(QCoro::Task<T> task, Apply apply, QPointer<LoaderState> self, int generation) {
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value = true;
            } else {
                value = co_await std::move(task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (self) --self->m_pending;
        // A load that was replaced meanwhile, or whose screen is gone, shows nothing.
        if (!self || !self->isNewest(generation)) co_return;
        if (error) {
            self->fail(generation, error);
            co_return;
        }
        if constexpr (std::is_void_v<T>)
            apply();
        else
            apply(std::move(*value));
        if (self) self->succeed(generation);
    }

    int m_generation = 0;
    int m_pending = 0;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_busy = false;
    int m_status = -1;
    QString m_error;
    QVariant m_value;
    std::function<void()> m_retry;
};
