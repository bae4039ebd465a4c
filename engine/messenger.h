#pragma once
// Carries channel messages between the host and the app as bytes. Both live in
// one process, but every message is encoded and delivered on the next turn of
// the event loop, as it would be across a real embedding boundary.

#include "engine/export.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace engine {

enum class Side { App, Host };

class ENGINE_EXPORT Messenger : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const QByteArray &)>;
    using Handler = std::function<void(const QByteArray &message, Reply reply)>;

    explicit Messenger(QObject *parent = nullptr);

    // The handler receives messages sent to `side` on `channel`; an empty
    // handler removes it.
    void setHandler(Side side, const QString &channel, Handler handler);

    // Sends from `from` to the other side. Without a handler there, the reply
    // is empty (not implemented). The reply callback may be empty.
    void send(Side from, const QString &channel, const QByteArray &message, Reply onReply = {});

private:
    QHash<QString, Handler> m_handlers[2];
};

} // namespace engine
