// The main window with the stub engine: start-up order, the first frame, the
// window channel "pellinor/window" and what the engine sees first.

#include "check.h"
#include "support.h"

#include "host_window.h"
#include "stub/stub_engine.h"

#include <memory>
#include <optional>

using namespace engine;

namespace {

const std::string kChannel = "pellinor/window";

// The app's files the stub engine looks for, made once.
const EngineProject &project() {
    static support::TempDir dir;
    static const EngineProject p = [] {
        support::makeDataFolder(dir.path());
        EngineProject e;
        e.assetsPath = dir.path() + L"\\data\\app_assets";
        e.icuDataPath = dir.path() + L"\\data\\icudtl.dat";
        e.appModulePath = dir.path() + L"\\data\\app.so";
        return e;
    }();
    return p;
}

// A host window made with its first frame held back.
std::unique_ptr<HostWindow> createHost() {
    stub::reset();
    stub::controls().quiet = true;
    stub::controls().holdFrames = true;
    auto host = std::make_unique<HostWindow>(project());
    if (!host->createMainWindow(L"Quillon", {10, 10}, {1280, 720})) return nullptr;
    return host;
}

// A host window after its first frame: shown, maximised, fullscreen.
std::unique_ptr<HostWindow> runningHost() {
    auto host = createHost();
    if (!host) return nullptr;
    stub::releaseFrames();
    if (!support::pumpUntil([&] { return host->fullscreen(); })) return nullptr;
    return host;
}

// An answer of the host as the app receives it; none when none came.
std::optional<MethodResult> sendRaw(const Bytes &message) {
    std::optional<Bytes> reply;
    stub::appSend(kChannel, message, [&](const Bytes &bytes) { reply = bytes; });
    if (!support::pumpUntil([&] { return reply.has_value(); })) return std::nullopt;
    if (reply->empty()) return MethodResult::notImplemented();
    return StandardMethodCodec::decodeResult(*reply);
}

std::optional<MethodResult> call(const std::string &method, const Value &arguments = {}) {
    return sendRaw(StandardMethodCodec::encodeMethodCall({method, arguments}));
}

// The "fullscreen" values the host sent to the app, in order.
std::vector<bool> fullscreenSent() {
    std::vector<bool> values;
    for (const stub::Sent &sent : stub::sentToApp()) {
        const auto c = StandardMethodCodec::decodeMethodCall(sent.message);
        if (sent.channel == kChannel && c && c->method == "fullscreen" && c->arguments.get<bool>())
            values.push_back(*c->arguments.get<bool>());
    }
    return values;
}

bool answered(const std::optional<MethodResult> &r, bool value) {
    return r && r->kind == MethodResult::Kind::Success && r->value == Value(value);
}

std::string joined(const std::vector<std::string> &lines) {
    std::string all;
    for (const std::string &line : lines) all += (all.empty() ? "" : ", ") + line;
    return all;
}

std::string clientSize(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    return std::to_string(r.right) + "x" + std::to_string(r.bottom);
}

} // namespace

TEST_CASE(hostStartsHiddenAndRegistersEverythingBeforeTheFirstFrame) {
    auto host = createHost();
    REQUIRE(host);
    HWND h = host->windowHandle();
    CHECK(!IsWindowVisible(h));
    CHECK_EQ(joined(stub::journal()), std::string("registrar AudioPlugin, plugin audio, registrar UrlLauncherPlugin, "
                                                  "plugin url, handler pellinor/window, redraw"));
    // The engine's view fills the client area.
    HWND view = stub::viewWindow();
    CHECK(GetParent(view) == h);
    CHECK_EQ(clientSize(view), clientSize(h));

    // Before the first frame the app hears "false" and nothing else.
    CHECK(answered(call("state"), false));
    CHECK(fullscreenSent().empty());
    support::pump();
    CHECK(!IsWindowVisible(h));

    stub::releaseFrames();
    REQUIRE(support::pumpUntil([&] { return host->fullscreen(); }));
    CHECK(IsWindowVisible(h));
    CHECK(IsZoomed(h)); // maximised underneath, so that leaving fullscreen gives the maximised window
    CHECK_EQ(GetWindowLongW(h, GWL_STYLE) & 0x00CF0000, 0L);
    CHECK(fullscreenSent() == std::vector<bool>{true});
    CHECK_EQ(clientSize(view), clientSize(h));
    CHECK(answered(call("state"), true));
}

TEST_CASE(toggleFullscreenAnswersTheNewStateAndTellsTheApp) {
    auto host = runningHost();
    REQUIRE(host);
    HWND h = host->windowHandle();
    CHECK(answered(call("toggleFullscreen"), false));
    CHECK(!host->fullscreen());
    CHECK(IsZoomed(h));
    CHECK_EQ(GetWindowLongW(h, GWL_STYLE) & 0x00CF0000, 0x00CF0000L);
    CHECK(answered(call("toggleFullscreen", 1.5), true)); // the argument is ignored
    CHECK(host->fullscreen());
    CHECK(fullscreenSent() == (std::vector<bool>{true, false, true}));
}

TEST_CASE(maximisingTheFramedWindowTellsTheApp) {
    auto host = runningHost();
    REQUIRE(host);
    REQUIRE(answered(call("toggleFullscreen"), false));
    SendMessageW(host->windowHandle(), WM_SYSCOMMAND, SC_MAXIMIZE | HTCAPTION, 0);
    CHECK(host->fullscreen());
    CHECK(fullscreenSent() == (std::vector<bool>{true, false, true}));
}

TEST_CASE(minimizeKeepsFullscreen) {
    auto host = runningHost();
    REQUIRE(host);
    HWND h = host->windowHandle();
    CHECK(answered(call("minimize"), true));
    CHECK(IsIconic(h));
    CHECK(host->fullscreen());
    ShowWindow(h, SW_RESTORE);
    CHECK(!IsIconic(h));
    CHECK(host->fullscreen());
    CHECK_EQ(GetWindowLongW(h, GWL_STYLE) & 0x00CF0000, 0L);
    CHECK(fullscreenSent() == std::vector<bool>{true});
}

TEST_CASE(unknownMethodsAreNotImplementedAndChangeNothing) {
    auto host = runningHost();
    REQUIRE(host);
    for (const char *method : {"maximize", "State", "togglefullscreen", "Close", ""}) {
        const auto r = call(method);
        CHECK_EQ_IN(method, r.has_value(), true);
        if (r) CHECK_EQ_IN(method, int(r->kind), int(MethodResult::Kind::NotImplemented));
        CHECK_EQ_IN(method, host->fullscreen(), true);
        CHECK_EQ_IN(method, bool(IsWindowVisible(host->windowHandle())), true);
    }
    CHECK(fullscreenSent() == std::vector<bool>{true});
}

TEST_CASE(undecodableMessagesAreDroppedWithALine) {
    auto host = runningHost();
    REQUIRE(host);
    support::CapturedStderr err;
    const auto r = sendRaw({0x07, 0x05, 's', 't'});
    CHECK(r && r->kind == MethodResult::Kind::NotImplemented);
    CHECK(err.text().find("Unable to construct method call from message on channel pellinor/window") !=
          std::string::npos);
    CHECK(host->fullscreen());
}

TEST_CASE(closeAnswersThenTheWindowGoesAndTheLoopEnds) {
    auto host = runningHost();
    REQUIRE(host);
    host->quitWhenClosed(true);
    support::takeQuitMessage();
    HWND h = host->windowHandle();
    std::optional<Bytes> reply;
    bool windowAtAnswer = false;
    stub::appSend(kChannel, StandardMethodCodec::encodeMethodCall({"close", {}}), [&](const Bytes &bytes) {
        reply = bytes;
        windowAtAnswer = IsWindow(h);
    });
    REQUIRE(support::pumpUntil([&] { return !IsWindow(h); }));
    REQUIRE(reply.has_value());
    CHECK(answered(StandardMethodCodec::decodeResult(*reply), true));
    CHECK(windowAtAnswer);
    CHECK(host->windowHandle() == nullptr);
    CHECK_EQ(stub::liveEngines(), 0); // the engine went with the window
    CHECK(stub::journal().back() == "no handler pellinor/window");
    CHECK(support::takeQuitMessage());
}

TEST_CASE(engineSeesTopLevelMessagesFirst) {
    auto host = runningHost();
    REQUIRE(host);
    REQUIRE(answered(call("toggleFullscreen"), false));
    HWND h = host->windowHandle();
    // What the engine handles goes no further.
    stub::controls().handledMessage = WM_SYSCOMMAND;
    stub::controls().handledResult = 42;
    CHECK_EQ(SendMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0), LRESULT(42));
    CHECK(!host->fullscreen());
    stub::controls().handledMessage = 0;
    // A font change reloads the engine's fonts and still reaches the window.
    SendMessageW(h, WM_FONTCHANGE, 0, 0);
    CHECK_EQ(stub::fontReloads(), 1);
    CHECK_EQ(SendMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0), LRESULT(0));
    CHECK(host->fullscreen());
}

TEST_CASE(hostWithoutEngineFailsAndShowsNothing) {
    stub::reset();
    stub::controls().quiet = true;
    stub::controls().failCreation = true;
    support::CapturedStderr err;
    HostWindow host(project());
    CHECK(!host.createMainWindow(L"Quillon", {10, 10}, {1280, 720}));
    CHECK(err.text().find("Failed to create view controller.") != std::string::npos);
    support::pump();
    CHECK(host.windowHandle() == nullptr || !IsWindowVisible(host.windowHandle()));
    CHECK(!host.fullscreen());
    CHECK(stub::journal().empty()); // no plug-ins, no channel, no frame
    CHECK_EQ(stub::liveEngines(), 0);
    // Messages to the window still work without an engine.
    if (host.windowHandle()) SendMessageW(host.windowHandle(), WM_FONTCHANGE, 0, 0);
    CHECK_EQ(stub::fontReloads(), 0);
}

TEST_CASE(registrarOfAnEngineThatDoesNotRunIsNone) {
    stub::reset();
    stub::controls().quiet = true;
    const EngineProject &p = project();
    const EngineApiProject desc{p.assetsPath.c_str(), p.icuDataPath.c_str(), p.appModulePath.c_str(), "", nullptr, 0};
    EngineRef ref = engineApiCreate(&desc); // made, but not started by a view controller
    REQUIRE(ref);
    {
        support::CapturedStderr err;
        engine::Engine notRunning(ref);
        CHECK(notRunning.registrarForPlugin(HostWindow::kAudioPlugin) == nullptr);
        CHECK(err.text().find("Cannot get plugin registrar on an engine that isn't running; call Run first.") !=
              std::string::npos);
    }
    engineApiDestroy(ref);
}
