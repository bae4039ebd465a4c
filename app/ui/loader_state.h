#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// What a view shows of a request that its screen holds: a spinner until the
// first outcome, then the value or the error. A replaced request keeps the
// previous outcome on screen until it completes itself.
class LoaderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
public:
    using QObject::QObject;
    void setFuture(QCoro::Task<QVariant> future);
    void setOnRetry(std::function<void()> retry);
    bool loading() const { return !m_value && !m_failed; }
    bool failed() const { return m_failed; }
    QString errorText() const { return m_error; }
    QVariant value() const { return m_value.value_or(QVariant()); }
    bool canRetry() const { return bool(m_retry); }
    Q_INVOKABLE void retry();
    // The text of an error: an ApiException's message, else the error's own text.
    static QString errorTextOf(std::exception_ptr error);
Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> watch(QCoro::Task<QVariant> future, int generation);
    int m_generation = 0;
    std::optional<QVariant> m_value;
    bool m_failed = false;
    QString m_error;
    std::function<void()> m_retry;
};
