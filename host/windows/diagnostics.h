#pragma once
// Where the host's diagnostic output goes: the parent's console, a console of
// its own under a debugger, or else the engine log below APPDATA.

enum class Diagnostics { ParentConsole, DebugConsole, EngineLog, None };

Diagnostics setUpDiagnostics();

// A new console with standard output and error on it.
void openDebugConsole();
