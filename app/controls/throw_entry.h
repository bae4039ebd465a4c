#pragma once
// How a scorer side's visits reach the displays and statistics: `ScoredVisit`
// is one visit as the scorers hand it over, `ThrowEntry` one line of a side's
// history in the running leg. The board JSON carries the entries too.

#include <QList>
#include <QObject>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

struct ScoredVisit {
    bool bust = false;
    bool checkout = false;
    int darts = 3; // 1 to 3; fewer than 3 only for a checkout
    int score = 0; // as entered: a bust keeps its score, but counts 0 points
    friend bool operator==(const ScoredVisit &, const ScoredVisit &) = default;
};

struct ThrowEntry {
    Q_GADGET
    QML_VALUE_TYPE(throwEntry)
    Q_PROPERTY(int dartsSoFar MEMBER dartsSoFar)
    Q_PROPERTY(int score MEMBER score)
    Q_PROPERTY(int rest MEMBER rest)
    Q_PROPERTY(bool bust MEMBER bust)
    Q_PROPERTY(bool checkout MEMBER checkout)
public:
    int dartsSoFar = 0; // the side's darts in the leg up to and including this visit
    int score = 0;      // as entered
    int rest = 0;       // the side's rest after this visit
    bool bust = false;
    bool checkout = false;
    friend bool operator==(const ThrowEntry &, const ThrowEntry &) = default;

    // One entry per visit, in order. `startScore` is the side's rest at the
    // start of the leg (its handicap start where the game has one). A bust
    // repeats the rest before it; a checkout leaves 0.
    static QList<ThrowEntry> fromVisits(int startScore, const QList<ScoredVisit> &visits);
};
