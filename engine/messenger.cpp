/*
 * Delivers messages between the two sides through queued calls. The handler is looked up at
 * delivery, not in send, so one set in between still gets the message. The answer is queued again,
 * so a sender's callback runs neither inside send nor inside the handler.
 */
#include "engine/messenger.h"

#include <QMetaObject>
#include <QPointer>

namespace engine {

namespace {
int index(Side s) { return s == Side::App ? 0 : 1; }
Side other(Side s) { return s == Side::App ? Side::Host : Side::App; }
} // namespace

Messenger::Messenger(QObject *parent) : QObject(parent) {}

void Messenger::setHandler(Side side, const QString &channel, Handler handler) {
    if (handler)
        m_handlers[index(side)].insert(channel, std::move(handler));
    else
        m_handlers[index(side)].remove(channel);
}

void Messenger::send(Side from, const QString &channel, const QByteArray &message, Reply onReply) {
    const Side to = other(from);
    QPointer<Messenger> self(this);
    QMetaObject::invokeMethod(this, [self, to, channel, message, onReply = std::move(onReply)]() {
        if (!self) return;
        // Replies also travel on the next turn, and at most once.
        auto replied = std::make_shared<bool>(false);
        // The flag is shared because a handler may copy reply; all copies together answer once.
        Reply reply = [self, onReply, replied](const QByteArray &answer) {
            if (*replied) return;
            *replied = true;
            if (!onReply || !self) return;
            QMetaObject::invokeMethod(self.data(), [onReply, answer]() { onReply(answer); }, Qt::QueuedConnection);
        };
        const auto it = self->m_handlers[index(to)].constFind(channel);
        if (it == self->m_handlers[index(to)].constEnd()) {
            // decodeResult reads these empty bytes as not implemented.
            reply({});
            return;
        }
        Handler handler = it.value(); // a copy: the handler may replace itself
        handler(message, reply);
    }, Qt::QueuedConnection);
}

} // namespace engine
