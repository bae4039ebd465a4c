#pragma once
// Memory a large server reply took goes back to the system once the screen
// that showed it is gone. Freed, it would stay with the allocator (a reply is
// decoded on a worker thread, whose arena then holds its pages, and the rows
// made of it are many small blocks), and a device would keep what its
// biggest list ever took.

#include <QtGlobal>

namespace MemoryRelease {

// Once at the start. The reply's blocks are made on a worker and freed on the
// UI thread, and glibc's trim gives back the free top of its main arena only:
// - small blocks freed by another thread than their maker's would wait in the
//   maker's fast bins, unmerged, so the fast bins are off (the per-thread
//   cache still serves the small blocks that come and go quickly);
// - an arena's free top goes back as it is freed once past the trim
//   threshold, which glibc otherwise raises to twice the largest block it
//   ever handed back (a reply's body grown to twice its size), so a worker
//   kept a decoded list for good. The threshold is fixed instead, above
//   what a frame or a visit frees and takes again.
void init();

// Replies from this size on count as large.
inline constexpr qsizetype largeReplyBytes = 256 * 1024;

// A reply of this many bytes was read.
void noteReply(qsizetype bytes);
// A screen went away. When large replies were read since the last time, the
// allocator is asked a moment later, off the UI thread, to give back the
// pages that are free by then (the rest of the page goes right after its state).
void screenGone();
// Whether a release is due (a large reply was read since the last one) or on its way.
bool pending();

} // namespace MemoryRelease
