#include "player_name_field_state.h"

#include "core/tasks.h"
#include "local_players.h"

#include <QPointer>

void PlayerNameFieldState::pick() {
    detach([](QPointer<PlayerNameFieldState> self) -> QCoro::Task<> {
        const std::optional<QString> name = co_await pickLocalPlayer(dialogOpener(self));
        if (self && name) emit self->picked(*name);
    }(this));
}
