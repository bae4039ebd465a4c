/*
 * Turns taps and long presses on the training keypad into signals and derives its sizes from the
 * item's height. Backspace, the extra button, "Rest" and the long press are tested against the
 * current properties first and emit nothing when not on offer, while digits and "ok" always pass.
 * The checkout test at the top needs no item.
 */
#include "num_pad_item.h"

#include "haptics.h"
#include "pad_keys.h"
#include "rules/x01.h"

std::optional<QString> checkoutRefusal(int rest, int darts) {
    const std::optional<int> min = minCheckoutDarts(rest, true);
    // No minimum means that no number of darts helps, so this message leaves the darts out.
    if (!min) return QStringLiteral("%1 ist nicht zu checken").arg(rest);
    if (darts < *min)
        return QStringLiteral("%1 geht nicht mit %2 Dart%3").arg(rest).arg(darts).arg(darts == 1 ? "" : "s");
    return std::nullopt;
}

NumPadItem::NumPadItem(QQuickItem *parent) : ControlItem(parent) {}

NumPadSizes NumPadItem::sizesFor(qreal height, bool hasExtra) {
    NumPadSizes s;
    s.display = std::clamp(0.14 * height, 40.0, 76.0);
    s.extra = hasExtra ? std::clamp(0.12 * height, 40.0, 68.0) : 0.0;
    // The four key rows share what is left: a height of 400 with an extra button gives 56 and 48,
    // then (400 − 56 − 48 − 16) / 4 × 0.42 = 29.4.
    s.keyFont = std::clamp((height - s.display - s.extra - 16) / 4 * 0.42, 18.0, 40.0);
    return s;
}

QVariant NumPadItem::checkoutMinDartsValue() const { return optionalValue(m_minDarts); }
void NumPadItem::setCheckoutMinDartsValue(const QVariant &v) { setCheckoutMinDarts(optionalInt(v)); }

bool NumPadItem::offersLongPress(int key) const { return m_hasCheckout && offersCheckout(key, m_minDarts); }

QList<int> NumPadItem::longPressKeys() const {
    QList<int> keys;
    for (int k = 1; k <= 3; ++k)
        if (offersLongPress(k)) keys.append(k);
    return keys;
}

void NumPadItem::tapKey(const QString &key) {
    if (key == QLatin1String("back")) {
        if (backspaceEnabled()) emit backspace();
    } else if (key == QLatin1String("ok")) {
        emit ok();
    } else if (key.size() == 1 && key[0].isDigit()) {
        emit digit(key);
    }
}

void NumPadItem::tapExtra() {
    if (hasExtra()) emit extra();
}

void NumPadItem::tapRest() {
    if (m_hasRest) emit rest();
}

void NumPadItem::longPress(int key) {
    if (!offersLongPress(key)) return;
    Haptics::heavyImpact();
    emit checkout(key);
}
