#pragma once
// C++ wrapper of the embedding library: the project the engine starts with,
// the view controller that owns the engine and its view, and the messenger
// that carries channel messages.

#include "engine/engine_api.h"
#include "engine/standard_codec.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EngineProject {
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring appModulePath;
    std::string entryPointName; // empty: the app's default entry point
    std::vector<std::string> entryPointArguments;
};

class Messenger {
public:
    using Reply = std::function<void(const Bytes &)>;
    using Handler = std::function<void(const Bytes &message, Reply reply)>;

    explicit Messenger(MessengerRef ref) : m_ref(ref) {}
    ~Messenger();
    Messenger(const Messenger &) = delete;
    Messenger &operator=(const Messenger &) = delete;

    // An empty handler removes the channel's handler. A message whose reply
    // is never called is answered "not implemented".
    void setHandler(const std::string &channel, Handler handler);
    void send(const std::string &channel, const Bytes &message);
    void send(const std::string &channel, const Bytes &message, Reply onReply);

private:
    MessengerRef m_ref;
    std::map<std::string, std::unique_ptr<Handler>> m_handlers;
};

class Engine {
public:
    explicit Engine(EngineRef ref);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    Messenger *messenger() { return &m_messenger; }
    // Null, with a line on standard error, while the engine does not run.
    RegistrarRef registrarForPlugin(const std::string &pluginName);
    // Runs once, after the next frame has been drawn.
    void setNextFrameCallback(std::function<void()> callback);
    void reloadSystemFonts();

private:
    EngineRef m_ref;
    Messenger m_messenger;
    std::function<void()> m_nextFrame;
};

class View {
public:
    explicit View(ViewRef ref) : m_ref(ref) {}
    HWND nativeWindow() const { return engineApiViewWindow(m_ref); }

private:
    ViewRef m_ref;
};

// Creates the engine from the project and starts it with the app in a view of
// the given size. When any of it fails, engine() and view() are null and the
// reason goes to standard error.
class ViewController {
public:
    ViewController(int width, int height, const EngineProject &project);
    ~ViewController();
    ViewController(const ViewController &) = delete;
    ViewController &operator=(const ViewController &) = delete;

    Engine *engine() const { return m_engine.get(); }
    View *view() const { return m_view.get(); }
    void forceRedraw();
    // The engine's answer when it (or a plug-in) handled the message.
    std::optional<LRESULT> handleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

private:
    ViewControllerRef m_ref = nullptr;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<View> m_view;
};

UINT monitorDpi(HMONITOR monitor);
void resyncOutputStreams();

} // namespace engine
