#pragma once
// The remembered names of local games: remembering the players of a started
// game, and the sheet that offers them again.

#include "ui/dialogs.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

class Session;

// "Spieler 3" and the like: what an empty seat is called, never remembered.
bool isDefaultSeatName(const QString &name);

// Puts the names (less the default seat names) first in the remembered list;
// completes when the list is stored.
QCoro::Task<> rememberLocalPlayers(Session *session, QStringList names);

// Opens the player list sheet; yields the chosen name, `unnamed` when that
// entry was chosen, or none when the sheet was dismissed.
QCoro::Task<std::optional<QString>> pickLocalPlayer(DialogOpener open, QSet<QString> exclude = {},
                                                    std::optional<QString> unnamed = std::nullopt);
