#pragma once
// Searching club and player lists: a search text is cut into lower-case
// words, and a record matches when every word occurs somewhere in its text.

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The words of a search text: lower-cased, split at runs of whitespace, empty pieces dropped.
QStringList searchTokens(const QString &query);
// Whether every token occurs in the text (already lower-cased); no tokens match everything.
bool containsAll(const QString &text, const QStringList &tokens);

// What a player search looks through: the display name, the nickname and the pass number, lower-cased.
QString playerSearchText(const QJsonObject &player);
// The player's search text holds every word of the query.
bool matchesPlayer(const QJsonObject &player, const QString &query);
