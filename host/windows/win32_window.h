#pragma once
// The host's top-level window: DPI-scaled, hidden until the engine's first
// frame, a child content window filling the client area, fullscreen in place
// of maximising, and a title bar that follows the user's app theme.

#include <windows.h>

#include <string>

class Win32Window {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Origin and size in logical pixels. A second call replaces the window.
    // False when the window cannot be created or the on-create hook fails.
    bool createMainWindow(const std::wstring &title, Point origin, Size size);
    void destroyMainWindow();

    void setFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    // Shows the window maximised, then fullscreen.
    void showOnFirstFrame();
    void embedView(HWND child);
    // When set, destroying the window ends the message loop.
    void quitWhenClosed(bool quit) { m_quitOnClose = quit; }
    HWND windowHandle() const { return m_windowHandle; }
    RECT clientArea() const;

    static constexpr const wchar_t *kClassName = L"HOST_WIN32_WINDOW";
    static constexpr int kIconResource = 101;

protected:
    virtual LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool onWindowCreated() { return true; }
    virtual void onWindowDestroyed() {}
    virtual void onFullscreenChanged(bool) {}

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static void registerClass();

    bool m_quitOnClose = false;
    bool m_fullscreen = false;
    WINDOWPLACEMENT m_savedPlacement{sizeof(WINDOWPLACEMENT)};
    HWND m_windowHandle = nullptr;
    HWND m_childContent = nullptr;

    static int s_liveWindows;
    static bool s_classRegistered;
};

// Dark caption when the user prefers dark apps; unchanged when the preference
// cannot be read.
void applyDarkTitleBar(HWND window);
