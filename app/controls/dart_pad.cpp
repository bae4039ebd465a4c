/*
 * Judges a visit from its darts: padOutcome subtracts padScore's points from the rest, then
 * applies the out rule to what is left.
 */
#include "dart_pad.h"

QString PadDart::label() const {
    if (number == 0) return QStringLiteral("0");
    if (number == 25) return multiplier == 2 ? QStringLiteral("Bull") : QStringLiteral("25");
    static const char prefix[] = {'S', 'D', 'T'};
    return QLatin1Char(prefix[std::clamp(multiplier, 1, 3) - 1]) + QString::number(number);
}

int padScore(const QList<PadDart> &darts, bool doubleIn) {
    int points = 0;
    bool open = !doubleIn;
    for (const PadDart &d : darts) {
        // The opening double itself counts: S20, D10, S5 under double in score 20 + 5 = 25.
        if (!open && d.isDouble()) open = true;
        if (open) points += d.multiplier * d.number;
    }
    return points;
}

PadOutcome padOutcome(int rest, const QList<PadDart> &darts, bool doubleOut, bool masterOut, bool doubleIn) {
    const int d = rest - padScore(darts, doubleIn);
    const bool needsDouble = doubleOut || masterOut;
    if (d < 0) return PadOutcome::bust;
    // A rest of 1 cannot be finished on a double or a treble.
    if (needsDouble && d == 1) return PadOutcome::bust;
    if (d != 0) return PadOutcome::open;
    if (!needsDouble) return PadOutcome::checkout;
    const PadDart last = darts.isEmpty() ? PadDart{} : darts.last();
    if (last.isDouble()) return PadOutcome::checkout;
    if (masterOut && last.multiplier == 3 && last.number >= 1) return PadOutcome::checkout;
    // Zero reached on the wrong bed, such as S20 at rest 20 under double out.
    return PadOutcome::bust;
}
