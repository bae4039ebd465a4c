/*
 * Wraps the embedding library's C interface in C++ objects and turns its callbacks with a user
 * pointer back into std::function calls. ViewController creates the engine and its view, and the
 * Engine and View wrappers borrow their handles from it. The library holds raw pointers to the
 * stored handlers and to the next-frame callback, so these must stay in place while registered;
 * the destructors unregister them before the memory goes.
 */
#include "engine/engine.h"

#include <cstdio>

namespace engine {
namespace {

// Answers a received message once, with nothing when its handler never did.
struct PendingResponse {
    MessengerRef messenger;
    ResponseRef response;
    bool answered = false;

    void answer(const Bytes &bytes) {
        // Later calls are dropped, because the library takes exactly one answer for a message.
        if (answered) return;
        answered = true;
        engineApiMessengerRespond(messenger, response, bytes.data(), bytes.size());
    }
    ~PendingResponse() { answer({}); }
};

void onMessage(MessengerRef messenger, const char *, const uint8_t *message, size_t size, ResponseRef response,
               void *user) {
    // Shared by all copies of the reply function, so a handler may keep one and answer later. When
    // the last copy goes without an answer, the destructor sends the empty one.
    auto pending = std::make_shared<PendingResponse>();
    pending->messenger = messenger;
    pending->response = response;
    const auto &handler = *static_cast<Messenger::Handler *>(user);
    Messenger::Handler keep = handler; // the handler may replace itself
    keep(Bytes(message, message + size), [pending](const Bytes &answer) { pending->answer(answer); });
}

void onReply(const uint8_t *reply, size_t size, void *user) {
    // Takes back the ownership that send() released, so the callback is freed after this one
    // reply.
    std::unique_ptr<Messenger::Reply> callback(static_cast<Messenger::Reply *>(user));
    (*callback)(Bytes(reply, reply + size));
}

void onFrame(void *user) {
    auto *callback = static_cast<std::function<void()> *>(user);
    // Moved out before it runs, so that the callback may call setNextFrameCallback for another
    // frame without destroying the function being executed. The slot is emptied first, so a new
    // callback stored there survives.
    std::function<void()> once = std::move(*callback);
    *callback = nullptr;
    if (once) once();
}

} // namespace

Messenger::~Messenger() {
    for (const auto &[channel, handler] : m_handlers)
        engineApiMessengerSetCallback(m_ref, channel.c_str(), nullptr, nullptr);
}

void Messenger::setHandler(const std::string &channel, Handler handler) {
    if (!handler) {
        // Unregistered before the erase, because the library still points at the handler that the
        // erase frees.
        engineApiMessengerSetCallback(m_ref, channel.c_str(), nullptr, nullptr);
        m_handlers.erase(channel);
        return;
    }
    auto stored = std::make_unique<Handler>(std::move(handler));
    // The new handler is registered before the assignment below frees the old one, so the library
    // is never left with a dangling pointer. The handler lives on the heap, so its address
    // survives the move into the map.
    engineApiMessengerSetCallback(m_ref, channel.c_str(), onMessage, stored.get());
    m_handlers[channel] = std::move(stored);
}

void Messenger::send(const std::string &channel, const Bytes &message) {
    engineApiMessengerSend(m_ref, channel.c_str(), message.data(), message.size());
}

void Messenger::send(const std::string &channel, const Bytes &message, Reply onReplyCallback) {
    auto callback = std::make_unique<Reply>(std::move(onReplyCallback));
    // Ownership passes on only when the library accepts the message; otherwise the unique_ptr
    // frees the callback uncalled.
    if (engineApiMessengerSendWithReply(m_ref, channel.c_str(), message.data(), message.size(), onReply,
                                        callback.get()))
        callback.release(); // the library hands it back to onReply
}

Engine::Engine(EngineRef ref) : m_ref(ref), m_messenger(engineApiMessenger(ref)) {}

// The library holds the address of m_nextFrame, so it must forget it before the member is
// destroyed.
Engine::~Engine() { engineApiSetNextFrameCallback(m_ref, nullptr, nullptr); }

RegistrarRef Engine::registrarForPlugin(const std::string &pluginName) {
    if (!engineApiIsRunning(m_ref)) {
        std::fprintf(stderr, "Cannot get plugin registrar on an engine that isn't running; call Run first.\n");
        return nullptr;
    }
    return engineApiRegistrar(m_ref, pluginName.c_str());
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    // There is one slot: a second call before the next frame replaces the first callback.
    m_nextFrame = std::move(callback);
    engineApiSetNextFrameCallback(m_ref, onFrame, &m_nextFrame);
}

void Engine::reloadSystemFonts() { engineApiReloadSystemFonts(m_ref); }

ViewController::ViewController(int width, int height, const EngineProject &project) {
    std::vector<const char *> arguments;
    // These pointers borrow the project's strings and are good only while the project is
    // unchanged.
    for (const std::string &a : project.entryPointArguments) arguments.push_back(a.c_str());
    const EngineApiProject desc{project.assetsPath.c_str(), project.icuDataPath.c_str(),
                                project.appModulePath.c_str(), project.entryPointName.c_str(),
                                arguments.data(), arguments.size()};
    EngineRef engineRef = engineApiCreate(&desc);
    if (engineRef) {
        m_ref = engineApiViewControllerCreate(width, height, engineRef);
        // The controller takes over the engine only when its creation succeeds; after a failure
        // the engine is still ours to destroy.
        if (!m_ref) engineApiDestroy(engineRef);
    }
    ViewRef viewRef = m_ref ? engineApiViewControllerView(m_ref) : nullptr;
    if (!m_ref || !viewRef) {
        std::fprintf(stderr, "Failed to create view controller.\n");
        if (m_ref) engineApiViewControllerDestroy(m_ref);
        // Null again, so that the destructor does not destroy the controller twice and the other
        // methods do nothing.
        m_ref = nullptr;
        return;
    }
    m_engine = std::make_unique<Engine>(engineApiViewControllerEngine(m_ref));
    m_view = std::make_unique<View>(viewRef);
}

ViewController::~ViewController() {
    // The wrapper's callbacks must be gone before the engine stops.
    m_view.reset();
    m_engine.reset();
    if (m_ref) engineApiViewControllerDestroy(m_ref);
}

void ViewController::forceRedraw() {
    if (m_ref) engineApiViewControllerForceRedraw(m_ref);
}

std::optional<LRESULT> ViewController::handleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                LPARAM lparam) {
    LRESULT result = 0;
    // A handled message whose result is 0 still comes back as a value; only an unhandled one gives
    // nullopt.
    if (m_ref && engineApiViewControllerHandleTopLevelMessage(m_ref, window, message, wparam, lparam, &result))
        return result;
    return std::nullopt;
}

UINT monitorDpi(HMONITOR monitor) { return engineApiMonitorDpi(monitor); }

void resyncOutputStreams() { engineApiResyncOutputStreams(); }

} // namespace engine
