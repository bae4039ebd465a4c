#pragma once
// The app's one floating message, shown by `Ctx::toast` and drawn by ToastView.qml.

#include "core/clock.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// The app's one floating message. A new one hides the shown one first.
class ToastHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool error READ error NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
public:
    static ToastHost *instance();
    static ToastHost *create(QQmlEngine *, QJSEngine *) { return instance(); }
    QString text() const { return m_text; }
    bool error() const { return m_error; }
    bool shown() const { return m_shown; }
    void show(const QString &text, bool error);
    Q_INVOKABLE void hide();
    // Where the message `toast` goes inside its `area`, `margin` from the
    // edges: at the bottom, unless it would cover a control shown there.
    Q_INVOKABLE QPointF placeIn(QQuickItem *area, QQuickItem *toast, qreal margin) const;
    // The standard display time of floating messages, on the clock.
    static constexpr int displayMs = 4000;

Q_SIGNALS:
    void changed();

private:
    template <typename T> friend T *processSingleton();
    ToastHost();
    QString m_text;
    bool m_error = false;
    bool m_shown = false;
    ClockTimer m_timer;
};
