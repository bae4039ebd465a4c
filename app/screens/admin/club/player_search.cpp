/*
 * Cuts a query into words and looks for them in a player's text; the comparison is case-sensitive,
 * so both sides are lower-cased first.
 */
#include "player_search.h"

#include "server/api.h"

#include <QRegularExpression>

QStringList searchTokens(const QString &query) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return query.trimmed().toLower().split(spaces, Qt::SkipEmptyParts);
}

bool containsAll(const QString &text, const QStringList &tokens) {
    for (const QString &t : tokens)
        if (!text.contains(t)) return false;
    return true;
}

QString playerSearchText(const QJsonObject &player) {
    const auto member = [&](const char *key) { return jsonText(player.value(QLatin1String(key))); };
    return (playerName(player) + QLatin1Char(' ') + member("nickname") + QLatin1Char(' ') + member("passNo")).toLower();
}

bool matchesPlayer(const QJsonObject &player, const QString &query) {
    const QStringList tokens = searchTokens(query);
    // "Anna 12" matches a player named Anna whose pass number contains 12, in whichever order the
    // words stand.
    return tokens.isEmpty() || containsAll(playerSearchText(player), tokens);
}
