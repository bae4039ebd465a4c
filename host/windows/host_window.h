#pragma once
// The host's main window: starts the engine with the app, registers the
// native plug-ins, embeds the engine's view, serves the window channel
// "pellinor/window" and shows itself on the app's first frame.

#include "engine/engine.h"
#include "engine/method_channel.h"
#include "win32_window.h"

#include <memory>

class HostWindow : public Win32Window {
public:
    explicit HostWindow(const engine::EngineProject &project);
    ~HostWindow() override;

    static constexpr const char *kChannel = "pellinor/window";
    static constexpr const char *kAudioPlugin = "AudioPlugin";
    static constexpr const char *kUrlLauncherPlugin = "UrlLauncherPlugin";

protected:
    LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool onWindowCreated() override;
    void onWindowDestroyed() override;
    void onFullscreenChanged(bool on) override;

private:
    LRESULT hostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void handleWindowCall(const engine::MethodCall &call, const engine::MethodChannel::Answer &answer);
    static void registerNativePlugins(engine::Engine *engine);

    engine::EngineProject m_project;
    std::unique_ptr<engine::ViewController> m_viewController;
    std::unique_ptr<engine::MethodChannel> m_windowChannel;
};
