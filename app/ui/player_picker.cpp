/*
 * Keeps the chosen id of one player place; a tap runs the search, whose answer leaves through
 * choiceMade while m_value stays as it was.
 */
#include "player_picker.h"

#include "player_search_dialog_state.h"

#include "core/tasks.h"

#include <QPointer>

void PlayerPickerState::setValue(const QVariant &value) {
    const auto id = idOf(value);
    if (id == m_value) return;
    m_value = id;
    emit changed();
}

QString PlayerPickerState::label() const {
    if (!m_value || !m_players.contains(*m_value)) return QStringLiteral("–");
    return m_players.value(*m_value);
}

QCoro::Task<> PlayerPickerState::pick(const QObject *context) {
    QPointer<PlayerPickerState> self(this);
    const std::optional<int> current = m_value;
    const auto result = co_await searchPlayer(context, m_players, current);
    // The object may be gone once the dialog answers, so self is tested before m_value is read.
    if (!self || !result) co_return;
    if (*result == self->m_value) co_return;
    emit self->choiceMade(*result ? QVariant(**result) : QVariant::fromValue(nullptr));
}

void PlayerPickerState::tap(QObject *context) { detach(pick(context)); }
