#pragma once
namespace engine { class EngineContext; }

// Prepares the toolkit for the app's views: the Material style, the en_US
// locale for the toolkit's own texts, the import path of our QML module and
// the size of the scene graph's texture atlas.
void initUiBinding(engine::EngineContext *context);

// The part of it that decides how the views are drawn (style, texts, atlas),
// for every window of the process; tests and benchmarks draw as the app does.
void initRendering();
