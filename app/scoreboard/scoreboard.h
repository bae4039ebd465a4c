#pragma once
namespace engine { class EngineContext; }

// Starts the second-screen scoreboard app in the context's view: it listens on
// "pellinor/display" and says "ready" when it runs. No Session exists there.
bool runScoreboard(engine::EngineContext *context);
