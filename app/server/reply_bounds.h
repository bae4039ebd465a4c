#pragma once
// How much of a server's reply the app takes: a body of at most 8 MiB, lists
// and objects of at most 5000 entries, texts of at most 10000 characters.
// A real league is far below each of them (a league of a few dozen teams
// plays about a thousand fixtures in a season, a club has a few hundred
// players, a round a few hundred games, a name a few dozen characters), and a
// reply past one comes from a broken server or a hostile one: read on, it
// would hold the window for minutes and take gigabytes.

#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace ReplyBounds {

inline constexpr qsizetype maxBodyBytes = 8 * 1024 * 1024;
inline constexpr qsizetype maxEntries = 5000;
inline constexpr qsizetype maxTextLength = 10000;

// The message of a reply past a bound, as the person reads it.
QString bodyTooLarge();

// The message when a list or object at any depth holds more entries than
// `maxEntries`, or a text is longer than `maxTextLength`; none when the value
// keeps within both.
std::optional<QString> exceeded(const QJsonValue &value);

} // namespace ReplyBounds
