/*
 * Cuts over-long strings in a value, however deeply lists and maps nest them. A first pass only
 * looks, so a value with nothing to cut goes back as it came; otherwise the container is taken out
 * and only the members that need it are made anew.
 */
#include "shown_text.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace {

bool tooLong(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().size() > shownTextLength;
    case QMetaType::QStringList: {
        const QStringList texts = value.toStringList();
        return std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.size() > shownTextLength; });
    }
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        return std::any_of(items.begin(), items.end(), tooLong);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap members = value.toMap();
        return std::any_of(members.begin(), members.end(), tooLong);
    }
    // Other types count as short and pass uncut, whatever they hold.
    default:
        return false;
    }
}

// The container held by `value`, moved out of it: one that no other value
// shares is then changed in place rather than copied whole.
template <typename T> T takeOut(QVariant &value) { return std::move(*static_cast<T *>(value.data())); }

} // namespace

QString shownText(const QString &text) {
    if (text.size() <= shownTextLength) return text;
    // Leaves a place for the ellipsis, so the result never exceeds the limit: 301 units become 299
    // and "…", or 298 and "…" when the cut would split a surrogate pair.
    qsizetype cut = shownTextLength - 1;
    if (text.at(cut - 1).isHighSurrogate()) --cut; // never half a character
    return text.left(cut) + QStringLiteral("…");
}

QVariant shownTexts(QVariant value) {
    if (!tooLong(value)) return value;
    switch (value.typeId()) {
    case QMetaType::QString:
        return shownText(value.toString());
    case QMetaType::QStringList: {
        // The switch on the type is what makes the cast in takeOut valid; `value` must not be read
        // afterwards.
        QStringList texts = takeOut<QStringList>(value);
        for (QString &t : texts)
            if (t.size() > shownTextLength) t = shownText(t);
        return texts;
    }
    case QMetaType::QVariantList: {
        QVariantList items = takeOut<QVariantList>(value);
        for (QVariant &item : items)
            if (tooLong(item)) item = shownTexts(std::move(item));
        return items;
    }
    case QMetaType::QVariantMap: {
        QVariantMap members = takeOut<QVariantMap>(value);
        // The loop visits the map's values; its keys stay as they are.
        for (QVariant &member : members)
            if (tooLong(member)) member = shownTexts(std::move(member));
        return members;
    }
    default:
        return value;
    }
}
