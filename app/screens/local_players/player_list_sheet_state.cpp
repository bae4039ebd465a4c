/*
 * Offers the session's remembered names less the excluded ones, filtered afresh on each read
 * rather than cached. One signal, changed, covers all properties, so a change in the session or in
 * a setter refreshes the name list and the hint together. Adding and deleting run as detached
 * tasks on the session.
 */
#include "player_list_sheet_state.h"

#include "core/tasks.h"
#include "session/session.h"

void PlayerListSheetState::setSession(Session *session) {
    if (m_session == session) return;
    // Otherwise the previous session would go on refreshing this sheet.
    if (m_session) m_session->disconnect(this);
    m_session = session;
    if (m_session) connect(m_session, &Session::changed, this, &PlayerListSheetState::changed);
    emit changed();
}

void PlayerListSheetState::setExclude(const QStringList &names) {
    m_exclude = names;
    emit changed();
}

void PlayerListSheetState::setUnnamed(const QVariant &name) {
    // Null and invalid both become an invalid QVariant, the one form showHint() tests for.
    m_unnamed = name.isNull() || !name.isValid() ? QVariant() : QVariant(name.toString());
    emit changed();
}

void PlayerListSheetState::setNewName(const QString &name) {
    if (m_newName == name) return;
    m_newName = name;
    emit changed();
}

QStringList PlayerListSheetState::names() const {
    QStringList out;
    if (!m_session) return out;
    for (const QString &name : m_session->localPlayers())
        if (!m_exclude.contains(name)) out.append(name);
    return out;
}

bool PlayerListSheetState::showHint() const { return !m_unnamed.isValid() && names().isEmpty(); }

void PlayerListSheetState::addName() {
    const QString name = m_newName.trimmed();
    if (name.isEmpty() || !m_session) return;
    // The values come in as parameters because they live in the coroutine's frame; captures would
    // die with the temporary lambda.
    detach([](QPointer<PlayerListSheetState> self, QPointer<Session> session, QString name) -> QCoro::Task<> {
        const QStringList names{name};
        co_await session->addLocalPlayers(names);
        if (self) self->setNewName(QString());
    }(this, m_session, name));
}

void PlayerListSheetState::remove(const QString &name) {
    if (m_session) detach(m_session->removeLocalPlayer(name));
}
