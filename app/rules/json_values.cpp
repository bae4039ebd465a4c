/*
 * Turns JSON values into whole numbers, object lists and display text. textOf can write any type;
 * jsonText lets only texts and numbers through to it, while jsonLiteral passes everything.
 * jsonWholeShown and bestOfShown build on jsonInt and so share its cutting and clamping.
 */
#include "json_values.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

std::optional<int> jsonInt(const QJsonValue &value) {
    if (!value.isDouble()) return std::nullopt;
    const double d = std::trunc(value.toDouble());
    // Clamped before the cast, because converting a double outside the int range is undefined
    // behaviour. 2147483648 gives 2147483647, and -3.7 gives -3.
    if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(d);
}

QList<QJsonObject> jsonObjects(const QJsonValue &list) {
    QList<QJsonObject> out;
    for (const QJsonValue &v : list.toArray())
        if (v.isObject()) out.append(v.toObject());
    return out;
}

namespace {

QString textOf(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Integral values go through qint64, so 1000000 is not written with an exponent; below
        // 1e15 a double still holds whole numbers exactly.
        if (std::trunc(d) == d && std::abs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QStringList parts;
        // Nested texts get no quotes: a list of 1, the text a and null reads [1, a, null].
        for (const QJsonValue &v : value.toArray()) parts.append(textOf(v));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QJsonValue::Object: {
        QStringList parts;
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) parts.append(it.key() + QStringLiteral(": ") + textOf(it.value()));
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

} // namespace

QString jsonText(const QJsonValue &value, const QString &none) { return jsonHasText(value) ? textOf(value) : none; }

QString jsonLiteral(const QJsonValue &value) { return textOf(value); }

QString jsonWholeShown(const QJsonValue &value) {
    const std::optional<int> n = jsonInt(value);
    return n ? QString::number(*n) : QStringLiteral("–");
}

QString bestOfShown(const QJsonValue &legsToWin) {
    const std::optional<int> n = jsonInt(legsToWin);
    if (!n || *n < 1) return QStringLiteral("–");
    // Widened first, since doubling a large int could overflow. 3 legs to win give 5.
    return QString::number(2 * qint64(*n) - 1);
}
