#pragma once
// Darts entered one by one: a multiplier and a board number per dart, their
// points under double in, and whether the visit is still open, bust or
// checked out under the out rule.

#include <QList>
#include <QString>

struct PadDart {
    int multiplier = 1; // 1, 2 or 3; a miss always 1
    int number = 0;     // 0 for a miss, 1 to 20, or 25 for the bull
    friend bool operator==(const PadDart &, const PadDart &) = default;

    // "0", "25", "Bull", or "S"/"D"/"T" and the number: the bed's name.
    QString label() const;
    bool isDouble() const { return multiplier == 2 && number >= 1; }
};

enum class PadOutcome { open, bust, checkout };

// The points of the darts; with double in, only from the first double (or
// the bull's eye) on.
int padScore(const QList<PadDart> &darts, bool doubleIn);

PadOutcome padOutcome(int rest, const QList<PadDart> &darts, bool doubleOut, bool masterOut, bool doubleIn);
