/*
 * Reads the server's fixture and game objects without changing them and turns them into the
 * choices and texts of the board area. fixturesForVenue narrows the list, nextGameForBoard picks
 * the due game of one fixture, and boardAreaIdle puts both into a BoardState, taking the names
 * from rosterPlayers and sideNames. The functions keep no state, so the same input gives the same
 * result. Missing or mistyped members are expected: they lead to a fallback text or leave the
 * entry out.
 */
#include "board.h"

#include "rules/json_values.h"
#include "server/api.h"
#include "ui/shown_text.h"

#include <algorithm>

namespace {

// A member of the server's as it is shown (see shownText).
QString text(const QJsonObject &o, const char *key) { return shownText(jsonText(o.value(QLatin1String(key)))); }

// Any other type, or none at all, counts as a single.
bool isDouble(const QJsonObject &game) { return game.value(QLatin1String("type")).toString() == QLatin1String("double"); }

// The ids of a side, or none when the server sent no list of numbers.
std::optional<QList<int>> idsOf(const QJsonObject &game, const QString &side) {
    const char *key = side == QLatin1String("home") ? "homePlayerIds" : "awayPlayerIds";
    try {
        // intList throws when the value isn't a list of numbers. Catching that here keeps one
        // malformed game from breaking the page and lets lineupComplete tell a bad list from an
        // empty one.
        return intList(game.value(QLatin1String(key)));
    } catch (const ApiTypeError &) {
        return std::nullopt;
    }
}

QString matchupTitle(const QJsonObject &fixture) {
    return text(fixture, "homeTeamName") + QStringLiteral(" – ") + text(fixture, "awayTeamName");
}

} // namespace

QList<QJsonObject> fixturesForVenue(const QList<QJsonObject> &fixtures, const std::optional<QString> &venue) {
    QList<QJsonObject> out;
    for (const QJsonObject &f : fixtures) {
        if (f.value(QLatin1String("status")).toString() == QLatin1String("finished")) continue;
        if (venue) {
            const QJsonValue home = f.value(QLatin1String("homeVenue"));
            // Only the server's value is trimmed, so `venue` has to arrive trimmed: " Vereinsheim
            // " matches "Vereinsheim", but not the other way round. With a venue given, a fixture
            // whose home venue isn't a string is left out.
            if (!home.isString() || home.toString().trimmed() != *venue) continue;
        }
        out.append(f);
    }
    return out;
}

std::optional<QJsonObject> nextGameForBoard(const QJsonArray &games, int board) {
    QList<QJsonObject> onBoard;
    for (const QJsonValue &v : games) {
        const QJsonObject g = v.toObject();
        // A game without a readable board number gives an empty optional, which never equals an
        // int, so it is due on no board.
        if (jsonInt(g.value(QLatin1String("board"))) != board) continue;
        if (g.value(QLatin1String("status")).toString() == QLatin1String("finished")) continue;
        onBoard.append(g);
    }
    // The stable sort keeps games with equal positions in the server's order, so repeated calls on
    // the same data pick the same game.
    std::stable_sort(onBoard.begin(), onBoard.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return jsonWhole(a.value(QLatin1String("position"))) < jsonWhole(b.value(QLatin1String("position")));
    });
    // A live game goes before an earlier one that hasn't started. With position 1 open, 2 finished
    // and 3 live, the result is 3; were 3 not live, it would be 1.
    for (const QJsonObject &g : onBoard)
        if (g.value(QLatin1String("status")).toString() == QLatin1String("live")) return g;
    if (onBoard.isEmpty()) return std::nullopt;
    return onBoard.first();
}

QHash<int, QJsonObject> rosterPlayers(const QJsonObject &fixture) {
    QHash<int, QJsonObject> players;
    for (const char *key : {"homeRoster", "awayRoster"})
        for (const QJsonValue &v : fixture.value(QLatin1String(key)).toArray()) {
            const QJsonObject p = v.toObject();
            // An entry without a readable id can't be looked up by a side's ids and is skipped.
            if (const std::optional<int> id = jsonInt(p.value(QLatin1String("id")))) players.insert(*id, p);
        }
    return players;
}

QString sideNames(const QJsonObject &game, const QString &side, const QHash<int, QJsonObject> &players) {
    // A list that couldn't be read is treated like an empty one and shows the dash.
    const QList<int> ids = idsOf(game, side).value_or(QList<int>());
    if (ids.isEmpty()) return QStringLiteral("–");
    QStringList names;
    // An id in neither roster hands playerName a null value, so it still takes its place between
    // the slashes and a double keeps two names.
    for (int id : ids) names.append(shownText(playerName(players.contains(id) ? QJsonValue(players.value(id)) : QJsonValue())));
    return names.join(QStringLiteral(" / "));
}

bool lineupComplete(const QJsonObject &game) {
    const qsizetype needed = isDouble(game) ? 2 : 1;
    const auto home = idsOf(game, QStringLiteral("home"));
    const auto away = idsOf(game, QStringLiteral("away"));
    // A side whose list couldn't be read makes the lineup incomplete. A double with ids 4 and 9
    // against 7 alone is incomplete too, as is a single with two players on one side.
    return home && away && home->size() == needed && away->size() == needed;
}

QString gameLine(const QJsonObject &game) {
    return QStringLiteral("Spiel ") + jsonWholeShown(game.value(QLatin1String("position"))) +
           (isDouble(game) ? QStringLiteral(" · Doppel") : QStringLiteral(" · Einzel")) + QStringLiteral(" · Best of ") +
           bestOfShown(game.value(QLatin1String("legsToWin")));
}

QString boardAreaTitle(std::optional<int> board, const std::optional<QString> &venue) {
    // Without a board the venue isn't shown, even if one is set.
    if (!board) return QStringLiteral("Boardbereich");
    QString title = QStringLiteral("Board ") + QString::number(*board);
    if (venue) title += QStringLiteral(" · ") + shownText(*venue);
    return title;
}

BoardState boardAreaIdle(std::optional<int> board, const std::optional<QJsonObject> &fixture,
                         const std::optional<QJsonObject> &game) {
    BoardState s;
    s.board = board;
    s.footerHighlight = false;
    // Both are needed: the game holds only player ids, and the names come from the fixture's
    // rosters. With just one of them the waiting board below is shown.
    if (fixture && game) {
        const QHash<int, QJsonObject> players = rosterPlayers(*fixture);
        s.title = matchupTitle(*fixture);
        s.info = QStringLiteral("Spiel ") + jsonWholeShown(game->value(QLatin1String("position")));
        s.message = game->value(QLatin1String("status")).toString() == QLatin1String("live") ? QStringLiteral("Spiel läuft")
                                                                                               : QStringLiteral("Nächstes Spiel");
        s.matchup = QStringList{sideNames(*game, QStringLiteral("home"), players), sideNames(*game, QStringLiteral("away"), players)};
        s.dots = true;
        return s;
    }
    s.title = QStringLiteral("Liga");
    if (board) {
        s.message = QStringLiteral("Warte auf das nächste Spiel …");
        s.dots = true;
    } else {
        s.message = QStringLiteral("Kein Board ausgewählt");
        s.hint = QStringLiteral("Am Tablet oben auf „Board wählen“ tippen");
        s.dots = false;
    }
    return s;
}
