/*
 * Ties a screen's state to its view, Session and interaction, falling back to the tree's Session
 * and an own interaction where none is given. Starting happens once: it settles the Session,
 * forwards its changes and only then calls started().
 */
#include "screen_state.h"

#include "navigator.h"

#include "core/memory_release.h"

#include "session/session.h"
#include "session/session_scope.h"

ScreenState::ScreenState(QObject *parent) : QObject(parent) {}

// What a big reply of the screen took is let go with it.
ScreenState::~ScreenState() { MemoryRelease::screenGone(); }

void ScreenState::setView(QQuickItem *view) {
    if (m_view == view) return;
    m_view = view;
    if (view) m_hadView = true;
    // An own interaction made before the view arrived, or for an earlier one, has to follow to the
    // new context.
    if (m_own) m_own->setContext(context());
    emit viewChanged();
}

Session *ScreenState::session() const {
    if (m_session) return m_session;
    Session *s = m_view ? SessionScope::read(m_view) : nullptr;
    return s ? s : SessionScope::read(this);
}

void ScreenState::setSession(Session *session) {
    if (m_session == session) return;
    // Before the start nothing is connected; start() does that, so each change is forwarded once.
    if (m_session && m_started) disconnect(m_session, &Session::changed, this, &ScreenState::changed);
    m_session = session;
    if (m_session && m_started) connect(m_session, &Session::changed, this, &ScreenState::changed);
}

Interaction &ScreenState::ui() const {
    if (m_interaction) return *m_interaction;
    if (!m_own) m_own = new ViewInteraction(context(), const_cast<ScreenState *>(this));
    return *m_own;
}

void ScreenState::setInteraction(Interaction *interaction) { m_interaction = interaction; }

void ScreenState::start() {
    if (m_started) return;
    m_started = true;
    if (!m_session) m_session = SessionScope::read(this);
    if (m_session) connect(m_session, &Session::changed, this, &ScreenState::changed);
    started();
}

const QObject *ScreenState::context() const { return m_view ? static_cast<const QObject *>(m_view) : this; }

bool ScreenState::shown() const {
    if (m_stopped) return false;
    // Tells a state that never had a view from one whose view is gone: the latter has a null
    // m_view and is not shown.
    if (!m_hadView) return m_started;
    return m_view && Ctx::mounted(m_view);
}

Navigator *ScreenState::navigator() const { return Navigator::of(context()); }
