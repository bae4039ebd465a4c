// The main window on its own: creation, fullscreen with its saved placement and
// style bits, the maximise command, DPI changes, content and title bar.

#include "check.h"
#include "support.h"

#include "win32_window.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// Style bits that fullscreen has to clear and that leaving it has to bring back.
constexpr LONG kFrameBits = 0x00CF0000;
// Bits that the window's state (shown, minimised, maximised) changes on its own.
constexpr LONG kStateBits = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;

// Keeps the argument of each notification in order, so tests can check how often the mode changed
// and in which direction.
class RecordingWindow : public Win32Window {
public:
    std::vector<bool> changes;

protected:
    void onFullscreenChanged(bool on) override { changes.push_back(on); }
};

// Gives null if creation fails, for the caller's REQUIRE. The window is still hidden when
// returned.
std::unique_ptr<RecordingWindow> framedWindow() {
    auto window = std::make_unique<RecordingWindow>();
    if (!window->createMainWindow(L"Quillon", {10, 10}, {1280, 720})) return nullptr;
    return window;
}

// Writes position and size, not the four edges: {100, 120, 900, 720} becomes "100,120 800x600".
std::string show(const RECT &r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

RECT windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Falls back to the primary monitor for a window that lies on none, so there is a rectangle to
// compare with.
RECT monitorRect(HWND window) {
    MONITORINFO info{sizeof info};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcMonitor;
}

} // namespace

TEST_CASE(windowIsCreatedHiddenAtTheScaledRectangle) {
    auto window = framedWindow();
    REQUIRE(window);
    HWND h = window->windowHandle();
    REQUIRE(h);
    CHECK(!IsWindowVisible(h));
    // This process runs at 96 DPI: logical pixels are physical ones.
    CHECK_EQ(show(windowRect(h)), std::string("10,10 1280x720"));
    // The constant combines several bits, so the masked style is compared with the whole of it; a
    // nonzero test would pass with one bit set.
    CHECK_EQ(GetWindowLongW(h, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
    wchar_t title[32] = {};
    GetWindowTextW(h, title, 32);
    CHECK(std::wstring(title) == L"Quillon");
    CHECK(GetClassLongPtrW(h, GCLP_HICON) != 0); // icon 101 of the executable
    CHECK(!window->fullscreen());
}

TEST_CASE(fullscreenKeepsOtherStyleBitsAndRestoresThePlacement) {
    auto window = framedWindow();
    REQUIRE(window);
    HWND h = window->windowHandle();
    WINDOWPLACEMENT normal{sizeof normal};
    normal.showCmd = SW_SHOWNORMAL;
    // 800x600 at 100,120 differs from the rectangle used at creation, so returning to that one
    // would fail the test.
    normal.rcNormalPosition = {100, 120, 900, 720};
    SetWindowPlacement(h, &normal);
    // Adds two styles unrelated to the frame, to show that fullscreen clears the frame bits rather
    // than writing a fixed style.
    SetWindowLongW(h, GWL_STYLE, GetWindowLongW(h, GWL_STYLE) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    const LONG before = GetWindowLongW(h, GWL_STYLE);

    window->setFullscreen(true);
    CHECK(window->fullscreen());
    const LONG inside = GetWindowLongW(h, GWL_STYLE);
    CHECK_EQ(inside & kFrameBits, 0L);
    // State bits are masked out on both sides because showing or resizing the window may change
    // them.
    CHECK_EQ(inside & ~kStateBits, before & ~kFrameBits & ~kStateBits);
    CHECK_EQ(show(windowRect(h)), show(monitorRect(h))); // the whole monitor, not the work area

    // A second enter changes nothing and keeps the placement of before the first.
    window->setFullscreen(true);
    CHECK_EQ(window->changes.size(), size_t(1));

    window->setFullscreen(false);
    CHECK(!window->fullscreen());
    CHECK_EQ(GetWindowLongW(h, GWL_STYLE) & ~kStateBits, before & ~kStateBits);
    WINDOWPLACEMENT after{sizeof after};
    GetWindowPlacement(h, &after);
    CHECK_EQ(after.showCmd, UINT(SW_SHOWNORMAL));
    CHECK_EQ(show(after.rcNormalPosition), std::string("100,120 800x600"));
    // The placement is in workspace coordinates, which equal screen coordinates as long as no
    // taskbar occupies the top or left edge of the monitor.
    CHECK_EQ(show(windowRect(h)), std::string("100,120 800x600"));
    CHECK(window->changes == (std::vector<bool>{true, false}));

    window->setFullscreen(false); // already framed: no call
    CHECK_EQ(window->changes.size(), size_t(2));
}

// Here the first showing itself enters fullscreen, with no normal placement set beforehand.
// Leaving must then give a maximised window with its frame, not the 1280x720 of creation.
TEST_CASE(leavingFullscreenGivesBackAMaximisedWindow) {
    auto window = framedWindow();
    REQUIRE(window);
    HWND h = window->windowHandle();
    window->showOnFirstFrame();
    CHECK(IsWindowVisible(h));
    CHECK(window->fullscreen());
    CHECK_EQ(show(windowRect(h)), show(monitorRect(h)));
    window->setFullscreen(false);
    CHECK(IsZoomed(h));
    CHECK_EQ(GetWindowLongW(h, GWL_STYLE) & kFrameBits, kFrameBits);
    CHECK(window->changes == (std::vector<bool>{true, false}));
}

// Windows uses the low four bits of a WM_SYSCOMMAND value itself: a double-click on the caption
// arrives as 0xF030 | 2 = 0xF032. The window therefore has to mask them before comparing. The
// minimise row shows that another command does not switch modes.
TEST_CASE(maximiseCommandEntersFullscreenInstead) {
    struct Row {
        const char *name;
        WPARAM command;
        bool fullscreen;
    };
    const Row rows[] = {
        {"maximise box", SC_MAXIMIZE, true},
        {"caption double-click", SC_MAXIMIZE | HTCAPTION, true},
        {"minimise", SC_MINIMIZE, false},
    };
    for (const Row &row : rows) {
        auto window = framedWindow();
        REQUIRE(window);
        HWND h = window->windowHandle();
        ShowWindow(h, SW_SHOWNORMAL);
        // SendMessageW returns after the handler has run, so the results can be checked without
        // pumping.
        CHECK_EQ_IN(row.name, SendMessageW(h, WM_SYSCOMMAND, row.command, 0), LRESULT(0));
        CHECK_EQ_IN(row.name, window->fullscreen(), row.fullscreen);
        CHECK_EQ_IN(row.name, window->changes.size(), size_t(row.fullscreen ? 1 : 0));
        CHECK_EQ_IN(row.name, bool(IsZoomed(h)), false);
        if (row.fullscreen) CHECK_EQ_IN(row.name, GetWindowLongW(h, GWL_STYLE) & kFrameBits, 0L);
    }
}

TEST_CASE(dpiChangeAdoptsTheSuggestedRectangle) {
    auto window = framedWindow();
    REQUIRE(window);
    HWND h = window->windowHandle();
    // 1920x1080 is 1280x720 at 144 / 96 = 1.5 times the scale. The moved origin shows that
    // position as well as size is taken over.
    RECT suggested{40, 50, 40 + 1920, 50 + 1080};
    CHECK_EQ(SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested)), LRESULT(0));
    CHECK_EQ(show(windowRect(h)), show(suggested));
}

TEST_CASE(contentFillsTheClientAreaAndFollowsResizes) {
    auto window = framedWindow();
    REQUIRE(window);
    HWND h = window->windowHandle();
    // A WS_CHILD window can't be created without a parent, so a hidden popup holds it first. This
    // also makes embedView prove that it changes the parent.
    HWND holder = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, holder, nullptr, nullptr,
                                 nullptr);
    window->embedView(child);
    CHECK(GetParent(child) == h);
    auto clientSize = [&](HWND w) {
        RECT r{};
        GetClientRect(w, &r);
        return show(r);
    };
    CHECK_EQ(clientSize(child), clientSize(h));
    // SWP_NOMOVE makes the zeros for the position irrelevant. The size messages are handled before
    // the call returns, so the child can be measured at once.
    SetWindowPos(h, nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE);
    CHECK_EQ(clientSize(child), clientSize(h));
    window->setFullscreen(true);
    CHECK_EQ(clientSize(child), clientSize(h));
    // The child now belongs to the main window and goes with it; the holder has to be destroyed
    // separately.
    DestroyWindow(holder);
}

// The window class is shared by the objects: it must outlive `first` while `second` exists and
// disappear with the last one. The first half checks that creating again on one object destroys
// the old window and resets its fullscreen state.
TEST_CASE(secondCreateReplacesTheWindowAndTheClassGoesWithTheLastObject) {
    WNDCLASSEXW info{sizeof info};
    auto registered = [&] { return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info) != 0; };
    auto first = framedWindow();
    REQUIRE(first);
    HWND old = first->windowHandle();
    // Entered beforehand so that the second creation has a state to reset.
    first->setFullscreen(true);
    REQUIRE(first->createMainWindow(L"Quillon", {10, 10}, {1280, 720}));
    CHECK(!IsWindow(old));
    CHECK(IsWindow(first->windowHandle()));
    CHECK(!first->fullscreen()); // the new window starts framed
    first->setFullscreen(true);
    CHECK(first->fullscreen());

    auto second = framedWindow();
    REQUIRE(second);
    first.reset();
    CHECK(registered()); // still in use by the second object
    // Creating once more proves that the class is usable, not just still listed.
    CHECK(second->createMainWindow(L"Quillon", {10, 10}, {1280, 720}));
    second.reset();
    CHECK(!registered());
}

namespace {
struct DarkModeCall {
    HWND window;
    BOOL dark;
};
std::vector<DarkModeCall> g_darkCalls;

// Takes the place of DwmSetWindowAttribute, so signature and calling convention must match. The
// flag is copied, because the caller's pointer need not outlive the call; other attributes are
// accepted without being recorded.
HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    if (attribute == 20 && size == sizeof(BOOL)) g_darkCalls.push_back({window, *static_cast<const BOOL *>(value)});
    return S_OK;
}

const wchar_t *kPersonalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// An empty optional deletes the value, which differs from storing 0: the first means no
// preference, the second dark apps.
void setLightTheme(std::optional<DWORD> value) {
    if (value)
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, &*value, sizeof *value);
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
}
} // namespace

// The replacement works through this executable's import table, so it catches calls made by window
// code linked into the test program.
TEST_CASE(titleBarFollowsTheAppTheme) {
    void *original = support::patchImport("dwmapi.dll", "DwmSetWindowAttribute", reinterpret_cast<void *>(recordAttribute));
    REQUIRE(original);
    struct Row {
        const char *name;
        std::optional<DWORD> lightTheme;
        int expected; // -1: no call
    };
    // The registry value and the recorded flag are opposites: light 0 expects dark TRUE, light 1
    // expects FALSE.
    const Row rows[] = {{"dark apps", 0u, TRUE}, {"light apps", 1u, FALSE}, {"no preference", std::nullopt, -1}};
    for (const Row &row : rows) {
        setLightTheme(row.lightTheme);
        g_darkCalls.clear();
        auto window = framedWindow();
        REQUIRE(window);
        // Creation alone must make the call, since the window has been neither shown nor pumped
        // here.
        CHECK_EQ_IN(row.name, g_darkCalls.size(), size_t(row.expected < 0 ? 0 : 1));
        if (!g_darkCalls.empty()) {
            CHECK_EQ_IN(row.name, g_darkCalls[0].dark, BOOL(row.expected));
            CHECK_EQ_IN(row.name, g_darkCalls[0].window == window->windowHandle(), true);
        }
    }

    // Switching to dark apps while the window is open.
    setLightTheme(1);
    auto window = framedWindow();
    REQUIRE(window);
    setLightTheme(0);
    // Cleared after the window exists, so the single call counted below comes from the message and
    // not from creation.
    g_darkCalls.clear();
    CHECK_EQ(SendMessageW(window->windowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), LRESULT(0));
    CHECK_EQ(g_darkCalls.size(), size_t(1));
    if (!g_darkCalls.empty()) CHECK_EQ(g_darkCalls[0].dark, BOOL(TRUE));

    setLightTheme(std::nullopt);
    // Puts the real function back for the tests that follow.
    support::patchImport("dwmapi.dll", "DwmSetWindowAttribute", original);
}
