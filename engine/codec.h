#pragma once
// The standard method codec of our channels. Values are QVariants of these
// kinds: null (an invalid QVariant or nullptr), bool, 32-bit and 64-bit
// integers, double, text, byte data, lists and maps.

#include "engine/export.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace engine {

class ENGINE_EXPORT StandardCodec {
public:
    static QByteArray encode(const QVariant &value);
    // Empty optional when the bytes are no complete, well-formed value.
    static std::optional<QVariant> decode(const QByteArray &bytes);
};

struct ENGINE_EXPORT MethodCall {
    QString method;
    QVariant arguments;
};

// The answer to a method call. An empty reply on the wire means "not implemented".
struct ENGINE_EXPORT MethodResult {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    QVariant value;            // Success
    QString errorCode;         // Error
    QString errorMessage;      // Error
    QVariant errorDetails;     // Error

    static MethodResult success(const QVariant &value = {});
    static MethodResult error(const QString &code, const QString &message = {}, const QVariant &details = {});
    static MethodResult notImplemented();
    bool isSuccess() const { return kind == Kind::Success; }
};

class ENGINE_EXPORT StandardMethodCodec {
public:
    static QByteArray encodeMethodCall(const MethodCall &call);
    static std::optional<MethodCall> decodeMethodCall(const QByteArray &bytes);
    static QByteArray encodeResult(const MethodResult &result);
    // Unreadable envelopes come back as an error with the code "decode".
    static MethodResult decodeResult(const QByteArray &bytes);
};

} // namespace engine
