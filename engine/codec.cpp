/*
 * Turns QVariant trees into tagged little-endian bytes and back, for single values and for method
 * call and result envelopes. Writer appends to one buffer and Reader walks the same layout with a
 * cursor, so a change to one needs the matching change in the other. Reader reports failure
 * through its ok flag, not through the values it returns, so the decode functions check ok and
 * also that the cursor stopped exactly at the end.
 */
#include "engine/codec.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtEndian>
#include <cstring>

namespace engine {
namespace {

// These numbers are the wire format itself, so renumbering breaks both ends. Reader rejects the
// gaps (5, 9 to 11) and everything from 14 up.
enum Tag : quint8 {
    Null = 0, True = 1, False = 2, Int32 = 3, Int64 = 4, Float64 = 6,
    String = 7, Bytes = 8, List = 12, Map = 13,
};

class Writer {
public:
    QByteArray out;

    void byte(quint8 b) { out.append(char(b)); }
    template <typename T> void raw(T v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    // Lengths below 254 take one byte; 254 and 255 announce a 16-bit or 32-bit length. 300 is
    // written as 254, 0x2C, 0x01.
    void size(quint32 n) {
        if (n < 254) {
            byte(quint8(n));
        } else if (n <= 0xffff) {
            byte(254);
            raw<quint16>(quint16(n));
        } else {
            byte(255);
            raw<quint32>(n);
        }
    }
    // Padding counts from the start of the whole buffer, not of the value. A lone double has its
    // tag at 0, zeros at 1 to 7 and its bits at 8 to 15. Values encoded apart therefore can't
    // simply be joined.
    void align(int to) {
        while (out.size() % to != 0) byte(0);
    }
    void value(const QVariant &v) {
        // A null string or byte array keeps its type and goes out with length 0; other null
        // variants collapse to the Null tag.
        if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)) {
            byte(Null);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            byte(v.toBool() ? True : False);
            return;
        case QMetaType::Int: case QMetaType::Short: case QMetaType::Char:
        case QMetaType::UShort: case QMetaType::UChar: case QMetaType::SChar:
            byte(Int32);
            raw<qint32>(v.toInt());
            return;
        case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Long: case QMetaType::ULong: {
            const qint64 n = v.toLongLong();
            // The value picks the width, not the C++ type: a qint64 of 5 goes out as Int32 and
            // comes back as an int, while 3000000000 exceeds 2147483647 and needs Int64.
            if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()) {
                byte(Int32);
                raw<qint32>(qint32(n));
            } else {
                byte(Int64);
                raw<qint64>(n);
            }
            return;
        }
        case QMetaType::Double: case QMetaType::Float: {
            byte(Float64);
            align(8);
            double d = v.toDouble();
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            raw<quint64>(bits);
            return;
        }
        case QMetaType::QString: {
            const QByteArray utf8 = v.toString().toUtf8();
            byte(String);
            size(quint32(utf8.size()));
            out.append(utf8);
            return;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            byte(Bytes);
            size(quint32(b.size()));
            out.append(b);
            return;
        }
        case QMetaType::QVariantList: case QMetaType::QStringList: {
            const QVariantList list = v.toList();
            byte(List);
            size(quint32(list.size()));
            for (const QVariant &item : list) value(item);
            return;
        }
        case QMetaType::QVariantMap: case QMetaType::QVariantHash: {
            // Going through QVariantMap sorts the keys, so a hash with the same entries gives the
            // same bytes whatever its own order.
            const QVariantMap map = v.toMap();
            byte(Map);
            size(quint32(map.size()));
            for (auto it = map.begin(); it != map.end(); ++it) {
                value(it.key());
                value(it.value());
            }
            return;
        }
        default:
            // Other types with a text form travel as text and come back as strings; the rest
            // become null.
            if (v.canConvert<QString>()) {
                value(v.toString());
            } else {
                byte(Null);
            }
        }
    }
};

class Reader {
public:
    explicit Reader(const QByteArray &b) : bytes(b) {}
    // A reference, not a copy: the array must outlive the Reader.
    const QByteArray &bytes;
    qsizetype pos = 0;
    bool ok = true;
    int depth = 0;

    bool has(qsizetype n) const { return n >= 0 && pos + n <= bytes.size(); }
    quint8 byte() {
        if (!has(1)) { ok = false; return 0; }
        return quint8(bytes[pos++]);
    }
    template <typename T> T raw() {
        if (!has(sizeof(T))) { ok = false; return T{}; }
        T v;
        // Copied rather than cast, because pos may not be aligned for T.
        std::memcpy(&v, bytes.constData() + pos, sizeof v);
        pos += sizeof v;
        return qFromLittleEndian(v);
    }
    // On truncated input this returns 0 with ok cleared, so callers test ok before using the
    // length.
    quint32 size() {
        const quint8 b = byte();
        if (b < 254) return b;
        if (b == 254) return raw<quint16>();
        return raw<quint32>();
    }
    void align(int to) {
        const qsizetype mod = pos % to;
        if (mod != 0) {
            if (!has(to - mod)) { ok = false; return; }
            pos += to - mod;
        }
    }
    // Each nested value passes through here, which caps the recursion at 512 levels. Once ok is
    // false it stays false and further reads return at once, so callers may read several values
    // and check only at the end.
    QVariant value() {
        if (!ok) return {};
        if (++depth > 512) { ok = false; return {}; }
        QVariant result = valueInner();
        --depth;
        return result;
    }
    QVariant valueInner() {
        // At the end of the input byte() returns 0, which equals Null; only ok tells the two
        // apart.
        switch (byte()) {
        case Null: return QVariant::fromValue(nullptr);
        case True: return true;
        case False: return false;
        case Int32: return raw<qint32>();
        case Int64: return QVariant::fromValue<qint64>(raw<qint64>());
        case Float64: {
            align(8);
            const quint64 bits = raw<quint64>();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case String: {
            const quint32 n = size();
            if (!ok || !has(n)) { ok = false; return {}; }
            const QString s = QString::fromUtf8(bytes.constData() + pos, n);
            pos += n;
            return s;
        }
        case Bytes: {
            const quint32 n = size();
            if (!ok || !has(n)) { ok = false; return {}; }
            const QByteArray b = bytes.mid(pos, n);
            pos += n;
            return b;
        }
        case List: {
            const quint32 n = size();
            if (!ok || !has(n)) { ok = false; return {}; } // every item takes at least one byte
            QVariantList list;
            // The check above bounds n by the bytes left, so a short input claiming four billion
            // items fails before memory is reserved.
            list.reserve(n);
            for (quint32 i = 0; i < n && ok; ++i) list.append(value());
            return list;
        }
        case Map: {
            const quint32 n = size();
            // An entry needs at least two bytes, one for the key's tag and one for the item's.
            if (!ok || !has(qsizetype(n) * 2)) { ok = false; return {}; }
            QVariantMap map;
            for (quint32 i = 0; i < n && ok; ++i) {
                // Key and item are read in separate statements because the order of evaluation
                // inside one call's arguments isn't fixed. A repeated key keeps its last item.
                const QVariant key = value();
                const QVariant item = value();
                map.insert(key.toString(), item);
            }
            return map;
        }
        default:
            ok = false;
            return {};
        }
    }
};

} // namespace

QByteArray StandardCodec::encode(const QVariant &value) {
    Writer w;
    w.value(value);
    return w.out;
}

std::optional<QVariant> StandardCodec::decode(const QByteArray &bytes) {
    Reader r(bytes);
    QVariant v = r.value();
    if (!r.ok || r.pos != bytes.size()) return std::nullopt;
    return v;
}

MethodResult MethodResult::success(const QVariant &value) {
    MethodResult r;
    r.kind = Kind::Success;
    r.value = value;
    return r;
}

MethodResult MethodResult::error(const QString &code, const QString &message, const QVariant &details) {
    MethodResult r;
    r.kind = Kind::Error;
    r.errorCode = code;
    r.errorMessage = message;
    r.errorDetails = details;
    return r;
}

MethodResult MethodResult::notImplemented() { return MethodResult{}; }

// Both values share one Writer, so padding counts from the start of the envelope. With the method
// "ab" filling bytes 0 to 3, a double argument has its tag at 4, padding at 5 to 7 and its bits at
// 8.
QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call) {
    Writer w;
    w.value(call.method);
    w.value(call.arguments);
    return w.out;
}

std::optional<MethodCall> StandardMethodCodec::decodeMethodCall(const QByteArray &bytes) {
    Reader r(bytes);
    const QVariant method = r.value();
    const QVariant args = r.value();
    if (!r.ok || r.pos != bytes.size() || method.typeId() != QMetaType::QString) return std::nullopt;
    return MethodCall{method.toString(), args};
}

QByteArray StandardMethodCodec::encodeResult(const MethodResult &result) {
    Writer w;
    switch (result.kind) {
    case MethodResult::Kind::NotImplemented:
        // Empty bytes stay unambiguous because the other kinds start with 0 or 1; even a null
        // success takes two bytes.
        return {};
    case MethodResult::Kind::Success:
        w.byte(0);
        w.value(result.value);
        break;
    case MethodResult::Kind::Error:
        w.byte(1);
        w.value(result.errorCode);
        // Without this a null message would go out as an empty string instead of null.
        w.value(result.errorMessage.isNull() ? QVariant() : QVariant(result.errorMessage));
        w.value(result.errorDetails);
        break;
    }
    return w.out;
}

MethodResult StandardMethodCodec::decodeResult(const QByteArray &bytes) {
    if (bytes.isEmpty()) return MethodResult::notImplemented();
    Reader r(bytes);
    const quint8 tag = r.byte();
    if (tag == 0) {
        QVariant v = r.value();
        if (r.ok && r.pos == bytes.size()) return MethodResult::success(v);
    } else if (tag == 1) {
        const QVariant code = r.value();
        const QVariant message = r.value();
        const QVariant details = r.value();
        if (r.ok && r.pos == bytes.size())
            return MethodResult::error(code.toString(), message.toString(), details);
    }
    // Reached for an unknown first byte, a truncated value or leftover bytes.
    return MethodResult::error(QStringLiteral("decode"), QStringLiteral("Antwort nicht lesbar"));
}

} // namespace engine
