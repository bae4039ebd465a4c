#pragma once
// The C interface of the UI engine's Windows embedding library, as far as
// the host uses it. The library implements it; engine.h wraps it in C++.

#include <windows.h>

#include <cstddef>
#include <cstdint>

extern "C" {

typedef struct EngineApiEngine *EngineRef;
typedef struct EngineApiViewController *ViewControllerRef;
typedef struct EngineApiView *ViewRef;
typedef struct EngineApiMessenger *MessengerRef;
typedef struct EngineApiRegistrar *RegistrarRef;
typedef struct EngineApiResponse *ResponseRef;

struct EngineApiProject {
    const wchar_t *assetsPath;
    const wchar_t *icuDataPath;
    const wchar_t *appModulePath;
    const char *entryPointName; // empty or null: the app's default entry point
    const char *const *entryPointArguments;
    size_t entryPointArgumentCount;
};

// Null when the project cannot be loaded.
EngineRef engineApiCreate(const EngineApiProject *project);
void engineApiDestroy(EngineRef engine);
MessengerRef engineApiMessenger(EngineRef engine);
// Null while the engine does not run.
RegistrarRef engineApiRegistrar(EngineRef engine, const char *pluginName);
bool engineApiIsRunning(EngineRef engine);
typedef void (*EngineApiFrameCallback)(void *user);
void engineApiSetNextFrameCallback(EngineRef engine, EngineApiFrameCallback callback, void *user);
void engineApiReloadSystemFonts(EngineRef engine);

// Takes over the engine and starts it with the app; null when that fails.
ViewControllerRef engineApiViewControllerCreate(int width, int height, EngineRef engine);
void engineApiViewControllerDestroy(ViewControllerRef controller);
EngineRef engineApiViewControllerEngine(ViewControllerRef controller);
ViewRef engineApiViewControllerView(ViewControllerRef controller);
void engineApiViewControllerForceRedraw(ViewControllerRef controller);
// True when the engine or one of its plug-ins handled the message.
bool engineApiViewControllerHandleTopLevelMessage(ViewControllerRef controller, HWND window, UINT message,
                                                  WPARAM wparam, LPARAM lparam, LRESULT *result);
HWND engineApiViewWindow(ViewRef view);

typedef void (*EngineApiMessageCallback)(MessengerRef messenger, const char *channel, const uint8_t *message,
                                         size_t size, ResponseRef response, void *user);
typedef void (*EngineApiReplyCallback)(const uint8_t *reply, size_t size, void *user);
// A null callback removes the channel's handler.
void engineApiMessengerSetCallback(MessengerRef messenger, const char *channel, EngineApiMessageCallback callback,
                                   void *user);
bool engineApiMessengerSend(MessengerRef messenger, const char *channel, const uint8_t *message, size_t size);
bool engineApiMessengerSendWithReply(MessengerRef messenger, const char *channel, const uint8_t *message,
                                     size_t size, EngineApiReplyCallback reply, void *user);
// Every message is answered exactly once; an empty answer means "not implemented".
void engineApiMessengerRespond(MessengerRef messenger, ResponseRef response, const uint8_t *answer, size_t size);

UINT engineApiMonitorDpi(HMONITOR monitor);
// After the standard streams were reopened.
void engineApiResyncOutputStreams();

// The two native plug-in libraries, each with its registration function.
void audioPluginRegister(RegistrarRef registrar);
void urlLauncherPluginRegister(RegistrarRef registrar);
}
