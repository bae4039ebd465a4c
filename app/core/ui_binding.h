#pragma once
namespace engine { class EngineContext; }

// Prepares the toolkit for the app's views: the Material style, the en_US
// locale for the toolkit's own texts, and the import path of our QML module.
void initUiBinding(engine::EngineContext *context);
