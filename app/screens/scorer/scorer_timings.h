#pragma once
// The intervals and time-outs of the online scorer, in one place. They run
// on the Clock; a test passes its own with the scorer's arguments and steps a
// ManualClock.

struct ScorerTimings {
    int pollMs = 10000;          // the poll of the shown game
    int flushMs = 3000;          // the queue's flush while visits wait
    int syncWaitMs = 2000;       // the waiting dialog's retry
    int countdownTickMs = 1000;  // one second of the win countdown
    int flushWaitMs = 12000;     // how long an undo waits for a running flush
    int directTimeoutMs = 6000;  // a visit sent straight to the server
    int flushTimeoutMs = 30000;  // a visit sent from the queue
};
