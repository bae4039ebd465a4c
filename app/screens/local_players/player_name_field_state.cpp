/*
 * Opens the sheet in a detached task holding the field weakly, so a field destroyed meanwhile
 * emits nothing.
 */
#include "player_name_field_state.h"

#include "core/tasks.h"
#include "local_players.h"

#include <QPointer>

void PlayerNameFieldState::pick() {
    detach([](QPointer<PlayerNameFieldState> self) -> QCoro::Task<> {
        auto picking = pickLocalPlayer(self->ui().opener());
        const std::optional<QString> name = co_await std::move(picking);
        if (self && name) emit self->picked(*name);
    }(this));
}
