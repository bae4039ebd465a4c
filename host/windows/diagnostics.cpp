/*
 * Chooses where diagnostics go, and the first choice that works wins: the parent's console, a new
 * console when a debugger is attached, then a log file that takes over standard error.
 */
#include "diagnostics.h"

#include "engine/engine.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>
#include <string>

namespace {

// Standard error on APPDATA\de.corvenak\pellinor\engine-log.txt, emptied.
bool openEngineLog() {
    wchar_t appData[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
    // 0 means unset or empty. A value too long for the buffer returns the size it needs,
    // terminator included, which is above MAX_PATH.
    if (length == 0 || length >= MAX_PATH) return false;
    std::wstring folder = std::wstring(appData, length) + L"\\de.corvenak";
    // The result is not checked, since the call also fails when the folder exists; a folder that
    // is really missing makes opening the log fail below.
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\pellinor";
    CreateDirectoryW(folder.c_str(), nullptr);
    FILE *log = nullptr;
    if (_wfreopen_s(&log, (folder + L"\\engine-log.txt").c_str(), L"w", stderr) != 0 || !log) return false;
    // Unbuffered, so that the last lines before a crash are already in the file.
    setvbuf(stderr, nullptr, _IONBF, 0);
    return true;
}

bool attachedToParentConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) return true;
    // Already on a console (some parents hand theirs down): that one serves.
    return GetLastError() == ERROR_ACCESS_DENIED;
}

} // namespace

void openDebugConsole() {
    if (!AllocConsole()) return;
    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    engine::resyncOutputStreams();
}

Diagnostics setUpDiagnostics() {
    if (attachedToParentConsole()) return Diagnostics::ParentConsole;
    if (IsDebuggerPresent()) {
        openDebugConsole();
        return Diagnostics::DebugConsole;
    }
    return openEngineLog() ? Diagnostics::EngineLog : Diagnostics::None;
}
