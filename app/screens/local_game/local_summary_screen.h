#pragma once
// Opening the end-of-game statistics page of an X01 game.

#include "rules/local_game.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

class LocalSummaryScreen {
public:
    // Pushes the summary above the context's page; yields "undo", "rematch",
    // "done", or "" when it was closed by the back navigation.
    static QCoro::Task<QString> open(const QObject *context, LocalGame game, bool allowRematch,
                                     std::optional<QString> subtitle);
};
