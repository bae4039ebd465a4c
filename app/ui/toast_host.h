#pragma once
// The app's one floating message, shown by `Ctx::toast` and drawn by ToastView.qml.

#include "core/clock.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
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
    // Shown, but unseen until the dialog it would cover has closed.
    bool waiting() const { return m_waiting; }
    void show(const QString &text, bool error);
    Q_INVOKABLE void hide();
    // Where the message `toast` goes inside its `area`, `margin` from the
    // edges, as {x, y, waits}: at the bottom, unless it would cover a control
    // shown there. Over an open dialog it stands beside the dialog; where
    // there is no room for it there, it `waits` unseen until the dialog has
    // closed, and its display time starts only once it is seen.
    Q_INVOKABLE QVariantMap placeIn(QQuickItem *area, QQuickItem *toast, qreal margin);
    // The standard display time of floating messages, on the clock.
    static constexpr int displayMs = 4000;

Q_SIGNALS:
    void changed();
    // A popup opened, closed or moved: the message is placed anew.
    void roomChanged();

private:
    template <typename T> friend T *processSingleton();
    ToastHost();
    void setWaiting(bool waiting);
    void watch(const QList<QQuickItem *> &items, QQuickItem *overlay);
    QString m_text;
    bool m_error = false;
    bool m_shown = false;
    bool m_waiting = false;
    ClockTimer m_timer;
    QList<QMetaObject::Connection> m_watched;
};
