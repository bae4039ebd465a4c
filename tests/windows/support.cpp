/*
 * Pumps the thread's messages, manages temporary folders, starts programs under a time limit and
 * redirects this process's stderr and imports. The pumping functions take messages through
 * dispatchOne, which leaves the outcome of a quit message in g_quit until takeQuitMessage collects
 * it. An Installation puts the program into a TempDir; runProgram then builds a command line and
 * an environment block, starts the process and waits for it, through debugUntilExit if a debugger
 * is wanted. CapturedStderr writes to a file in its own TempDir and reads it back once. The quit
 * flag and stderr are shared by the whole process, so uses of them must not overlap.
 */
#include "support.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace support {

namespace {
// Reflects the latest WM_QUIT taken from the queue: a later one with a nonzero code turns it false
// again.
bool g_quit = false;

// Returns true for WM_QUIT as well, so a caller's loop goes on draining what is queued behind it.
// PeekMessageW, unlike GetMessageW, does not signal a quit through its result.
bool dispatchOne() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) {
        g_quit = message.wParam == 0;
        return true;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

std::wstring executableFolder() {
    wchar_t path[4096];
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    std::wstring p(path, length);
    return p.substr(0, p.find_last_of(L"\\/"));
}

// Works depth first because RemoveDirectoryW only removes empty folders. Failed deletions are not
// reported.
void removeTree(const std::wstring &path) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Following these two entries would recurse without end or climb into the parent.
            // `continue` jumps to the loop condition, so the search still advances.
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(find, &entry));
        // Closed before the folder is removed, since an open search handle can keep it in place.
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

// Applies `changes` to a copy of this process's environment and returns the form CreateProcessW
// takes: NAME=value strings, each ended by a null, and one more null at the end. `vars` is keyed
// by upper-case names, so a change to "path" replaces "Path"; `names` keeps the spelling to write
// out. An erased variable may stay in `names`, which has no effect because the output follows
// `vars`.
std::wstring environmentBlock(const std::map<std::wstring, std::optional<std::wstring>> &changes) {
    std::map<std::wstring, std::wstring> vars; // names compare case-insensitively on Windows
    auto upper = [](std::wstring s) {
        for (auto &c : s) c = towupper(c);
        return s;
    };
    std::map<std::wstring, std::wstring> names;
    wchar_t *block = GetEnvironmentStringsW();
    for (const wchar_t *p = block; *p; p += wcslen(p) + 1) {
        const std::wstring entry = p;
        // Windows keeps per-drive directories as entries such as "=C:=C:\work". Searching from
        // index 1 gives the name "=C:"; from 0 it would be empty.
        const size_t eq = entry.find(L'=', 1);
        if (eq == std::wstring::npos) continue;
        const std::wstring name = entry.substr(0, eq);
        vars[upper(name)] = entry.substr(eq + 1);
        names[upper(name)] = name;
    }
    FreeEnvironmentStringsW(block);
    for (const auto &[name, value] : changes) {
        if (value) {
            vars[upper(name)] = *value;
            names[upper(name)] = name;
        } else {
            vars.erase(upper(name));
        }
    }
    std::wstring out;
    for (const auto &[key, value] : vars) out += names[key] + L"=" + value + L'\0';
    out += L'\0';
    return out;
}

// Must run on the thread that created the process, as debug events are delivered only there. The
// limit is checked when 200 ms pass without an event, and STILL_ACTIVE then tells runProgram that
// the process has not ended.
DWORD debugUntilExit(const PROCESS_INFORMATION &process, int limitMs) {
    const ULONGLONG end = GetTickCount64() + limitMs;
    for (;;) {
        DEBUG_EVENT event;
        if (!WaitForDebugEvent(&event, 200)) {
            if (GetTickCount64() > end) return STILL_ACTIVE;
            continue;
        }
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            // The debugger owns the file handles that come with these events. Left open, they
            // could keep the program's file from being deleted with its temporary folder.
            if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT:
            // A process started under a debugger raises a breakpoint while loading, which has to
            // be continued as handled. Other exceptions go back to the program, so its own
            // handlers run or it ends with the exception's code.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            if (event.dwProcessId == process.dwProcessId) {
                // The process stays suspended in its exit until this event is continued, so its
                // handle would not become signalled without this call.
                ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
                return event.u.ExitProcess.dwExitCode;
            }
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
}

} // namespace

// Empties the queue before each test of `done`, so the condition sees the effects of those
// messages. It is tested at least once, even with a limit of 0, and success wins over an expired
// limit.
bool pumpUntil(const std::function<bool()> &done, int limitMs) {
    const ULONGLONG end = GetTickCount64() + limitMs;
    for (;;) {
        while (dispatchOne()) {
        }
        if (done()) return true;
        if (GetTickCount64() > end) return false;
        // Wakes early for new input; the 50 ms cap lets `done` also notice changes that send no
        // message, such as a file written by another process.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

void pump() {
    while (dispatchOne()) {
    }
}

// Pumps first so that a quit still in the queue counts, then clears the flag so that it is
// reported once.
bool takeQuitMessage() {
    pump();
    const bool quit = g_quit;
    g_quit = false;
    return quit;
}

// The first call measures, the second fills. With an explicit length no terminator is counted and
// embedded nulls survive; empty text returns early because the API rejects a length of 0.
std::wstring widen(const std::string &utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring &text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Sharing for writing allows reading a file that another process still has open. A missing file
// and an empty one give the same result; `exists` tells them apart.
std::string readFile(const std::wstring &path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string content;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return content;
}

// Replaces former content. True means the file took every byte, not merely that it could be
// opened.
bool writeFile(const std::wstring &path, const std::string &content) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, content.data(), DWORD(content.size()), &written, nullptr) &&
                    written == content.size();
    CloseHandle(file);
    return ok;
}

bool exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The process id separates test programs running at once, the counter separates folders within
// one: pw4120-1, then pw4120-2. If a name is taken, the loop tries the next number.
TempDir::TempDir() {
    static unsigned counter = 0;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    for (;;) {
        m_path = std::wstring(base) + L"pw" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++counter);
        if (CreateDirectoryW(m_path.c_str(), nullptr)) break;
    }
}

// The prefix lifts the MAX_PATH limit, so deeply nested content can be deleted too. It needs an
// absolute path with backslashes.
TempDir::~TempDir() { removeTree(L"\\\\?\\" + m_path); }

// `folder` must exist already: CreateDirectoryW makes one level at a time, which is also why data
// comes before app_assets.
void makeDataFolder(const std::wstring &folder) {
    const std::wstring data = folder + L"\\data";
    CreateDirectoryW(data.c_str(), nullptr);
    CreateDirectoryW((data + L"\\app_assets").c_str(), nullptr);
    writeFile(data + L"\\icudtl.dat", "icu");
    writeFile(data + L"\\app.so", "app");
}

// `root` is constructed before this body runs, so exe() already names a path in an existing
// folder.
Installation::Installation() {
    CopyFileW((executableFolder() + L"\\pellinor.exe").c_str(), exe().c_str(), FALSE);
    makeDataFolder(root.path());
}

// A program that could not be started and one stopped at the limit both return with `finished`
// false.
Run runProgram(const std::wstring &exe, const Launch &launch, int limitMs) {
    // The quotes keep a path with spaces together as the first argument. `launch.arguments` is
    // appended as it is, so callers do their own quoting.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!launch.arguments.empty()) commandLine += L" " + launch.arguments;
    std::wstring env = environmentBlock(launch.env);
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    DWORD flags = CREATE_UNICODE_ENVIRONMENT;
    HANDLE streams = INVALID_HANDLE_VALUE;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (launch.inheritConsole && !launch.outputFile.empty()) {
        streams = CreateFileW(launch.outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inherit, CREATE_ALWAYS, 0, nullptr);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = startup.hStdError = streams;
    } else if (!launch.inheritConsole) {
        flags |= DETACHED_PROCESS;
        // Wine's C runtime cannot reopen a standard stream that started
        // without any handle (Windows' can): hand the program the null device.
        streams = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inherit, OPEN_EXISTING, 0, nullptr);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = streams;
    }
    if (launch.underDebugger) flags |= DEBUG_ONLY_THIS_PROCESS;
    // CreateProcessW may write to the command line, hence the mutable buffer. Handle inheritance
    // is switched on only when there is a stream to pass.
    const BOOL started =
        CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, streams != INVALID_HANDLE_VALUE, flags,
                       env.data(), launch.workingDir.empty() ? nullptr : launch.workingDir.c_str(), &startup, &process);
    // The child holds its own inherited copy; keeping this one would leave the output file open
    // here.
    if (streams != INVALID_HANDLE_VALUE) CloseHandle(streams);
    if (!started) return {};
    Run run;
    DWORD code = STILL_ACTIVE;
    if (launch.underDebugger) {
        code = debugUntilExit(process, limitMs);
    } else {
        // The callback runs on this thread before the wait, so its time does not count towards
        // `limitMs`. It is not called for a run under the debugger.
        if (launch.whileRunning) launch.whileRunning(process.dwProcessId);
        if (WaitForSingleObject(process.hProcess, limitMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    }
    run.finished = code != STILL_ACTIVE;
    if (run.finished) {
        run.exitCode = code;
    } else {
        // Termination finishes asynchronously. The wait gives Windows time to release the
        // executable, which could not be deleted before.
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

HWND findWindowOf(DWORD processId, const wchar_t *className) {
    struct Search {
        DWORD processId;
        const wchar_t *className;
        HWND found = nullptr;
    } search{processId, className};
    // Windows are visited from the top down and FALSE ends the search at the first match. The
    // lambda captures nothing, as a C callback requires; its state travels in the LPARAM, valid
    // because EnumWindows returns only after the last callback.
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto *s = reinterpret_cast<Search *>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (owner != s->processId || wcscmp(name, s->className) != 0) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Flushing first sends earlier text to the old target. The old descriptor is saved, stderr's is
// pointed at the file, and the extra descriptor is closed, leaving stderr as the one that holds
// the file open.
CapturedStderr::CapturedStderr() {
    std::fflush(stderr);
    m_saved = _dup(_fileno(stderr));
    const int file = _wopen(m_dir.file(L"stderr.txt").c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0600);
    _dup2(file, _fileno(stderr));
    _close(file);
}

// Restores stderr even if no test asked for the text. Members are destroyed after this body, so
// the file is closed before `m_dir` deletes it.
CapturedStderr::~CapturedStderr() { text(); }

// Flush, restore, then read: restoring closes the file with everything in it. Later calls return
// the stored text.
std::string CapturedStderr::text() {
    if (m_done) return m_text;
    m_done = true;
    std::fflush(stderr);
    _dup2(m_saved, _fileno(stderr));
    _close(m_saved);
    m_text = readFile(m_dir.file(L"stderr.txt"));
    return m_text;
}

// Walks the import table of the loaded executable; table offsets are relative to its base address.
// Calls made from other modules, or through GetProcAddress, are not redirected. Passing the
// returned pointer as `replacement` undoes the change.
void *patchImport(const char *dll, const char *function, void *replacement) {
    auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
    auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto *d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress); d->Name; ++d) {
        if (_stricmp(reinterpret_cast<char *>(base + d->Name), dll) != 0) continue;
        // Two parallel lists: `names` still says what was imported, while the loader has
        // overwritten `slots` with addresses. They must advance together.
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + d->OriginalFirstThunk);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name; its value would be misread as an offset.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto *byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<char *>(byName->Name), function) != 0) continue;
            DWORD old = 0;
            // The page may be read-only after loading, so it is made writable for this one store
            // and then gets its former protection back.
            VirtualProtect(&slots->u1.Function, sizeof(void *), PAGE_READWRITE, &old);
            void *previous = reinterpret_cast<void *>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof(void *), old, &old);
            return previous;
        }
    }
    return nullptr;
}

} // namespace support
