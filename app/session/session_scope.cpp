/*
 * Keeps the Session as a dynamic property on the QML engine. An attached SessionScope looks it up
 * once, when created, so install has to run before the views load.
 */
#include "session_scope.h"

#include "session.h"

#include <QQmlEngine>

namespace {
const char *const kEngineSessionProperty = "quillonSession";
}

SessionScope::SessionScope(QObject *attachee) : QObject(attachee) { m_session = read(attachee); }

void SessionScope::install(QQmlEngine *engine, Session *session) {
    engine->setProperty(kEngineSessionProperty, QVariant::fromValue(static_cast<QObject *>(session)));
}

Session *SessionScope::read(const QObject *context) {
    // A null or engineless context gives null.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine) return nullptr;
    return qobject_cast<Session *>(engine->property(kEngineSessionProperty).value<QObject *>());
}

SessionScope *SessionScope::qmlAttachedProperties(QObject *object) { return new SessionScope(object); }
