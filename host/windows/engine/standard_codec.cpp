/*
 * Turns Value trees into tagged bytes and back, and puts method calls and answers on top. Writer
 * appends to one buffer and Reader walks one with a cursor; both recurse for lists and maps, and
 * both count alignment from the start of the whole message, so an answer's leading byte shifts the
 * padding alike on either side. A read error sets a flag that stays set, and the decoders check it
 * once at the end, together with the demand that no byte is left over.
 */
#include "engine/standard_codec.h"

#include <cstring>
#include <limits>

namespace engine {
namespace {

// The first byte of a value. True and False are whole values without a payload; a number not named
// here, such as 5, makes the reader fail.
enum Tag : uint8_t {
    Null = 0, True = 1, False = 2, Int32 = 3, Int64 = 4, Float64 = 6,
    String = 7, Data = 8, List = 12, Map = 13,
};

// Deeper nesting than this is refused, as on the Linux side.
constexpr int kMaxDepth = 512;

class Writer {
public:
    Bytes out;

    void byte(uint8_t b) { out.push_back(b); }
    void little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) byte(uint8_t(v >> (8 * i)));
    }
    // Lengths take one, three or five bytes: 253 is the single byte 253, 300 is 254 then 2C 01,
    // and 70000 is 255 then four bytes.
    void size(size_t n) {
        if (n < 254) {
            byte(uint8_t(n));
        } else if (n <= 0xffff) {
            byte(254);
            little(n, 2);
        } else {
            byte(255);
            little(uint32_t(n), 4);
        }
    }
    void align(size_t to) {
        while (out.size() % to != 0) byte(0);
    }
    void text(const std::string &s) {
        byte(String);
        size(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    void value(const Value &v) {
        struct Visit {
            Writer &w;
            void operator()(std::monostate) { w.byte(Null); }
            void operator()(bool b) { w.byte(b ? True : False); }
            void operator()(int32_t n) {
                w.byte(Int32);
                w.little(uint32_t(n), 4);
            }
            // So 5 held as int64_t goes out with the Int32 tag and comes back as int32_t;
            // get<int64_t>() then gives null.
            void operator()(int64_t n) {
                // The narrowest form, as the Linux side writes it.
                if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                    (*this)(int32_t(n));
                    return;
                }
                w.byte(Int64);
                w.little(uint64_t(n), 8);
            }
            void operator()(double d) {
                w.byte(Float64);
                // The padding comes after the tag: a double on its own has its tag at 0, zeros at
                // 1 to 7 and its bits at 8 to 15.
                w.align(8);
                uint64_t bits;
                std::memcpy(&bits, &d, sizeof bits);
                w.little(bits, 8);
            }
            void operator()(const std::string &s) { w.text(s); }
            void operator()(const Bytes &b) {
                w.byte(Data);
                w.size(b.size());
                w.out.insert(w.out.end(), b.begin(), b.end());
            }
            void operator()(const ValueList &list) {
                w.byte(List);
                w.size(list.size());
                for (const Value &item : list) w.value(item);
            }
            void operator()(const ValueMap &map) {
                w.byte(Map);
                w.size(map.size());
                for (const auto &[key, item] : map) {
                    w.value(key);
                    w.value(item);
                }
            }
        };
        std::visit(Visit{*this}, v.data);
    }
};

// Holds only a reference to the bytes, so they must outlive it. pos never passes the end, and
// after the first failure ok stays false.
class Reader {
public:
    explicit Reader(const Bytes &b) : bytes(b) {}
    const Bytes &bytes;
    size_t pos = 0;
    bool ok = true;
    int depth = 0;

    // Compares with what is left instead of adding to pos, so a huge n cannot overflow.
    bool has(uint64_t n) const { return n <= bytes.size() - pos; }
    uint8_t byte() {
        if (!has(1)) {
            ok = false;
            return 0;
        }
        return bytes[pos++];
    }
    uint64_t little(int n) {
        if (!has(n)) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(bytes[pos + i]) << (8 * i);
        pos += n;
        return v;
    }
    uint32_t size() {
        const uint8_t b = byte();
        if (b < 254) return b;
        if (b == 254) return uint32_t(little(2));
        return uint32_t(little(4));
    }
    void align(size_t to) {
        // Steps over the padding without looking at its content: at pos 1 with to 8 it skips 7
        // bytes, at pos 8 none.
        const size_t mod = pos % to;
        if (mod == 0) return;
        if (!has(to - mod)) {
            ok = false;
            return;
        }
        pos += to - mod;
    }
    Value value() {
        if (!ok) return {};
        // A value on its own has depth 1, so 512 nested lists pass and a 513th fails. The failing
        // path leaves depth raised, which no longer matters once ok is false.
        if (++depth > kMaxDepth) {
            ok = false;
            return {};
        }
        Value v = inner();
        --depth;
        return v;
    }
    Value inner() {
        // A break below leads to the shared failure at the end. When the input has run out, byte()
        // gives 0, which reads as Null, but ok is already false by then.
        switch (byte()) {
        case Null: return {};
        case True: return true;
        case False: return false;
        case Int32: return int32_t(uint32_t(little(4)));
        case Int64: return int64_t(little(8));
        case Float64: {
            align(8);
            const uint64_t bits = little(8);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case String: {
            const uint32_t n = size();
            if (!ok || !has(n)) break;
            std::string s(bytes.begin() + pos, bytes.begin() + pos + n);
            pos += n;
            return s;
        }
        case Data: {
            const uint32_t n = size();
            if (!ok || !has(n)) break;
            Bytes b(bytes.begin() + pos, bytes.begin() + pos + n);
            pos += n;
            return b;
        }
        case List: {
            const uint32_t n = size();
            if (!ok || !has(n)) break; // every item takes at least one byte
            ValueList list;
            list.reserve(n);
            for (uint32_t i = 0; i < n && ok; ++i) list.push_back(value());
            return list;
        }
        case Map: {
            const uint32_t n = size();
            // A pair takes at least two bytes, which also bounds the reserve below. Widening comes
            // first because 0x80000000 times 2 would be 0 in 32 bits and pass.
            if (!ok || !has(uint64_t(n) * 2)) break;
            ValueMap map;
            map.reserve(n);
            for (uint32_t i = 0; i < n && ok; ++i) {
                // Two statements fix the order, key first; as arguments of one call they could be
                // evaluated either way round.
                Value key = value();
                Value item = value();
                map.emplace_back(std::move(key), std::move(item));
            }
            return map;
        }
        default:
            break;
        }
        ok = false;
        return {};
    }
    bool atEnd() const { return ok && pos == bytes.size(); }
};

} // namespace

// The types must match too: int32_t 1 and int64_t 1 differ, and maps are equal only with their
// pairs in the same order.
bool Value::operator==(const Value &other) const { return data == other.data; }

Bytes StandardCodec::encode(const Value &value) {
    Writer w;
    w.value(value);
    return w.out;
}

std::optional<Value> StandardCodec::decode(const Bytes &bytes) {
    Reader r(bytes);
    Value v = r.value();
    if (!r.atEnd()) return std::nullopt;
    return v;
}

MethodResult MethodResult::success(Value value) {
    MethodResult r;
    r.kind = Kind::Success;
    r.value = std::move(value);
    return r;
}

MethodResult MethodResult::error(std::string code, std::optional<std::string> message, Value details) {
    MethodResult r;
    r.kind = Kind::Error;
    r.errorCode = std::move(code);
    r.errorMessage = std::move(message);
    r.errorDetails = std::move(details);
    return r;
}

Bytes StandardMethodCodec::encodeMethodCall(const MethodCall &call) {
    Writer w;
    w.text(call.method);
    w.value(call.arguments);
    return w.out;
}

std::optional<MethodCall> StandardMethodCodec::decodeMethodCall(const Bytes &bytes) {
    Reader r(bytes);
    // If the name cannot be read, the second read returns null at once, so one check after both is
    // enough.
    Value method = r.value();
    Value arguments = r.value();
    const std::string *name = method.get<std::string>();
    if (!r.atEnd() || !name) return std::nullopt;
    return MethodCall{*name, std::move(arguments)};
}

Bytes StandardMethodCodec::encodeResult(const MethodResult &result) {
    Writer w;
    switch (result.kind) {
    case MethodResult::Kind::NotImplemented:
        return {};
    case MethodResult::Kind::Success:
        w.byte(0);
        w.value(result.value);
        break;
    case MethodResult::Kind::Error:
        w.byte(1);
        w.text(result.errorCode);
        // The message slot is written even without a message, so that the details are the third
        // value either way.
        if (result.errorMessage)
            w.text(*result.errorMessage);
        else
            w.byte(Null);
        w.value(result.errorDetails);
        break;
    }
    return w.out;
}

// An envelope other than 0 or 1, a cut value, left-over bytes and a code that is no text all fall
// through to the error at the end.
MethodResult StandardMethodCodec::decodeResult(const Bytes &bytes) {
    if (bytes.empty()) return MethodResult::notImplemented();
    Reader r(bytes);
    const uint8_t envelope = r.byte();
    if (envelope == 0) {
        Value v = r.value();
        if (r.atEnd()) return MethodResult::success(std::move(v));
    } else if (envelope == 1) {
        Value code = r.value();
        Value message = r.value();
        Value details = r.value();
        const std::string *codeText = code.get<std::string>();
        const std::string *messageText = message.get<std::string>();
        if (r.atEnd() && codeText && (messageText || message.isNull()))
            return MethodResult::error(*codeText, messageText ? std::optional(*messageText) : std::nullopt,
                                       std::move(details));
    }
    return MethodResult::error("decode", "Antwort nicht lesbar");
}

} // namespace engine
