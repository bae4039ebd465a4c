#pragma once
// How a scorer's body arranges its panels and its input in the space it
// gets, beside the sizes of layout_rules.

#include <QSizeF>
#include <QString>
#include <QVariantMap>

struct ScorerBodyLayout {
    // "keyboard" (the keyboard scorer of two seats), "keyboardPanels" (panels
    // above the typed-input box and the shortcut bar) or "touch" (panels and a pad).
    QString arrangement;
    bool landscape = false;
    bool compact = false;
    bool grid = false;   // the panels in a grid rather than one row
    int columns = 1;     // of the grid
    qreal padWidth = 0;  // landscape: the pad beside the panels
    qreal padHeight = 0; // portrait: the pad below them
    qreal margin = 0;
    qreal gap = 0;
    friend bool operator==(const ScorerBodyLayout &, const ScorerBodyLayout &) = default;

    // For the views: every member by its name.
    QVariantMap toMap() const;
};

// Whether the keyboard layout, when it is chosen and the input is by total,
// gets the keyboard scorer in a space of this size.
bool keyboardScorerFits(QSizeF space);
// The body's arrangement for its size, the seats and the settings.
ScorerBodyLayout scorerBodyLayout(QSizeF body, int seats, bool keyboardLayout, bool dartInput);
