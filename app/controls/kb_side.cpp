/*
 * Works out a side's statistics from its visits and returns them as pairs of label and text.
 */
#include "kb_side.h"

QList<QPair<QString, QString>> kbStats(const QString &gameAverage, const QList<ScoredVisit> &gameVisits,
                                       const QList<ScoredVisit> &legVisits) {
    int legPoints = 0;
    int legDarts = 0;
    for (const ScoredVisit &v : legVisits) {
        // A bust adds its darts but no points: 60 with three darts and then a three-dart bust
        // average 30.0.
        legDarts += v.darts;
        if (!v.bust) legPoints += v.score;
    }
    int tons = 0, tons40 = 0, maxes = 0;
    for (const ScoredVisit &v : gameVisits) {
        if (v.bust) continue;
        // Tested from the top, so a visit counts in one band only: 180 adds to 171+, not to 140+
        // or 100+.
        if (v.score >= 171)
            ++maxes;
        else if (v.score >= 140)
            ++tons40;
        else if (v.score >= 100)
            ++tons;
    }
    const QString legAverage =
        legDarts == 0 ? QStringLiteral("–") : QString::number(double(legPoints) / legDarts * 3, 'f', 1);
    return {{QStringLiteral("Ø Spiel"), gameAverage},
            {QStringLiteral("Ø Leg"), legAverage},
            {QStringLiteral("Darts"), QString::number(legDarts)},
            {QStringLiteral("100+"), QString::number(tons)},
            {QStringLiteral("140+"), QString::number(tons40)},
            {QStringLiteral("171+"), QString::number(maxes)}};
}
