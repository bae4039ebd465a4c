#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class Session;

// Publishes the one Session to every view: `SessionScope.session` in QML
// (bindings on it follow every change), `read` in C++.
class SessionScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SessionScope is an attached property.")
    QML_ATTACHED(SessionScope)
    Q_PROPERTY(Session *session READ session CONSTANT)
public:
    explicit SessionScope(QObject *attachee = nullptr);
    Session *session() const { return m_session; }

    static void install(QQmlEngine *engine, Session *session);
    // The Session above `context`; a missing scope is a programming error.
    static Session *read(const QObject *context);
    static Session *of(const QObject *context) { return read(context); }

    static SessionScope *qmlAttachedProperties(QObject *object);

private:
    QPointer<Session> m_session;
};
