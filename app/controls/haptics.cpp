/*
 * Passes each requested kind of feedback to one process-wide sink, and drops it while the sink is
 * empty.
 */
#include "haptics.h"

namespace {
Haptics::Sink &sink() {
    static Haptics::Sink s;
    return s;
}
} // namespace

void Haptics::selectionClick() { emitKind(Kind::selectionClick); }
void Haptics::heavyImpact() { emitKind(Kind::heavyImpact); }
void Haptics::setSink(Sink s) { sink() = std::move(s); }
void Haptics::emitKind(Kind kind) {
    if (sink()) sink()(kind);
}
