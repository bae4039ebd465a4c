#pragma once
// Taps that come while a page slides in or out. The page stack takes no
// pointer input while it moves, so a tap then (the back arrow tapped right
// after the tap that opened the page) would be lost. Such a tap, from its
// press to its release, waits at the window instead and reaches the pages,
// in order and where it was given, as soon as they rest: as if it had come
// a moment later.

class QQuickItem;
class QQuickWindow;

namespace TapHold {
// Holds the taps of `window` that begin while `stack` (the StackView of the
// pages) is busy.
void watch(QQuickWindow *window, QQuickItem *stack);
// Pointer events that wait at the window now.
int waiting(const QQuickWindow *window);
} // namespace TapHold
