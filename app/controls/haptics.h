#pragma once
// Haptic feedback of the pads: a selection click for an accepted dart and a
// heavy impact before a long-press checkout. Desktops have no actuator, so
// the default does nothing; tests install a sink to see what was asked for.

#include <functional>

class Haptics {
public:
    enum class Kind { selectionClick, heavyImpact };
    using Sink = std::function<void(Kind)>;

    static void selectionClick();
    static void heavyImpact();
    // An empty sink restores the silent default.
    static void setSink(Sink sink);

private:
    static void emitKind(Kind kind);
};
