// pellinor.exe as a user starts it, with the stub engine: the engine log, the
// arguments the app receives, exit codes and the window's first rectangle.

#include "check.h"
#include "support.h"

#include <algorithm>
#include <optional>
#include <string>

using support::Installation;
using support::Launch;
using support::TempDir;

namespace {

std::wstring logPath(const std::wstring &appData) { return appData + L"\\de.corvenak\\pellinor\\engine-log.txt"; }

// The log is written in text mode: lines end in CR LF.
std::string readLog(const std::wstring &appData) {
    std::string text = support::readFile(logPath(appData));
    std::erase(text, '\r');
    return text;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// A run from another folder that the stub app ends through the window channel.
Launch closingLaunch(const std::wstring &appData, const std::wstring &workingDir, const std::wstring &arguments = {}) {
    Launch launch;
    launch.arguments = arguments;
    launch.workingDir = workingDir;
    launch.env[L"APPDATA"] = appData;
    launch.env[L"STUB_APP_CLOSE"] = L"1";
    return launch;
}

// The argument lines the stub engine wrote, in order.
std::vector<std::string> loggedArguments(const std::string &log) {
    std::vector<std::string> arguments;
    const std::string prefix = "stub engine: argument ";
    size_t at = 0;
    while ((at = log.find(prefix, at)) != std::string::npos) {
        const size_t colon = log.find(": ", at + prefix.size());
        const size_t end = log.find('\n', colon);
        arguments.push_back(log.substr(colon + 2, end - colon - 2));
        at = end;
    }
    return arguments;
}

} // namespace

TEST_CASE(programRunsFromAnyFolderAndEndsWithZeroWhenClosed) {
    Installation install;
    TempDir appData, elsewhere;
    const auto run = support::runProgram(install.exe(), closingLaunch(appData.path(), elsewhere.path()));
    REQUIRE(run.finished);
    CHECK_EQ(run.exitCode, DWORD(0));
    const std::string log = readLog(appData.path());
    // The app's files are found beside the executable, not in the working folder.
    const std::string data = support::narrow(install.data());
    CHECK(contains(log, "stub engine: assets " + data + "\\app_assets\n"));
    CHECK(contains(log, "stub engine: icu data " + data + "\\icudtl.dat\n"));
    CHECK(contains(log, "stub engine: app module " + data + "\\app.so\n"));
    CHECK(contains(log, "stub engine: entry point (default)\n"));
    CHECK(contains(log, "stub engine: apartment single-threaded\n")); // COM is up before the engine
    CHECK(contains(log, "stub engine: arguments 0\n")); // never the program name
    // The app's view of the window channel, in order.
    const size_t state = log.find("app: state -> false\n");
    const size_t fullscreen = log.find("app: fullscreen true\n");
    const size_t close = log.find("app: close -> true\n");
    CHECK(state != std::string::npos && fullscreen != std::string::npos && close != std::string::npos);
    CHECK(state < fullscreen && fullscreen < close);
}

TEST_CASE(engineLogHoldsOnlyTheLatestStart) {
    Installation install;
    TempDir appData, elsewhere;
    CHECK_EQ(support::runProgram(install.exe(), closingLaunch(appData.path(), elsewhere.path(), L"erster")).exitCode,
             DWORD(0));
    CHECK(contains(readLog(appData.path()), "argument 0: erster\n"));
    // The folders exist now: the log is opened all the same, and emptied.
    CHECK_EQ(support::runProgram(install.exe(), closingLaunch(appData.path(), elsewhere.path(), L"zweiter")).exitCode,
             DWORD(0));
    const std::string log = readLog(appData.path());
    CHECK(contains(log, "argument 0: zweiter\n"));
    CHECK(!contains(log, "erster"));
    CHECK_EQ(log.rfind("stub engine: assets ", 0), size_t(0)); // nothing left before this start's lines
}

TEST_CASE(noEngineLogWithoutAUsableAppData) {
    Installation install;
    TempDir temp, elsewhere;
    // A folder whose path is exactly 260 characters long.
    std::wstring longPath = temp.path();
    while (longPath.size() < 260) {
        const size_t room = std::min<size_t>(200, 260 - longPath.size() - 1);
        longPath += L"\\" + std::wstring(room, L'a');
        CreateDirectoryW((L"\\\\?\\" + longPath).c_str(), nullptr);
    }
    REQUIRE(longPath.size() == 260);
    REQUIRE(support::exists(L"\\\\?\\" + longPath));

    struct Row {
        const char *name;
        std::optional<std::wstring> appData;
    };
    const Row rows[] = {{"260 characters", longPath}, {"empty", std::wstring()}, {"missing", std::nullopt}};
    for (const Row &row : rows) {
        Launch launch = closingLaunch(L"", elsewhere.path());
        launch.env[L"APPDATA"] = row.appData;
        const auto run = support::runProgram(install.exe(), launch);
        CHECK_EQ_IN(row.name, run.finished, true);
        CHECK_EQ_IN(row.name, run.exitCode, DWORD(0));
    }
    CHECK(!support::exists(L"\\\\?\\" + longPath + L"\\de.corvenak"));
    CHECK(!support::exists(elsewhere.file(L"de.corvenak")));
}

TEST_CASE(parentConsoleWinsAndAnEarlierLogStaysUntouched) {
    Installation install;
    TempDir appData, elsewhere;
    CreateDirectoryW(appData.file(L"de.corvenak").c_str(), nullptr);
    CreateDirectoryW(appData.file(L"de.corvenak\\pellinor").c_str(), nullptr);
    REQUIRE(support::writeFile(logPath(appData.path()), "vom letzten Start\n"));
    Launch launch = closingLaunch(appData.path(), elsewhere.path());
    launch.inheritConsole = true;
    launch.outputFile = elsewhere.file(L"console.txt");
    const auto run = support::runProgram(install.exe(), launch);
    REQUIRE(run.finished);
    CHECK_EQ(run.exitCode, DWORD(0));
    CHECK_EQ(readLog(appData.path()), std::string("vom letzten Start\n"));
    // Standard error is left where the parent put it.
    CHECK(contains(support::readFile(launch.outputFile), "app: close -> true"));
}

TEST_CASE(debuggerGetsAConsoleInsteadOfTheLog) {
    Installation install;
    TempDir appData, elsewhere;
    Launch launch = closingLaunch(appData.path(), elsewhere.path());
    launch.underDebugger = true;
    const auto run = support::runProgram(install.exe(), launch);
    REQUIRE(run.finished);
    CHECK_EQ(run.exitCode, DWORD(0));
    CHECK(!support::exists(logPath(appData.path())));
}

TEST_CASE(exitCodeOneWhenTheEngineCannotStart) {
    struct Row {
        const char *name;
        bool engineSwitchedOff;
        bool withoutAppModule;
    };
    const Row rows[] = {{"engine fails", true, false}, {"no app module", false, true}};
    for (const Row &row : rows) {
        Installation install;
        TempDir appData, elsewhere;
        if (row.withoutAppModule) DeleteFileW((install.data() + L"\\app.so").c_str());
        Launch launch = closingLaunch(appData.path(), elsewhere.path());
        if (row.engineSwitchedOff) launch.env[L"STUB_ENGINE_FAIL"] = L"1";
        const auto run = support::runProgram(install.exe(), launch);
        CHECK_EQ_IN(row.name, run.finished, true);
        CHECK_EQ_IN(row.name, run.exitCode, DWORD(1));
        const std::string log = readLog(appData.path());
        CHECK_EQ_IN(row.name, contains(log, "Failed to create view controller.\n"), true);
        CHECK_EQ_IN(row.name, contains(log, "app: "), false); // the app never ran
    }
}

TEST_CASE(argumentsReachTheAppAsUtf8) {
    Installation install;
    TempDir appData, elsewhere;
    struct Row {
        const char *name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"none", L"", {}},
        {"quoted and umlauts", L"\"b c\" Gr\u00f6\u00dfe", {"b c", "Gr\xc3\xb6\xc3\x9f" "e"}},
        {"unpaired surrogate", std::wstring(L"x") + wchar_t(0xD800) + L"y --ok", {"", "--ok"}},
    };
    for (const Row &row : rows) {
        const auto run = support::runProgram(install.exe(), closingLaunch(appData.path(), elsewhere.path(), row.commandLine));
        CHECK_EQ_IN(row.name, run.exitCode, DWORD(0));
        const std::string log = readLog(appData.path());
        CHECK_EQ_IN(row.name, contains(log, "stub engine: arguments " + std::to_string(row.expected.size()) + "\n"), true);
        CHECK_EQ_IN(row.name, loggedArguments(log) == row.expected, true);
    }
}

namespace {
const wchar_t *kDesktop = L"Control Panel\\Desktop";

void setSystemDpi(DWORD dpi) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
}
} // namespace

TEST_CASE(windowRectangleIsScaledForTheMonitorAndHiddenUntilTheFirstFrame) {
    Installation install;
    TempDir elsewhere;
    struct Row {
        const char *name;
        DWORD dpi;
        RECT expected;
    };
    const Row rows[] = {{"120 DPI", 120, {12, 12, 12 + 1600, 12 + 900}}, {"144 DPI", 144, {15, 15, 15 + 1920, 15 + 1080}}};
    for (const Row &row : rows) {
        setSystemDpi(row.dpi);
        TempDir appData;
        Launch launch;
        launch.workingDir = elsewhere.path();
        launch.env[L"APPDATA"] = appData.path();
        launch.env[L"STUB_ENGINE_HOLD_FRAME"] = L"1";
        RECT seen{};
        bool found = false, visible = true;
        launch.whileRunning = [&](DWORD processId) {
            // Once the app has had its answer, the start-up is through.
            HWND window = nullptr;
            support::pumpUntil([&] {
                return contains(readLog(appData.path()), "app: state -> false\n") &&
                       (window = support::findWindowOf(processId, L"HOST_WIN32_WINDOW"));
            });
            if (!window) return;
            found = true;
            GetWindowRect(window, &seen);
            visible = IsWindowVisible(window);
            PostMessageW(window, WM_CLOSE, 0, 0);
        };
        const auto run = support::runProgram(install.exe(), launch);
        CHECK_EQ_IN(row.name, found, true);
        CHECK_EQ_IN(row.name, visible, false);
        CHECK_EQ_IN(row.name, seen.left, row.expected.left);
        CHECK_EQ_IN(row.name, seen.top, row.expected.top);
        CHECK_EQ_IN(row.name, seen.right, row.expected.right);
        CHECK_EQ_IN(row.name, seen.bottom, row.expected.bottom);
        CHECK_EQ_IN(row.name, run.exitCode, DWORD(0));
        CHECK_EQ_IN(row.name, contains(readLog(appData.path()), "app: fullscreen"), false);
    }
    setSystemDpi(96);
}
