#pragma once
// What the state classes of the screens share: the view they belong to (the
// context of their dialogs, toasts and pages), the Session, and one `changed`
// signal that also fires on every change of the Session.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class Session;
class Navigator;

class ScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
public:
    explicit ScreenState(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    // The Session of the view tree; null outside of it.
    Session *session() const;
    // The context for dialogs, toasts and pages: the view, else this object.
    const QObject *context() const;
    // The view is still shown.
    bool shown() const;
    Navigator *navigator() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void viewChanged();
    void changed();

protected:
    // Once the state is complete and knows its Session.
    virtual void started() {}

private:
    QPointer<QQuickItem> m_view;
    QPointer<Session> m_session;
};
