/*
 * Turns visits into running totals: from 501, a 60 and then a busted 100 give rests 441 and 441,
 * darts 3 and 6.
 */
#include "throw_entry.h"

QList<ThrowEntry> ThrowEntry::fromVisits(int startScore, const QList<ScoredVisit> &visits) {
    QList<ThrowEntry> entries;
    entries.reserve(visits.size());
    int darts = 0;
    int rest = startScore;
    for (const ScoredVisit &v : visits) {
        darts += v.darts;
        if (!v.bust) rest -= v.score;
        entries.append({darts, v.score, rest, v.bust, v.checkout});
    }
    return entries;
}
