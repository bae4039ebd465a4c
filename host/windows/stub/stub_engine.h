#pragma once
// A stand-in for the UI engine's embedding library and the two plug-ins, for
// builds without the real engine. Its view is a plain child window, its app
// talks on the window channel like the real app does, and tests steer it.
//
// In a program the switches come from the environment:
//   STUB_ENGINE_FAIL=1        the engine cannot be created
//   STUB_ENGINE_HOLD_FRAME=1  no frame is drawn, so the window stays hidden
//   STUB_APP_CLOSE=1          the app calls "close" once it is fullscreen

#include "engine/standard_codec.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace stub {

struct Controls {
    bool failCreation = false;
    bool holdFrames = false;
    bool closeOnFullscreen = false;
    bool quiet = false;            // no lines on standard error
    UINT handledMessage = 0;       // a top-level message the engine claims
    LRESULT handledResult = 0;
};

Controls &controls();
// Switches back to their defaults; clears the journal, the sent messages and the counters.
void reset();

// What happened, in order: "registrar <name>", "plugin audio", "plugin url",
// "handler <channel>", "no handler <channel>", "redraw", "frame".
const std::vector<std::string> &journal();

struct Sent {
    std::string channel;
    engine::Bytes message;
};
// Messages the host sent to the app.
const std::vector<Sent> &sentToApp();

// The app's side: sends to the host. The message is delivered on a later turn
// of the message loop; a missing handler answers with no bytes.
void appSend(const std::string &channel, const engine::Bytes &message,
             std::function<void(const engine::Bytes &)> onReply);

// Draws the frame held back by holdFrames.
void releaseFrames();
int fontReloads();
int liveEngines();
HWND viewWindow();

} // namespace stub
