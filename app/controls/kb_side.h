#pragma once
// One side of the keyboard scorer's board: what every caller (the X01
// scorers, the second-screen scoreboard) fills in for the left and the right
// panel, and the six statistics rows beside the running game.

#include "throw_entry.h"

#include "rules/x01.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct KbSide {
    RestMark mark = RestMark::None;
    QString header; // small line above the names, shown in capitals; may be empty
    QStringList names;
    QString restText;
    bool active = false;
    bool won = false;
    int legs = 0;
    bool startsLeg = false;
    QList<ThrowEntry> history; // the running leg, oldest first
    QList<QPair<QString, QString>> stats;
    friend bool operator==(const KbSide &, const KbSide &) = default;
};

// The rows "Ø Spiel" (as given), "Ø Leg", "Darts", "100+", "140+" and "171+".
// The visit lists hold this side's visits of the game and of the running leg.
QList<QPair<QString, QString>> kbStats(const QString &gameAverage, const QList<ScoredVisit> &gameVisits,
                                       const QList<ScoredVisit> &legVisits);
