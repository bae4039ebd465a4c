/*
 * Imitates the engine's C interface inside the host process, with a small app built in. Creating a
 * view controller makes the windows, marks the engine as running and starts the app. What the app
 * sends is posted to a hidden queue window and handed to the host's handler when messages are
 * dispatched, while what the host sends reaches the app at once. Redraws come back as posted
 * frames. One process-wide state holds the controls, the journal and the current engine, and
 * nothing here takes a lock, so calls belong on the thread that runs the message loop.
 */
#include "stub/stub_engine.h"

#include "command_line.h"
#include "engine/engine_api.h"

#include <objbase.h>
#include <shellscalingapi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

using engine::Bytes;

struct EngineApiRegistrar {
    std::string pluginName;
};

// Made by deliver() for a message that has a handler and passed to the host, which gives it back
// through engineApiMessengerRespond. That call frees it, so a response may be answered only once.
struct EngineApiResponse {
    std::function<void(const Bytes &)> onReply;
};

struct EngineApiMessenger {
    struct Handler {
        EngineApiMessageCallback callback;
        void *user;
    };
    std::map<std::string, Handler> handlers;
};

// The messenger is a member, so its address also tells which engine it belongs to. paths holds
// assets, ICU data and app module, in that order.
struct EngineApiEngine {
    std::wstring paths[3];
    std::string entryPointName;
    std::vector<std::string> arguments;
    EngineApiMessenger messenger;
    std::map<std::string, std::unique_ptr<EngineApiRegistrar>> registrars;
    bool running = false;
    // A redraw was asked for while frames are held. Being a flag, it turns several requests into
    // one frame.
    bool frameHeld = false;
    bool closed = false; // the app asked to close
    EngineApiFrameCallback frameCallback = nullptr;
    void *frameUser = nullptr;
    HWND queue = nullptr; // message-only window: deliveries and frames
    HWND holder = nullptr; // hidden parent of the view until the host takes it
    HWND view = nullptr;
};

struct EngineApiView {
    EngineApiEngine *engine;
};

struct EngineApiViewController {
    EngineApiEngine *engine;
    EngineApiView view;
};

namespace {

constexpr UINT kDeliver = WM_APP + 1;
constexpr UINT kFrame = WM_APP + 2;
constexpr const char *kWindowChannel = "pellinor/window";

// Travels through the message queue as a raw pointer in lparam. Whoever takes it out owns it:
// queueProcedure, appSend when posting fails, or engineApiDestroy for what is left.
struct Delivery {
    std::string channel;
    Bytes message;
    std::function<void(const Bytes &)> onReply;
};

bool envSwitch(const char *name) {
    const char *value = std::getenv(name);
    return value && std::string(value) == "1";
}

// Built on first use, which is when the environment is read. current is the engine whose view
// controller was created last, and null once that engine is destroyed.
struct State {
    stub::Controls controls;
    std::vector<std::string> journal;
    std::vector<stub::Sent> sent;
    int fontReloads = 0;
    int liveEngines = 0;
    EngineApiEngine *current = nullptr;

    State() { readEnvironment(); }
    void readEnvironment() {
        controls = {};
        controls.failCreation = envSwitch("STUB_ENGINE_FAIL");
        controls.holdFrames = envSwitch("STUB_ENGINE_HOLD_FRAME");
        controls.closeOnFullscreen = envSwitch("STUB_APP_CLOSE");
    }
};

State &state() {
    static State s;
    return s;
}

void log(const std::string &line) {
    if (!state().controls.quiet) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string utf8(const std::wstring &text) { return toUtf8(text.c_str()); }

bool isFolder(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void drawFrame(EngineApiEngine *engine) {
    state().journal.push_back("frame");
    // Taken out before the call: a callback fires for one frame only, and one that it sets for the
    // next frame is kept.
    EngineApiFrameCallback callback = engine->frameCallback;
    void *user = engine->frameUser;
    engine->frameCallback = nullptr;
    if (callback) callback(user);
}

void deliver(EngineApiEngine *engine, std::unique_ptr<Delivery> delivery) {
    const auto it = engine->messenger.handlers.find(delivery->channel);
    if (it == engine->messenger.handlers.end()) {
        if (delivery->onReply) delivery->onReply({});
        return;
    }
    auto *response = new EngineApiResponse{std::move(delivery->onReply)};
    // A copy, since the callback may replace or remove its own entry in the map. Channel and
    // message stay valid only until the callback returns, as delivery is freed after it.
    const EngineApiMessenger::Handler handler = it->second;
    handler.callback(&engine->messenger, delivery->channel.c_str(), delivery->message.data(),
                     delivery->message.size(), response, handler.user);
}

LRESULT CALLBACK queueProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until engineApiViewControllerCreate sets it, and it stays null for the holder window,
    // which shares this class; both cases fall to the default handling.
    auto *engine = reinterpret_cast<EngineApiEngine *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (engine && message == kDeliver) {
        deliver(engine, std::unique_ptr<Delivery>(reinterpret_cast<Delivery *>(lparam)));
        return 0;
    }
    if (engine && message == kFrame) {
        drawFrame(engine);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH brush = CreateSolidBrush(RGB(0x1F, 0xA9, 0x7C));
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSW queueClass{};
    queueClass.lpfnWndProc = queueProcedure;
    queueClass.hInstance = GetModuleHandleW(nullptr);
    queueClass.lpszClassName = L"STUB_ENGINE_QUEUE";
    RegisterClassW(&queueClass);
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = viewProcedure;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = L"STUB_ENGINE_VIEW";
    RegisterClassW(&viewClass);
}

// The app's handling of what the host sends on the window channel.
void appReceive(EngineApiEngine *engine, const std::string &channel, const Bytes &message) {
    if (channel != kWindowChannel) return;
    const auto call = engine::StandardMethodCodec::decodeMethodCall(message);
    if (!call || call->method != "fullscreen") return;
    const bool *on = call->arguments.get<bool>();
    log(std::string("app: fullscreen ") + (on && *on ? "true" : "false"));
    // closed is set before sending, so an engine asks to close once, however often fullscreen is
    // switched on. The request is posted, so the host can finish the call it is in before handling
    // it.
    if (on && *on && state().controls.closeOnFullscreen && !engine->closed) {
        engine->closed = true;
        stub::appSend(kWindowChannel, engine::StandardMethodCodec::encodeMethodCall({"close", {}}),
                      [](const Bytes &reply) {
                          const auto result = engine::StandardMethodCodec::decodeResult(reply);
                          const bool *value = result.value.get<bool>();
                          log(std::string("app: close -> ") + (value ? (*value ? "true" : "false") : "?"));
                      });
    }
}

// What the app does at its start: report what it was given, then ask the
// host for the fullscreen state, as the real app does.
void startApp(EngineApiEngine *engine) {
    log("stub engine: assets " + utf8(engine->paths[0]));
    log("stub engine: icu data " + utf8(engine->paths[1]));
    log("stub engine: app module " + utf8(engine->paths[2]));
    log("stub engine: entry point " + (engine->entryPointName.empty() ? "(default)" : engine->entryPointName));
    APTTYPE apartment;
    APTTYPEQUALIFIER qualifier;
    // Fails on a thread without COM. apartment is then unset, and the test of com below keeps it
    // from being read.
    const bool com = SUCCEEDED(CoGetApartmentType(&apartment, &qualifier));
    log(std::string("stub engine: apartment ") +
        (!com ? "none" : apartment == APTTYPE_STA || apartment == APTTYPE_MAINSTA ? "single-threaded" : "other"));
    log("stub engine: arguments " + std::to_string(engine->arguments.size()));
    for (size_t i = 0; i < engine->arguments.size(); ++i)
        log("stub engine: argument " + std::to_string(i) + ": " + engine->arguments[i]);
    // Only posted, so the host can set its handler after the view controller is created and still
    // get this call.
    stub::appSend(kWindowChannel, engine::StandardMethodCodec::encodeMethodCall({"state", {}}),
                  [](const Bytes &reply) {
                      const auto result = engine::StandardMethodCodec::decodeResult(reply);
                      const bool *value = result.value.get<bool>();
                      log(std::string("app: state -> ") + (value ? (*value ? "true" : "false") : "?"));
                  });
}

} // namespace

namespace stub {

Controls &controls() { return state().controls; }

// Back to the defaults without reading the environment again. The current engine, its handlers and
// liveEngines stay as they are.
void reset() {
    State &s = state();
    s.controls = {};
    s.journal.clear();
    s.sent.clear();
    s.fontReloads = 0;
}

const std::vector<std::string> &journal() { return state().journal; }
const std::vector<Sent> &sentToApp() { return state().sent; }
int fontReloads() { return state().fontReloads; }
int liveEngines() { return state().liveEngines; }
HWND viewWindow() { return state().current ? state().current->view : nullptr; }

// onReply may be empty. It runs at once with an empty reply when there is no current engine or
// posting fails, otherwise when the message is handled; a delivery still queued at
// engineApiDestroy gets no reply.
void appSend(const std::string &channel, const Bytes &message, std::function<void(const Bytes &)> onReply) {
    EngineApiEngine *engine = state().current;
    if (!engine || !engine->queue) {
        if (onReply) onReply({});
        return;
    }
    auto *delivery = new Delivery{channel, message, std::move(onReply)};
    if (!PostMessageW(engine->queue, kDeliver, 0, reinterpret_cast<LPARAM>(delivery))) {
        std::unique_ptr<Delivery> lost(delivery);
        if (lost->onReply) lost->onReply({});
    }
}

void releaseFrames() {
    state().controls.holdFrames = false;
    EngineApiEngine *engine = state().current;
    if (engine && engine->frameHeld) {
        engine->frameHeld = false;
        PostMessageW(engine->queue, kFrame, 0, 0);
    }
}

} // namespace stub

extern "C" {

// Returns null when creation is switched off or the app's files are not in place. The new engine
// has no windows and does not run before engineApiViewControllerCreate; the caller owns it.
EngineRef engineApiCreate(const EngineApiProject *project) {
    if (state().controls.failCreation) {
        log("stub engine: creation switched off");
        return nullptr;
    }
    auto engine = std::make_unique<EngineApiEngine>();
    engine->paths[0] = project->assetsPath ? project->assetsPath : L"";
    engine->paths[1] = project->icuDataPath ? project->icuDataPath : L"";
    engine->paths[2] = project->appModulePath ? project->appModulePath : L"";
    if (!isFolder(engine->paths[0]) || !isFile(engine->paths[1]) || !isFile(engine->paths[2])) {
        log("stub engine: the app's files are missing below " + utf8(engine->paths[2]));
        return nullptr;
    }
    engine->entryPointName = project->entryPointName ? project->entryPointName : "";
    for (size_t i = 0; i < project->entryPointArgumentCount; ++i)
        engine->arguments.push_back(project->entryPointArguments[i]);
    ++state().liveEngines;
    return engine.release();
}

void engineApiDestroy(EngineRef engine) {
    if (!engine) return;
    // Cleared first, so that anything sent by the app from here on gets an empty reply instead of
    // going to a queue about to vanish.
    if (state().current == engine) state().current = nullptr;
    if (engine->view) DestroyWindow(engine->view);
    if (engine->holder) DestroyWindow(engine->holder);
    if (engine->queue) {
        // Deliveries still queued are dropped with the window; free them.
        MSG pending;
        while (PeekMessageW(&pending, engine->queue, kDeliver, kDeliver, PM_REMOVE))
            delete reinterpret_cast<Delivery *>(pending.lParam);
        DestroyWindow(engine->queue);
    }
    --state().liveEngines;
    delete engine;
}

MessengerRef engineApiMessenger(EngineRef engine) { return &engine->messenger; }

bool engineApiIsRunning(EngineRef engine) { return engine->running; }

RegistrarRef engineApiRegistrar(EngineRef engine, const char *pluginName) {
    // Registrars come only from a running engine. Asking twice for one name writes two journal
    // lines but gives the same registrar.
    if (!engine->running) return nullptr;
    state().journal.push_back(std::string("registrar ") + pluginName);
    auto &registrar = engine->registrars[pluginName];
    if (!registrar) registrar = std::make_unique<EngineApiRegistrar>(EngineApiRegistrar{pluginName});
    return registrar.get();
}

void engineApiSetNextFrameCallback(EngineRef engine, EngineApiFrameCallback callback, void *user) {
    engine->frameCallback = callback;
    engine->frameUser = user;
}

void engineApiReloadSystemFonts(EngineRef) { ++state().fontReloads; }

// On success the controller owns the engine, and destroying the controller destroys both. On
// failure null is returned and the engine is not freed; engineApiDestroy skips the windows that
// were not made.
ViewControllerRef engineApiViewControllerCreate(int width, int height, EngineRef engine) {
    registerClasses();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    engine->queue = CreateWindowExW(0, L"STUB_ENGINE_QUEUE", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                                    nullptr);
    // Not visible, so the view, though WS_VISIBLE itself, does not show until it gets another
    // parent.
    engine->holder = CreateWindowExW(0, L"STUB_ENGINE_QUEUE", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                     instance, nullptr);
    engine->view = CreateWindowExW(0, L"STUB_ENGINE_VIEW", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                   engine->holder, nullptr, instance, nullptr);
    if (!engine->queue || !engine->holder || !engine->view) return nullptr;
    // The order matters from here: the queue must know its engine before a delivery is dispatched,
    // and current must be set before startApp, whose appSend would otherwise give itself an empty
    // reply.
    SetWindowLongPtrW(engine->queue, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine));
    engine->running = true;
    state().current = engine;
    startApp(engine);
    return reinterpret_cast<ViewControllerRef>(new EngineApiViewController{engine, {engine}});
}

void engineApiViewControllerDestroy(ViewControllerRef controller) {
    engineApiDestroy(controller->engine);
    delete controller;
}

EngineRef engineApiViewControllerEngine(ViewControllerRef controller) { return controller->engine; }

ViewRef engineApiViewControllerView(ViewControllerRef controller) { return &controller->view; }

void engineApiViewControllerForceRedraw(ViewControllerRef controller) {
    EngineApiEngine *engine = controller->engine;
    state().journal.push_back("redraw");
    InvalidateRect(engine->view, nullptr, FALSE);
    // The frame is posted rather than drawn here, so the callback runs from the message loop and
    // not inside this call. While frames are held, releaseFrames posts it later.
    if (state().controls.holdFrames)
        engine->frameHeld = true;
    else
        PostMessageW(engine->queue, kFrame, 0, 0);
}

bool engineApiViewControllerHandleTopLevelMessage(ViewControllerRef, HWND, UINT message, WPARAM, LPARAM,
                                                  LRESULT *result) {
    const stub::Controls &c = state().controls;
    // 0 means that no message is chosen. result is written only when true is returned, so the
    // caller must not rely on it otherwise.
    if (c.handledMessage == 0 || message != c.handledMessage) return false;
    *result = c.handledResult;
    return true;
}

HWND engineApiViewWindow(ViewRef view) { return view->engine->view; }

void engineApiMessengerSetCallback(MessengerRef messenger, const char *channel, EngineApiMessageCallback callback,
                                   void *user) {
    // A null callback removes the channel's handler, and the journal notes that only if there was
    // one.
    if (callback) {
        messenger->handlers[channel] = {callback, user};
        state().journal.push_back(std::string("handler ") + channel);
    } else if (messenger->handlers.erase(channel)) {
        state().journal.push_back(std::string("no handler ") + channel);
    }
}

bool engineApiMessengerSend(MessengerRef messenger, const char *channel, const uint8_t *message, size_t size) {
    Bytes bytes(message, message + size);
    state().sent.push_back({channel, bytes});
    // The app reacts before this returns, and only if the messenger is the current engine's; the
    // message is recorded as sent in either case.
    if (EngineApiEngine *engine = state().current; engine && &engine->messenger == messenger)
        appReceive(engine, channel, bytes);
    return true;
}

bool engineApiMessengerSendWithReply(MessengerRef messenger, const char *channel, const uint8_t *message,
                                     size_t size, EngineApiReplyCallback reply, void *user) {
    engineApiMessengerSend(messenger, channel, message, size);
    // The app answers every host call with nothing.
    const Bytes answer = engine::StandardMethodCodec::encodeResult(engine::MethodResult::success());
    // Success with null is the two bytes 0 0, not an empty answer, which would mean not
    // implemented. The reply runs before this function returns, and its buffer does not outlive
    // the function.
    reply(answer.data(), answer.size(), user);
    return true;
}

void engineApiMessengerRespond(MessengerRef, ResponseRef response, const uint8_t *answer, size_t size) {
    std::unique_ptr<EngineApiResponse> done(response);
    if (done->onReply) done->onReply(Bytes(answer, answer + size));
}

UINT engineApiMonitorDpi(HMONITOR monitor) {
    // 96 dots per inch is Windows' unscaled size and the fallback; at 150 percent x becomes 144.
    UINT x = 96, y = 96;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))) return 96;
    return x;
}

void engineApiResyncOutputStreams() {}

// A null registrar, as engineApiRegistrar gives for an engine that is not running, shows in the
// journal as a different line.
void audioPluginRegister(RegistrarRef registrar) {
    state().journal.push_back(registrar ? "plugin audio" : "plugin audio without registrar");
}

void urlLauncherPluginRegister(RegistrarRef registrar) {
    state().journal.push_back(registrar ? "plugin url" : "plugin url without registrar");
}

} // extern "C"
