/*
 * Holds the label sizing and long-press rule of the number pads and converts between QML values
 * and optional ints.
 */
#include "pad_keys.h"

#include <algorithm>
#include <cmath>

qreal padLabelSize(qreal base, qreal keyWidth, qreal keyHeight, int characters) {
    // One character counts as two, so "5" gets the size of "20" on an equal key.
    const qreal fitting = std::min(0.46 * keyHeight, 0.8 * keyWidth / (0.62 * std::max(2, characters)));
    return std::max(base, fitting);
}

bool offersCheckout(int key, std::optional<int> minDarts) {
    return minDarts && key >= 1 && key <= 3 && key >= *minDarts;
}

std::optional<int> optionalInt(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    // The fraction is cut off, not rounded: 2.9 becomes 2.
    return int(d);
}

QVariant optionalValue(std::optional<int> value) { return value ? QVariant(*value) : QVariant(); }
