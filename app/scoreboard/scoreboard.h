#pragma once
// The second-screen scoreboard app: the board JSON that arrives as "update"
// on the display channel "pellinor/display", shown full screen; it calls
// "ready" once at start and shows the reply. No Session exists there.

class ScoreboardAppState;
namespace engine { class EngineContext; }

// False when its view cannot be made.
bool runScoreboard(engine::EngineContext *context);

// The app's state in a running scoreboard (for tests), or null.
ScoreboardAppState *scoreboardStateOf(engine::EngineContext *context);
