/*
 * Creates, sizes and destroys the host's top-level window and routes its messages to the owning
 * object. createMainWindow hands `this` to CreateWindowExW; windowProcedure stores it in the
 * window's user data at WM_NCCREATE, and later messages reach the virtual handleWindowMessage
 * through it. Teardown can start with a call to destroyMainWindow or with WM_DESTROY, and both
 * paths run the same function. The window class is shared between objects: the first window
 * registers it, and it goes once no Win32Window object is left.
 */
#include "win32_window.h"

#include "engine/engine.h"

#include <dwmapi.h>

namespace {

// Caption, system menu, sizing frame, minimise and maximise boxes.
constexpr LONG kFrameBits = 0x00CF0000;
// Not named by every SDK's headers.
constexpr DWORD kImmersiveDarkMode = 20;

// The cast drops the fraction: 101 at scale 1.25 is 126.25 and becomes 126.
int scaled(int logical, double scale) { return static_cast<int>(logical * scale); }

} // namespace

// Counts Win32Window objects, with or without an open window; the class may go only at zero.
int Win32Window::s_liveWindows = 0;
bool Win32Window::s_classRegistered = false;

Win32Window::Win32Window() { ++s_liveWindows; }

Win32Window::~Win32Window() {
    // Counted down first, so that the last object's destroyMainWindow sees zero and unregisters
    // the class. Hooks called from here are the base versions, since the derived part is already
    // gone.
    --s_liveWindows;
    destroyMainWindow();
}

void Win32Window::registerClass() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
}

bool Win32Window::createMainWindow(const std::wstring &title, Point origin, Size size) {
    destroyMainWindow();
    if (!s_classRegistered) {
        registerClass();
        s_classRegistered = true;
    }
    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is scale 1, so on a 144 DPI monitor a width of 800 becomes 1200 pixels. The monitor
    // is looked up with the unscaled origin.
    const double scale = engine::monitorDpi(monitor) / 96.0;
    HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x, scale),
                                  scaled(origin.y, scale), scaled(size.width, scale), scaled(size.height, scale),
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    applyDarkTitleBar(window);
    // WM_NCCREATE has already set m_windowHandle inside CreateWindowExW, so the hook can use
    // windowHandle() and embedView().
    return onWindowCreated();
}

void Win32Window::destroyMainWindow() {
    // Runs again when DestroyWindow below sends WM_DESTROY, and also when no window is open, so an
    // override must tolerate repeated calls.
    onWindowDestroyed();
    if (m_windowHandle) {
        HWND window = m_windowHandle;
        // Cleared before DestroyWindow, because WM_DESTROY re-enters this function and must not
        // find a handle to destroy a second time.
        m_windowHandle = nullptr;
        DestroyWindow(window);
    }
    // A window made later starts framed, with no content of the old one.
    m_childContent = nullptr;
    m_fullscreen = false;
    // Fails while the last window is still being destroyed; the caller that
    // destroyed it comes here again afterwards.
    if (s_liveWindows == 0 && s_classRegistered && UnregisterClassW(kClassName, GetModuleHandleW(nullptr)))
        s_classRegistered = false;
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Caption and frame follow the monitor's DPI where the system offers it.
        if (HMODULE user32 = LoadLibraryA("User32.dll")) {
            using EnableScaling = BOOL(WINAPI *)(HWND);
            if (auto enable = reinterpret_cast<EnableScaling>(
                    reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
                enable(window);
            FreeLibrary(user32);
        }
        self->m_windowHandle = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object here and
    // take the default path.
    if (auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->handleWindowMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        m_windowHandle = nullptr;
        destroyMainWindow();
        if (m_quitOnClose) PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_childContent) {
            const RECT area = clientArea();
            MoveWindow(m_childContent, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (m_childContent) SetFocus(m_childContent);
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits itself: a double click on the caption sends 0xF032,
        // which the mask turns into SC_MAXIMIZE, 0xF030.
        if ((wparam & 0xFFF0) == SC_MAXIMIZE) {
            setFullscreen(true);
            return 0;
        }
        break;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyDarkTitleBar(window);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::setFullscreen(bool on) {
    HWND window = m_windowHandle;
    if (!window || on == m_fullscreen) return;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if (on) {
        // Taken while the frame is still on, as this is what leaving fullscreen restores. Both
        // queries come before the style change, so a failure leaves window and flag as they were.
        if (!GetWindowPlacement(window, &m_savedPlacement)) return;
        MONITORINFO monitor{sizeof(MONITORINFO)};
        if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
        SetWindowLongW(window, GWL_STYLE, style & ~kFrameBits);
        const RECT &r = monitor.rcMonitor;
        SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongW(window, GWL_STYLE, style | kFrameBits);
        SetWindowPlacement(window, &m_savedPlacement);
        // Moves and resizes nothing; SWP_FRAMECHANGED makes the system recompute the frame after
        // the style change.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    m_fullscreen = on;
    onFullscreenChanged(on);
}

void Win32Window::showOnFirstFrame() {
    // Maximised first, so the placement saved by setFullscreen is the maximised one and leaving
    // fullscreen returns to it.
    ShowWindow(m_windowHandle, SW_SHOWMAXIMIZED);
    setFullscreen(true);
}

void Win32Window::embedView(HWND child) {
    m_childContent = child;
    SetParent(child, m_windowHandle);
    const RECT area = clientArea();
    MoveWindow(child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(child);
}

RECT Win32Window::clientArea() const {
    RECT area{};
    GetClientRect(m_windowHandle, &area);
    return area;
}

void applyDarkTitleBar(HWND window) {
    DWORD lightTheme = 0;
    DWORD size = sizeof lightTheme;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size) != ERROR_SUCCESS)
        return;
    // A stored 0 means dark. Any other value passes FALSE, which also turns an earlier dark
    // caption light again.
    const BOOL dark = lightTheme == 0;
    DwmSetWindowAttribute(window, kImmersiveDarkMode, &dark, sizeof dark);
}
