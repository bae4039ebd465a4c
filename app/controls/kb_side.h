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
#include <QtQml/qqmlregistration.h>

struct KbSide {
    Q_GADGET
    QML_VALUE_TYPE(kbSide)
    Q_PROPERTY(QString mark READ markName)
    Q_PROPERTY(QString header MEMBER header)
    Q_PROPERTY(QStringList names MEMBER names)
    Q_PROPERTY(QString restText MEMBER restText)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(bool won MEMBER won)
    Q_PROPERTY(int legs MEMBER legs)
    Q_PROPERTY(bool startsLeg MEMBER startsLeg)
    Q_PROPERTY(QList<ThrowEntry> history MEMBER history)
public:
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

    QString markName() const { return restMarkName(mark); }
};

// The rows "Ø Spiel" (as given), "Ø Leg", "Darts", "100+", "140+" and "171+".
// The visit lists hold this side's visits of the game and of the running leg.
QList<QPair<QString, QString>> kbStats(const QString &gameAverage, const QList<ScoredVisit> &gameVisits,
                                       const QList<ScoredVisit> &legVisits);
