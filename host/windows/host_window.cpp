/*
 * Ties the engine to the life of the main window. Creation builds the view controller, then sets
 * up plug-ins, view, window channel and frame callback, and ends by asking for a redraw;
 * destruction drops the channel before the controller whose messenger it uses. Calls from the app
 * arrive in handleWindowCall, fullscreen changes go back over the same channel, and window
 * messages pass the engine before the base class.
 */
#include "host_window.h"

HostWindow::HostWindow(const engine::EngineProject &project) : m_project(project) {}

HostWindow::~HostWindow() {
    m_windowChannel.reset();
    m_viewController.reset();
}

bool HostWindow::onWindowCreated() {
    if (!Win32Window::onWindowCreated()) return false;
    const RECT area = clientArea();
    m_windowChannel.reset(); // it lives on the old engine's messenger
    m_viewController.reset();
    m_viewController =
        std::make_unique<engine::ViewController>(area.right - area.left, area.bottom - area.top, m_project);
    engine::Engine *engine = m_viewController->engine();
    if (!engine || !m_viewController->view()) {
        m_viewController.reset();
        return false;
    }
    registerNativePlugins(engine);
    embedView(m_viewController->view()->nativeWindow());
    m_windowChannel = std::make_unique<engine::MethodChannel>(engine->messenger(), kChannel);
    m_windowChannel->setMethodCallHandler(
        [this](const engine::MethodCall &call, const engine::MethodChannel::Answer &answer) {
            handleWindowCall(call, answer);
        });
    // Set before the redraw below, so that the frame it brings finds the callback in place.
    engine->setNextFrameCallback([this]() { showOnFirstFrame(); });
    m_viewController->forceRedraw();
    return true;
}

void HostWindow::onWindowDestroyed() {
    m_windowChannel.reset();
    m_viewController.reset();
}

void HostWindow::onFullscreenChanged(bool on) {
    // There is no channel before the engine is up or after the window is gone.
    if (m_windowChannel) m_windowChannel->invokeMethod("fullscreen", on);
}

LRESULT HostWindow::handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return hostMessage(window, message, wparam, lparam);
}

LRESULT HostWindow::hostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null while the controller is still being built; messages then go straight to the base class.
    if (m_viewController) {
        if (const auto result = m_viewController->handleTopLevelWindowProc(window, message, wparam, lparam))
            return *result;
    }
    // No return here: the base class gets the font change as well.
    if (message == WM_FONTCHANGE && m_viewController) m_viewController->engine()->reloadSystemFonts();
    return Win32Window::handleWindowMessage(window, message, wparam, lparam);
}

void HostWindow::handleWindowCall(const engine::MethodCall &call, const engine::MethodChannel::Answer &answer) {
    const std::string &method = call.method;
    if (method == "toggleFullscreen") {
        setFullscreen(!fullscreen());
    } else if (method == "minimize") {
        ShowWindow(windowHandle(), SW_MINIMIZE);
    } else if (method == "close") {
        // Only posted: the window still exists when the answer goes out.
        PostMessageW(windowHandle(), WM_CLOSE, 0, 0);
    } else if (method != "state") {
        answer(engine::MethodResult::notImplemented());
        return;
    }
    // The known calls, "state" included, are answered with the fullscreen state as read after the
    // action.
    answer(engine::MethodResult::success(fullscreen()));
}

void HostWindow::registerNativePlugins(engine::Engine *engine) {
    audioPluginRegister(engine->registrarForPlugin(kAudioPlugin));
    urlLauncherPluginRegister(engine->registrarForPlugin(kUrlLauncherPlugin));
}
