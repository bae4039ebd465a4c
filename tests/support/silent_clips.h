#pragma once
// The caller's audio in a test that does not listen: nothing is played, and
// every clip ends at once from the event loop, as a short clip would.

#include "caller/caller_player.h"
#include "caller/clip_player.h"

#include <QMetaObject>

class SilentClips : public ClipPlayer {
public:
    void play(const QString &) override { QMetaObject::invokeMethod(this, &ClipPlayer::ended, Qt::QueuedConnection); }
    void stop() override {}
    void release() override {}
};

// For the `clips` of a LocalScorerGame.
inline CallerPlayer::Factory silentClips() {
    return []() -> ClipPlayer * { return new SilentClips; };
}
