#pragma once
// A named channel of method calls over the messenger, with the standard
// method codec.

#include "engine/codec.h"
#include "engine/messenger.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>
#include <functional>

namespace engine {

class ENGINE_EXPORT MethodChannel : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(const MethodResult &)>;
    using CallHandler = std::function<void(const MethodCall &call, Answer answer)>;

    MethodChannel(const QString &name, Messenger *messenger, Side side, QObject *parent = nullptr);
    ~MethodChannel() override;

    QString name() const { return m_name; }

    // Calls that cannot be decoded are dropped with a line on standard error.
    void setMethodCallHandler(CallHandler handler);

    // The callback may be empty when no answer is wanted.
    void invokeMethod(const QString &method, const QVariant &arguments = {},
                      std::function<void(const MethodResult &)> onResult = {});

    // Completes with the answer; a channel destroyed meanwhile answers "not implemented".
    QCoro::Task<MethodResult> call(QString method, QVariant arguments = {});

private:
    QString m_name;
    QPointer<Messenger> m_messenger;
    Side m_side;
    bool m_handlerSet = false;
};

} // namespace engine
