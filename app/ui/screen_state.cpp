#include "screen_state.h"

#include "ctx.h"
#include "navigator.h"

#include "session/session.h"
#include "session/session_scope.h"

ScreenState::ScreenState(QObject *parent) : QObject(parent) {}

void ScreenState::setView(QQuickItem *view) {
    if (m_view == view) return;
    m_view = view;
    emit viewChanged();
}

Session *ScreenState::session() const {
    if (m_session) return m_session;
    Session *s = m_view ? SessionScope::read(m_view) : nullptr;
    return s ? s : SessionScope::read(this);
}

const QObject *ScreenState::context() const { return m_view ? static_cast<const QObject *>(m_view) : this; }

bool ScreenState::shown() const { return m_view && Ctx::mounted(m_view); }

Navigator *ScreenState::navigator() const { return Navigator::of(context()); }

void ScreenState::componentComplete() {
    m_session = SessionScope::read(this);
    if (m_session) connect(m_session, &Session::changed, this, &ScreenState::changed);
    started();
}
