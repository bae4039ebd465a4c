#pragma once
// The end-of-game statistics page of an X01 game ("LocalSummaryScreen.qml"),
// opened with its state; it answers "undo", "rematch", "done", or "" when it
// was closed by the back navigation.

#include <QString>
#include <QVariantMap>

class LocalSummaryScreenState;

class LocalSummaryScreen {
public:
    static QString page() { return QStringLiteral("LocalSummaryScreen.qml"); }
    static QVariantMap pageProperties(LocalSummaryScreenState *state);
};
