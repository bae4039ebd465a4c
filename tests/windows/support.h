#pragma once
// Helpers of the Windows host's tests: the message loop, temporary folders,
// the host program in a folder of its own, and runs of it.

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace support {

// Dispatches the thread's messages until `done` holds; false when it still
// does not after `limitMs` (a guard against a hang, not a timing).
bool pumpUntil(const std::function<bool()> &done, int limitMs = 20000);
// Dispatches what is queued now.
void pump();
// Whether a quit message with code 0 came through pumpUntil or pump.
bool takeQuitMessage();

std::wstring widen(const std::string &utf8);
std::string narrow(const std::wstring &text);

std::string readFile(const std::wstring &path);
bool writeFile(const std::wstring &path, const std::string &content);
bool exists(const std::wstring &path);

// A fresh folder below the temporary folder, removed with its content.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::wstring &path() const { return m_path; }
    std::wstring file(const std::wstring &name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// data\ with the asset folder, the ICU data file and the app module below `folder`.
void makeDataFolder(const std::wstring &folder);

// pellinor.exe copied into a folder of its own, with data\ beside it.
struct Installation {
    TempDir root;
    std::wstring exe() const { return root.file(L"pellinor.exe"); }
    std::wstring data() const { return root.file(L"data"); }
    Installation();
};

struct Run {
    DWORD exitCode = 0;
    bool finished = false;
};

struct Launch {
    std::wstring arguments;                               // after the program name
    std::wstring workingDir;                              // empty: the current one
    std::map<std::wstring, std::optional<std::wstring>> env; // none removes the variable
    bool inheritConsole = false;                          // else started without one
    std::wstring outputFile;                               // with inheritConsole: the standard streams there
    bool underDebugger = false;
    // Runs while the program runs, with its process id.
    std::function<void(DWORD)> whileRunning;
};

Run runProgram(const std::wstring &exe, const Launch &launch, int limitMs = 30000);

// The top-level window of class `className` of a process, hidden ones too.
HWND findWindowOf(DWORD processId, const wchar_t *className);

// Standard error of this process into a file while it lives.
class CapturedStderr {
public:
    CapturedStderr();
    ~CapturedStderr();
    std::string text(); // ends the capture

private:
    TempDir m_dir;
    int m_saved = -1;
    std::string m_text;
    bool m_done = false;
};

// Points this executable's import of `function` from `dll` at `replacement`;
// returns the former target, or null when there is no such import.
void *patchImport(const char *dll, const char *function, void *replacement);

} // namespace support
