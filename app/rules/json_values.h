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
// A text or a number: a value that has a text form to show. A member of
// another type (a list, an object, a bool where a name or a date belongs)
// is read like one the server did not send.
inline bool jsonHasText(const QJsonValue &value) { return value.isString() || value.isDouble(); }

// The objects of a JSON list, in order; other items and a value that is not
// a list give nothing.
QList<QJsonObject> jsonObjects(const QJsonValue &list);

// The text form of a JSON value as a person reads it: texts as they are,
// integral numbers without a fraction. Absent, null and every other type
// give `none`: the screen's fallback, or an empty text. A server that has
// no value for a member may send null as well as leave the member out, and
// neither may ever read "null"; a list or an object is no text either.
QString jsonText(const QJsonValue &value, const QString &none = {});
// The text shown for a value, "–" when the server sent none (the league
// screens' way of writing a missing value).
inline QString jsonShown(const QJsonValue &value) { return jsonText(value, QStringLiteral("–")); }
// The same for a message that names what arrived ("Zahl erwartet, erhalten:
// null"): null reads "null", absent stays empty, lists and objects show
// their items.
QString jsonLiteral(const QJsonValue &value);

// A whole number the server sent, as text; "–" for anything else (absent,
// null, a text, a bool), never a number made up in its place.
QString jsonWholeShown(const QJsonValue &value);
// The "Best of" count of a game won with `legsToWin` legs: 2 × legsToWin − 1,
// "–" when the server sent no number of at least 1.
QString bestOfShown(const QJsonValue &legsToWin);
