/*
 * Puts typed method calls on top of the byte messenger. Outgoing calls are encoded and their
 * answer bytes decoded before the callback sees them; incoming messages are decoded, handed to the
 * handler, and its result is encoded into the reply. The awaitable form wraps the callback form
 * with a one-shot signal.
 */
#include "engine/method_channel.h"

#include <qcoro/qcorosignal.h>
#include <cstdio>

namespace engine {

namespace {
// A one-shot carrier that lets a coroutine await a callback.
class PendingResult : public QObject {
    Q_OBJECT
public:
    MethodResult result;
    void finish(const MethodResult &r) {
        result = r;
        emit done();
    }
Q_SIGNALS:
    void done();
};
} // namespace

MethodChannel::MethodChannel(const QString &name, Messenger *messenger, Side side, QObject *parent)
    : QObject(parent), m_name(name), m_messenger(messenger), m_side(side) {}

MethodChannel::~MethodChannel() {
    // Only a channel that set a handler removes one, so a channel used just for sending leaves
    // another's handler of that name in place.
    if (m_handlerSet && m_messenger) m_messenger->setHandler(m_side, m_name, {});
}

void MethodChannel::setMethodCallHandler(CallHandler handler) {
    if (!m_messenger) return;
    if (!handler) {
        m_messenger->setHandler(m_side, m_name, {});
        m_handlerSet = false;
        return;
    }
    const QString name = m_name;
    // Captures copies and not this, so the closure doesn't depend on the channel still existing.
    m_messenger->setHandler(m_side, m_name, [handler, name](const QByteArray &message, Messenger::Reply reply) {
        const auto call = StandardMethodCodec::decodeMethodCall(message);
        if (!call) {
            std::fprintf(stderr, "Unable to construct method call from message on channel %s\n", qPrintable(name));
            reply({});
            return;
        }
        handler(*call, [reply](const MethodResult &result) { reply(StandardMethodCodec::encodeResult(result)); });
    });
    m_handlerSet = true;
}

void MethodChannel::invokeMethod(const QString &method, const QVariant &arguments,
                                 std::function<void(const MethodResult &)> onResult) {
    if (!m_messenger) {
        if (onResult) onResult(MethodResult::notImplemented());
        return;
    }
    Messenger::Reply reply;
    if (onResult)
        reply = [onResult](const QByteArray &bytes) { onResult(StandardMethodCodec::decodeResult(bytes)); };
    m_messenger->send(m_side, m_name, StandardMethodCodec::encodeMethodCall({method, arguments}), reply);
}

QCoro::Task<MethodResult> MethodChannel::call(QString method, QVariant arguments) {
    auto pending = new PendingResult;
    // The guard makes an answer that arrives after the object is gone a no-op.
    QPointer<PendingResult> guard(pending);
    invokeMethod(method, arguments, [guard](MethodResult r) {
        if (guard) guard->finish(r);
    });
    co_await qCoro(pending, &PendingResult::done);
    MethodResult result = pending->result;
    // The coroutine may resume inside the emission of done(), so the sender can't be deleted
    // directly here.
    pending->deleteLater();
    co_return result;
}

} // namespace engine

#include "method_channel.moc"
