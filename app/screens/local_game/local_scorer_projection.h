#pragma once
// What the local scorer shows, worked out from its game alone: the titles,
// the seats, the score panels, the keyboard sides, the scoreboard, its
// footer and the suggestion line. A short-lived view of the game, the bot's
// reveal and the checkout-help setting; it holds no state of its own.

#include "bot_reveal.h"
#include "controls/kb_side.h"
#include "kratzer_mode.h"
#include "rules/local_game.h"
#include "scoreboard/board_state.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// One seat as the score panels and keyboard sides show it.
struct ScorerSeat {
    QString name;
    RestMark mark = RestMark::None;
    int rest = 0; // the shown rest
    bool active = false;
    bool won = false;
    int legs = 0;
    bool startsLeg = false;
    QString lastVisit; // "–", "Bust" or the total
    int legDarts = 0;
    QString average;   // "–" or one decimal
    bool isBot = false;
};

struct LocalScorerProjection {
    const LocalGame &game;
    const KratzerMode *kratzer = nullptr; // a tournament heat
    RevealStep reveal;                    // the bot's darts shown so far
    bool showCheckout = false;            // the finish help (never in a heat)

    QString title() const;
    // The title bar's line; `pcView` for the keyboard scorer.
    QString toolbarTitle(bool pcView) const;
    QString keyboardTitle() const;
    QString winnerName() const;
    QString winSubtitle() const; // "1 : 2 Legs"
    // "Spiel beendet · Sieg für …", the heat's result, the bot's darts or the finish help.
    QString suggestionLine() const;
    // The board footer: the dart line, the finish or the result.
    std::optional<QString> footer() const;
    QString kratzerResult() const;
    QList<int> losers() const;

    int starter() const;
    int shownRemaining(int seat) const;
    ScorerSeat seat(int seat) const;
    // The seat's visits of the running leg and of the game, as the score views
    // take them, and its history in the running leg.
    QList<ScoredVisit> scoredLegVisits(int seat) const;
    QList<ScoredVisit> scoredGameVisits(int seat) const;
    QList<ThrowEntry> history(int seat) const;
    KbSide kbSide(int seat) const;
    QList<KbSide> kbSides() const;
    // Per seat, for the score panels: {mark, names, active, winner, legs,
    // rest, entries, last, darts, average, startsLeg}.
    QVariantList panels() const;
    // What the scoreboard shows of the game now.
    BoardState board() const;

private:
    std::optional<QString> finishHelp() const;
};
