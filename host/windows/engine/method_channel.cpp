/*
 * Carries method calls over one named channel of a messenger. Incoming bytes are decoded, given to
 * the handler, and its result is encoded into the reply; outgoing calls are sent without asking
 * for a result.
 */
#include "engine/method_channel.h"

#include <cstdio>

namespace engine {

MethodChannel::MethodChannel(Messenger *messenger, std::string name)
    : m_messenger(messenger), m_name(std::move(name)) {}

MethodChannel::~MethodChannel() {
    // A channel that only sends leaves alone a handler that another object set under the same
    // name.
    if (m_handlerSet) m_messenger->setHandler(m_name, {});
}

void MethodChannel::setMethodCallHandler(CallHandler handler) {
    if (!handler) {
        m_messenger->setHandler(m_name, {});
        m_handlerSet = false;
        return;
    }
    // The lambda holds its own handler and name and not `this`, since the messenger stores it.
    m_messenger->setHandler(m_name, [handler = std::move(handler), name = m_name](const Bytes &message,
                                                                                  Messenger::Reply reply) {
        const auto call = StandardMethodCodec::decodeMethodCall(message);
        if (!call) {
            std::fprintf(stderr, "Unable to construct method call from message on channel %s\n", name.c_str());
            reply({});
            return;
        }
        // The reply is captured by copy, so the handler may answer after it has returned.
        handler(*call, [reply](const MethodResult &result) { reply(StandardMethodCodec::encodeResult(result)); });
    });
    m_handlerSet = true;
}

void MethodChannel::invokeMethod(const std::string &method, const Value &arguments) {
    m_messenger->send(m_name, StandardMethodCodec::encodeMethodCall({method, arguments}));
}

} // namespace engine
