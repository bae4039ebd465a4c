#pragma once
// What the online scorer shows, read off its state on every rebuild: the
// title, the layout for the body's size, the two sides as score panels, as
// keyboard sides and as scoreboard cards, and the finished bar.

#include "scorer_game.h"

#include "controls/kb_side.h"
#include "scoreboard/board_state.h"

#include <QSizeF>
#include <QString>
#include <QVariantMap>

class ScorerScreenState;

// How the body arranges the sides and the input in the space it gets.
struct ScorerLayout {
    bool keyboard = false;  // the keyboard scorer
    bool landscape = false; // pad layouts: the pad beside the panels
    qreal padWidth = 0;
    qreal padHeight = 0;
    friend bool operator==(const ScorerLayout &, const ScorerLayout &) = default;
};

namespace ScorerDisplay {

// The keyboard scorer needs the session's keyboard layout, the total input
// and at least 760 × 420.
bool keyboardFits(QSizeF space, bool keyboardLayout, bool dartInput);
ScorerLayout layout(QSizeF body, bool keyboardLayout, bool dartInput);

QString gameLabel(const ScorerScreenState &s);
QString title(const ScorerScreenState &s, bool keyboard);
QString keyboardTitle(const ScorerGame &game);
QString bestOf(int legsToWin); // "Best of <2n − 1>"
QString caption(const ScorerScreenState &s, Side side);
RestMark mark(const ScorerGame &game, Side side);
QString lastVisitText(const ScorerGame &game, Side side);
QList<ThrowEntry> history(const ScorerGame &game, Side side);
QList<QPair<QString, QString>> stats(const ScorerGame &game, Side side);
QVariantMap panel(const ScorerScreenState &s, Side side);
KbSide kbSide(const ScorerScreenState &s, Side side);
BoardState board(const ScorerScreenState &s);
// The same from the sides as the keyboard scorer shows them (their history and statistics).
BoardState board(const ScorerScreenState &s, const QList<KbSide> &sides);
QString finishedText(const ScorerGame &game);

} // namespace ScorerDisplay
