#pragma once
// Reading plain values out of JSON: whole numbers and the text form of any
// value. Every reader of server JSON uses these, so a number or a text reads
// the same everywhere. QtCore only.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// A JSON number as a whole number (the fraction cut off), clamped to the int
// range; none for anything that is not a number.
std::optional<int> jsonInt(const QJsonValue &value);
// The same with a fallback for values that are not numbers.
inline int jsonWhole(const QJsonValue &value, int fallback = 0) { return jsonInt(value).value_or(fallback); }

// Absent or null.
inline bool jsonNone(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// The objects of a JSON list, in order; other items and a value that is not
// a list give nothing.
QList<QJsonObject> jsonObjects(const QJsonValue &list);

// The text form of a JSON value as it reads in a message: texts as they are,
// integral numbers without a fraction, null as "null", lists and objects
// with their items; absent gives an empty text.
QString jsonText(const QJsonValue &value);
