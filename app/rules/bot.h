#pragma once
// Computer opponents: five strengths, and a throw model that aims like a
// player, scatters each dart around its target and reads the bed it hit.
// QtCore only.

#include "x01.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <functional>

class QRandomGenerator;

struct BotLevel {
    QString levelId;
    QString persona;
    QString leagueLabel;
    int avgFrom = 0;
    int avgTo = 0;
    double sigmaMm = 0; // scatter per axis

    QString avgLabel() const; // "Ø 30–35"

    // The five levels, weakest first.
    static const QList<BotLevel> &all();
    static const BotLevel *byId(const QString &id);
};

struct BotDart {
    SegmentName segment; // "0" for a miss
    int value = 0;
    bool isDouble = false;
};

struct BotVisit {
    QList<BotDart> darts; // every dart thrown, also those that did not count before double in
    int points = 0;       // the rest for a checkout, else the darts that counted
    bool checkout = false;
    bool bust = false;
};

// Uniform numbers in [0, 1). Copies should share their state, as
// randomSourceOf does, so that one source serves every bot of a screen.
using RandomSource = std::function<double()>;
RandomSource randomSourceOf(QRandomGenerator &generator);

class Bot {
public:
    Bot(const BotLevel &level, RandomSource random, double doubleSpread = 0.8);

    BotVisit playVisit(int rest, bool doubleOut, bool masterOut, bool needsIn);
    SegmentName aim(int rest, int dartsLeft, bool doubleOut, bool masterOut) const;
    BotDart throwAt(const SegmentName &target);

    const BotLevel &level() const { return m_level; }
    double doubleSpread;

private:
    double gauss();

    BotLevel m_level;
    RandomSource m_random;
};

// The board in millimetres, origin in the bull's centre, y up.
QPointF aimPoint(const SegmentName &target);
BotDart dartAt(double x, double y);
