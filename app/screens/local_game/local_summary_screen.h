#pragma once
// The end-of-game statistics page of an X01 game ("LocalSummaryScreen.qml").
// It declares its state from the LocalSummary it is opened with, and answers
// "undo", "rematch", "done", or "" when it was closed by the back navigation.
// Both scorer families open it here.

#include "rules/local_game.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class Interaction;

struct LocalSummary {
    std::optional<LocalGame> game; // none: a page without a game shows nothing
    bool allowRematch = true;
    std::optional<QString> subtitle; // "Heim – Gast" of a league game
};
Q_DECLARE_METATYPE(LocalSummary)

class LocalSummaryScreen {
public:
    static QString page() { return QStringLiteral("LocalSummaryScreen.qml"); }
    static QVariantMap pageProperties(LocalSummary summary);
    // Pushes the page through `ui`; yields its answer.
    static QCoro::Task<QString> open(Interaction &ui, LocalSummary summary);
};
