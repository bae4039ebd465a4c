/*
 * Turns a key press into the index of one of two names, and derives button and text sizes from the
 * space available.
 */
#include "bull_off.h"

#include "core/hotkeys.h"

#include <algorithm>

int BullOff::indexForKey(int key, int modifiers, int count) {
    const auto id = keyIdFromQt(key, Qt::KeyboardModifiers(modifiers));
    if (!id) return -1;
    const QString digit = digitKeys().value(*id);
    const int index = digit == QLatin1String("1") ? 0 : digit == QLatin1String("2") ? 1 : -1;
    // With a count of 1, the second key gives -1.
    return index < count ? index : -1;
}

qreal BullOff::dialogButtonHeight(qreal screenHeight) { return std::clamp(0.32 * screenHeight, 120.0, 300.0); }

qreal BullOff::nameSize(qreal height, qreal width) { return std::max(1.0, std::min(0.22 * height, width / 7)); }
