/*
 * Measures a parsed JSON reply against limits on entries and text length and words the refusal in
 * German. excessOf walks the value depth first and stops at the first breach, which exceeded turns
 * into a message. The limit on the whole body is only worded here, not checked.
 */
#include "reply_bounds.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

namespace ReplyBounds {

namespace {

// German grouping, so 10000 reads 10.000.
QString count(qsizetype n) { return QLocale(QLocale::German).toString(qlonglong(n)); }

enum class Excess { None, Entries, Text };

// Member names are not looked at: nothing shows them, and the body's bound keeps them small enough.
Excess excessOf(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        // Counts UTF-16 units, so a character outside the basic plane counts as two. A text of
        // exactly the limit passes.
        return value.toString().size() > maxTextLength ? Excess::Text : Excess::None;
    case QJsonValue::Array: {
        const QJsonArray items = value.toArray();
        // Counted before descending, so an overlong list is refused without visiting its items.
        if (items.size() > maxEntries) return Excess::Entries;
        for (const QJsonValue &item : items)
            if (const Excess e = excessOf(item); e != Excess::None) return e;
        return Excess::None;
    }
    case QJsonValue::Object: {
        const QJsonObject members = value.toObject();
        // Objects share the arrays' limit and are reported with the same message.
        if (members.size() > maxEntries) return Excess::Entries;
        for (const QJsonValue &member : members)
            if (const Excess e = excessOf(member); e != Excess::None) return e;
        return Excess::None;
    }
    default:
        return Excess::None;
    }
}

} // namespace

QString bodyTooLarge() {
    return QStringLiteral("Antwort des Servers zu groß (mehr als %1 MB).").arg(maxBodyBytes / (1024 * 1024));
}

std::optional<QString> exceeded(const QJsonValue &value) {
    switch (excessOf(value)) {
    case Excess::Entries:
        return QStringLiteral("Antwort des Servers zu groß: eine Liste mit mehr als %1 Einträgen.").arg(count(maxEntries));
    case Excess::Text:
        return QStringLiteral("Antwort des Servers zu groß: ein Text mit mehr als %1 Zeichen.").arg(count(maxTextLength));
    case Excess::None:
        break;
    }
    return std::nullopt;
}

} // namespace ReplyBounds
