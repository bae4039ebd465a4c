#pragma once
// The standard method codec of the engine's channels, without Qt: the same
// bytes as the Linux engine layer writes and reads.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

struct Value;
using ValueList = std::vector<Value>;
using ValueMap = std::vector<std::pair<Value, Value>>; // in wire order

// Null, bool, 32-bit and 64-bit integers, double, UTF-8 text, byte data,
// lists and maps.
struct Value {
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, Bytes, ValueList, ValueMap> data;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data(b) {}
    Value(int32_t n) : data(n) {}
    Value(int64_t n) : data(n) {}
    Value(double d) : data(d) {}
    Value(const char *s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(Bytes b) : data(std::move(b)) {}
    Value(ValueList l) : data(std::move(l)) {}
    Value(ValueMap m) : data(std::move(m)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data); }
    template <typename T> const T *get() const { return std::get_if<T>(&data); }
    bool operator==(const Value &other) const;
};

class StandardCodec {
public:
    static Bytes encode(const Value &value);
    // Empty when the bytes are no complete, well-formed value.
    static std::optional<Value> decode(const Bytes &bytes);
};

struct MethodCall {
    std::string method;
    Value arguments;
};

// An answer: success with a value, an error, or not implemented (no bytes).
struct MethodResult {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    Value value;
    std::string errorCode;
    std::optional<std::string> errorMessage;
    Value errorDetails;

    static MethodResult success(Value value = {});
    static MethodResult error(std::string code, std::optional<std::string> message = {}, Value details = {});
    static MethodResult notImplemented() { return {}; }
};

class StandardMethodCodec {
public:
    static Bytes encodeMethodCall(const MethodCall &call);
    static std::optional<MethodCall> decodeMethodCall(const Bytes &bytes);
    static Bytes encodeResult(const MethodResult &result);
    // Unreadable answers come back as an error with the code "decode".
    static MethodResult decodeResult(const Bytes &bytes);
};

} // namespace engine
