// The host program on Windows: runs the app module in its own window.

#include "command_line.h"
#include "diagnostics.h"
#include "host_window.h"

#include <windows.h>

#include <objbase.h>

namespace {

// The folder of the executable, so that the app is found wherever the program
// is started from.
std::wstring executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

engine::EngineProject projectFromFolder(const std::wstring &folder) {
    const std::wstring base = executableFolder() + folder;
    engine::EngineProject project;
    project.assetsPath = base + L"\\app_assets";
    project.icuDataPath = base + L"\\icudtl.dat";
    project.appModulePath = base + L"\\app.so";
    return project;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    setUpDiagnostics();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    engine::EngineProject project = projectFromFolder(L"data");
    project.entryPointArguments = commandLineArguments();

    HostWindow window(project);
    if (!window.createMainWindow(L"Quillon", {10, 10}, {1280, 720})) return 1;
    window.quitWhenClosed(true);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}
