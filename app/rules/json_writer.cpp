/*
 * Builds JSON values as a tree and writes them as compact UTF-8 text. A tree grows through set and
 * append or is copied from a QJsonValue by fromJsonValue, where a shape can put chosen members
 * first. toJson starts with an empty buffer and writeTo walks the tree recursively, appending to
 * that one buffer and leaving strings and doubles to writeString and writeNumber. The type tag
 * decides which of the value fields counts.
 */
#include "json_writer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <algorithm>

OrderedJson OrderedJson::array() {
    OrderedJson j;
    j.m_type = Type::Array;
    return j;
}

OrderedJson OrderedJson::object() {
    OrderedJson j;
    j.m_type = Type::Object;
    return j;
}

OrderedJson OrderedJson::fromJsonValue(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Bool: return OrderedJson(value.toBool());
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // QJsonValue reports numbers as doubles, so whole ones are turned back into Int: 3.0
        // becomes Int 3, 2.5 stays Double. The limit is 2^53, below which a double holds whole
        // numbers exactly; testing it first also keeps the cast within the range of qint64.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) return OrderedJson(qint64(d));
        return OrderedJson(d);
    }
    case QJsonValue::String: return OrderedJson(value.toString());
    case QJsonValue::Array: {
        OrderedJson a = array();
        for (const QJsonValue &item : value.toArray()) a.append(fromJsonValue(item));
        return a;
    }
    case QJsonValue::Object: {
        OrderedJson o = object();
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) o.set(it.key(), fromJsonValue(it.value()));
        return o;
    }
    default: return OrderedJson();
    }
}

OrderedJson OrderedJson::fromJsonValue(const QJsonValue &value, const JsonShape *shape) {
    // Ends the shaped recursion: a member whose inner shape is null is copied in QJson's key order
    // from here down.
    if (!shape) return fromJsonValue(value);
    if (value.isArray()) {
        OrderedJson a = array();
        for (const QJsonValue &item : value.toArray()) a.append(fromJsonValue(item, shape));
        return a;
    }
    if (!value.isObject()) return fromJsonValue(value);
    const QJsonObject obj = value.toObject();
    OrderedJson o = object();
    // Two passes build the object: first the named members in shape order, then the leftovers.
    // With a shape naming b, a and d, the object {a, b, c} comes out as b, a, c; d is absent and
    // is skipped, not written as null.
    for (const auto &[key, inner] : shape->members)
        if (const auto it = obj.constFind(QLatin1String(key)); it != obj.constEnd()) o.set(it.key(), fromJsonValue(it.value(), inner));
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const bool named = std::any_of(shape->members.cbegin(), shape->members.cend(),
                                       [&](const auto &m) { return it.key() == QLatin1String(m.first); });
        if (!named) o.set(it.key(), fromJsonValue(it.value()));
    }
    return o;
}

OrderedJson &OrderedJson::set(const QString &key, OrderedJson value) {
    // Calling set on any other type discards the old content and starts an empty object; append
    // does the same with an array.
    if (m_type != Type::Object) *this = object();
    for (auto &member : m_members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    m_members.append({key, std::move(value)});
    return *this;
}

OrderedJson &OrderedJson::append(OrderedJson value) {
    if (m_type != Type::Array) *this = array();
    m_items.append(std::move(value));
    return *this;
}

QByteArray OrderedJson::toJson() const {
    QByteArray out;
    writeTo(out);
    return out;
}

void OrderedJson::writeString(QByteArray &out, const QString &s) {
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    const QByteArray utf8 = s.toUtf8();
    for (const char ch : utf8) {
        // The unsigned copy matters where char is signed: bytes of multi-byte UTF-8 characters
        // would be negative there and pass the test for control characters below. As unsigned
        // values they are 0x80 or more and are copied unchanged.
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (c < 0x20) {
                out.append("\\u00");
                out.append(hex[c >> 4]);
                out.append(hex[c & 0xf]);
            } else {
                out.append(ch);
            }
        }
    }
    out.append('"');
}

void OrderedJson::writeNumber(QByteArray &out, double d) {
    // JSON has no notation for NaN or infinity, so both become null.
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    if (d == std::trunc(d) && std::fabs(d) < 1e21) {
        out.append(QByteArray::number(qint64(d)));
        return;
    }
    // The shortest text that reads back as the same double.
    for (int precision = 1; precision <= 17; ++precision) {
        // 2.25 fails with one and two digits and returns with three.
        const QByteArray s = QByteArray::number(d, 'g', precision);
        if (s.toDouble() == d) {
            out.append(s);
            return;
        }
    }
    out.append(QByteArray::number(d, 'g', 17));
}

void OrderedJson::writeTo(QByteArray &out) const {
    switch (m_type) {
    case Type::Null: out.append("null"); return;
    case Type::Bool: out.append(m_bool ? "true" : "false"); return;
    case Type::Int: out.append(QByteArray::number(m_int)); return;
    case Type::Double: writeNumber(out, m_double); return;
    case Type::String: writeString(out, m_string); return;
    case Type::Array:
        out.append('[');
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            // The comma goes before each item except the first, so an empty array gives [].
            if (i) out.append(',');
            m_items[i].writeTo(out);
        }
        out.append(']');
        return;
    case Type::Object:
        out.append('{');
        for (qsizetype i = 0; i < m_members.size(); ++i) {
            if (i) out.append(',');
            writeString(out, m_members[i].first);
            out.append(':');
            m_members[i].second.writeTo(out);
        }
        out.append('}');
        return;
    }
}
