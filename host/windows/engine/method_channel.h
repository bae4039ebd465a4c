#pragma once
// A named channel of method calls on the engine's messenger, with the
// standard method codec.

#include "engine/engine.h"

#include <functional>
#include <string>

namespace engine {

class MethodChannel {
public:
    using Answer = std::function<void(const MethodResult &)>;
    using CallHandler = std::function<void(const MethodCall &call, Answer answer)>;

    MethodChannel(Messenger *messenger, std::string name);
    ~MethodChannel();
    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

    const std::string &name() const { return m_name; }

    // Messages that are no method call are answered with nothing and a line
    // on standard error.
    void setMethodCallHandler(CallHandler handler);
    // Sends without waiting for an answer.
    void invokeMethod(const std::string &method, const Value &arguments);

private:
    Messenger *m_messenger;
    std::string m_name;
    bool m_handlerSet = false;
};

} // namespace engine
