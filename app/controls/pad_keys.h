#pragma once
// What the number pads share: the size of a key label that never shrinks
// below its base and grows with large keys, and which of the keys 1, 2 and 3
// check out by a long press.

#include <QString>
#include <QVariant>
#include <optional>

// max(base, min(0.46 × key height, 0.8 × key width / (0.62 × max(2, characters)))).
qreal padLabelSize(qreal base, qreal keyWidth, qreal keyHeight, int characters);

// Keys 1 to 3 whose number is at least the minimum darts; none without a minimum.
bool offersCheckout(int key, std::optional<int> minDarts);

// A QML value (a number, or null / undefined for none) as an optional int.
std::optional<int> optionalInt(const QVariant &value);
QVariant optionalValue(std::optional<int> value);
