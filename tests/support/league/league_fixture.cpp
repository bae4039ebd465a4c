// What the fixture report and the live ticker call: a fixture's team
// statistics, its line-ups and boards, results and highlights entered by
// hand, a round's ticker with its events, and the push {"type":"update"} on
// the channel "fixture" after every change of one of its games.
//
// Who may change what is decided here, as a real server would: the demo
// login and users whose teams do not play the fixture get 403; a manual
// result or its reset needs a captain's or an official's login.

#include "fake_league.h"
#include "league_areas.h"
#include "league_x01.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <memory>

namespace {

using Call = FakeLeague::Call;
using Reply = FakeLeague::Reply;
using league::Fixture;
using league::Game;
using league::LeagueData;

// Table name shared by EventRecorder::add, which writes the events, and tickerJson, which reads
// them; both have to use the same key or the ticker stays empty.
const QString kTickerEvents = QStringLiteral("tickerEvents");

// Why the caller may not change this fixture, or none.
std::optional<Reply> mayChange(const Call &call, const Fixture &f) {
    // Tested before takesPart, so the demo login is refused even for a fixture its own teams play.
    if (call.is("demo")) return FakeLeague::refuse(403, QStringLiteral("Mit dem Demo-Zugang ist das nicht erlaubt."));
    if (call.data.takesPart(*call.user, f)) return std::nullopt;
    return FakeLeague::refuse(403, QStringLiteral("Diese Begegnung gehört nicht zu deinen Mannschaften."));
}

// Results are kept by officials and team captains only.
std::optional<Reply> mayEnterResult(const Call &call, const Fixture &f) {
    // Builds on mayChange: a "team" login whose teams do not play this fixture is already refused
    // here, before its role is looked at.
    if (auto refused = mayChange(call, f)) return refused;
    if (call.is("admin") || call.is("club_admin") || call.is("team")) return std::nullopt;
    return FakeLeague::refuse(403, QStringLiteral("Ergebnisse dürfen nur Kapitäne und die Ligaleitung eintragen."));
}

// A game of a fixture with its fixture; a refusal when either is missing.
struct FixtureGame {
    // Points at the stored game, so putResult and putHighlights change the league's data through
    // it. Use game and fixture only after refusal has been found empty.
    Game *game = nullptr;
    Fixture *fixture = nullptr;
    std::optional<Reply> refusal;
};
FixtureGame fixtureGame(Call &call) {
    FixtureGame out;
    out.game = call.data.game(call.arg(0));
    if (!out.game) {
        out.refusal = FakeLeague::notFound(QStringLiteral("Spiel"));
        return out;
    }
    // A game without a fixture id and one whose fixture cannot be found both end as a null pointer
    // and get the same 422.
    out.fixture = out.game->fixtureId ? call.data.fixture(*out.game->fixtureId) : nullptr;
    if (!out.fixture) out.refusal = FakeLeague::refuse(422, QStringLiteral("Das Spiel gehört zu keiner Begegnung."));
    return out;
}

// Sums up the fixture over all its games in one pass, with index 0 for home and 1 for away. Visits
// give darts, points, 180s and finishes; highlights entered by hand add to the 180s and the
// highest finish.
QJsonObject fixtureStatsJson(const LeagueData &d, const Fixture &f) {
    struct Side {
        int darts = 0, points = 0, count180 = 0, highestFinish = 0;
    } sides[2];
    for (int id : f.gameIds) {
        const auto g = d.games.constFind(id);
        if (g == d.games.cend()) continue;
        for (const league::Visit &v : g->visits) {
            Side &s = sides[v.side == QLatin1String("away") ? 1 : 0];
            // Counted before the bust test: the darts of a bust were thrown and lower the average,
            // while its score adds nothing.
            s.darts += v.darts;
            if (v.bust) continue;
            s.points += v.score;
            if (v.score == 180) ++s.count180;
            if (v.checkout) s.highestFinish = std::max(s.highestFinish, v.score);
        }
        // Hand-entered highlights carry no darts, so they leave darts and average as they are.
        for (const QJsonValue &h : g->extra.value(QStringLiteral("highlights")).toArray()) {
            const QJsonObject item = h.toObject();
            Side &s = sides[item.value(QStringLiteral("side")).toString() == QLatin1String("away") ? 1 : 0];
            const int value = item.value(QStringLiteral("value")).toInt();
            const QString kind = item.value(QStringLiteral("kind")).toString();
            // A "max" may be entered from 171 upwards, but just the 180 counts here; a 177 changes
            // nothing in these statistics.
            if (kind == QLatin1String("max") && value == 180) ++s.count180;
            if (kind == QLatin1String("hf")) s.highestFinish = std::max(s.highestFinish, value);
        }
    }
    auto side = [](const Side &s) {
        // Points per three darts, rounded to two decimals: 501 points with 21 darts give 501 * 300
        // / 21 = 7157.14, rounded 7157, so 71.57. Without darts it is 0.0 instead of a division by
        // zero.
        const double average = s.darts > 0 ? std::round(s.points * 300.0 / s.darts) / 100.0 : 0.0;
        return QJsonObject{{QStringLiteral("darts"), s.darts},
                           {QStringLiteral("average"), average},
                           {QStringLiteral("count180"), s.count180},
                           {QStringLiteral("highestFinish"), s.highestFinish}};
    };
    return {{QStringLiteral("team"), QJsonObject{{QStringLiteral("home"), side(sides[0])}, {QStringLiteral("away"), side(sides[1])}}}};
}

// The ids of a body member: every entry a whole number of the side's roster.
std::optional<QList<int>> rosterIds(const QJsonValue &value, const QList<int> &roster) {
    // A missing member is no array and counts as invalid, whereas an empty array is valid and
    // gives an empty list, which clears that side.
    if (!value.isArray()) return std::nullopt;
    QList<int> ids;
    for (const QJsonValue &v : value.toArray()) {
        const double n = v.toDouble(-1);
        // Other JSON types are refused by isDouble, fractions by the comparison with floor (7.5 is
        // not 7), and ids from outside the roster by contains.
        if (!v.isDouble() || n != std::floor(n) || !roster.contains(int(n))) return std::nullopt;
        ids.append(int(n));
    }
    return ids;
}

// One changed entry of PUT /fixtures/<id>/lineup, checked before anything is applied.
struct LineupChange {
    int gameId = 0;
    // Either both are set or neither is: putLineup refuses an entry that gives one side without
    // the other.
    std::optional<QList<int>> home, away;
    // Keeps "no board member" apart from "board is null". The first leaves the board as it is, the
    // second has setsBoard true with an empty board and clears it.
    bool setsBoard = false;
    std::optional<int> board;
};

// Works in two passes. The first checks all entries and collects them as LineupChange, the second
// applies them, so one bad entry refuses the request with nothing changed. Put new checks into the
// first pass.
Reply putLineup(Call &call) {
    Fixture *f = call.data.fixture(call.arg(0));
    if (!f) return FakeLeague::notFound(QStringLiteral("Begegnung"));
    if (auto refused = mayChange(call, *f)) return *refused;
    const QJsonValue games = call.body().value(QStringLiteral("games"));
    if (!games.isArray()) return FakeLeague::refuse(422, QStringLiteral("„games“ fehlt"));
    const QList<int> homeRoster = call.data.teams.value(f->homeTeamId).playerIds;
    const QList<int> awayRoster = call.data.teams.value(f->awayTeamId).playerIds;
    QList<LineupChange> changes;
    for (const QJsonValue &entry : games.toArray()) {
        const QJsonObject o = entry.toObject();
        // Kept as a double so that a fraction such as 2.5 matches no game instead of being cut to
        // 2; a missing position becomes -1.
        const double position = o.value(QStringLiteral("position")).toDouble(-1);
        Game *g = nullptr;
        for (int id : f->gameIds)
            if (call.data.games[id].position == position) g = &call.data.games[id];
        if (!g) return FakeLeague::refuse(422, QStringLiteral("Unbekanntes Spiel in der Aufstellung"));
        LineupChange c;
        c.gameId = g->id;
        if (o.contains(QStringLiteral("board"))) {
            const QJsonValue b = o.value(QStringLiteral("board"));
            // Accepts null or a whole number from 1 up; 0, 2.5 and the text "3" are refused.
            if (!b.isNull() && (!b.isDouble() || b.toDouble() < 1 || b.toDouble() != std::floor(b.toDouble())))
                return FakeLeague::refuse(422, QStringLiteral("Ungültiges Board"));
            // The board may still change while a game is running, unlike the players, who are
            // fixed once the game is no longer pending.
            if (g->status == QLatin1String("finished"))
                return FakeLeague::refuse(409, QStringLiteral("Spiel %1 ist bereits beendet.").arg(g->position));
            c.setsBoard = true;
            if (!b.isNull()) c.board = int(b.toDouble());
        }
        if (o.contains(QStringLiteral("homePlayerIds")) || o.contains(QStringLiteral("awayPlayerIds"))) {
            if (g->status != QLatin1String("pending"))
                return FakeLeague::refuse(409, QStringLiteral("Spiel %1 hat schon begonnen.").arg(g->position));
            // Naming one side asks for both: the absent member is no array, so rosterIds returns
            // none and the entry is refused with 422.
            c.home = rosterIds(o.value(QStringLiteral("homePlayerIds")), homeRoster);
            c.away = rosterIds(o.value(QStringLiteral("awayPlayerIds")), awayRoster);
            if (!c.home || !c.away) return FakeLeague::refuse(422, QStringLiteral("Spieler gehört nicht zum Kader"));
            // A side is either left empty or filled completely. With two players per side, a list
            // of one id is refused while an empty list passes.
            for (const QList<int> &ids : {*c.home, *c.away})
                if (!ids.isEmpty() && ids.size() != g->playersPerSide())
                    return FakeLeague::refuse(422, QStringLiteral("Falsche Spielerzahl für Spiel %1").arg(g->position));
        }
        changes.append(c);
    }
    // Ids are gathered first and reported after the loop, so gameChanged does not run while a part
    // of the line-up is still to be applied.
    QList<int> changed;
    for (const LineupChange &c : std::as_const(changes)) {
        Game &g = call.data.games[c.gameId];
        // Copy for the comparison below: an entry that repeats the present board and players
        // counts as no change and triggers no gameChanged.
        const Game before = g;
        if (c.setsBoard) g.board = c.board;
        if (c.home) g.homePlayerIds = *c.home;
        if (c.away) g.awayPlayerIds = *c.away;
        if (g.board != before.board || g.homePlayerIds != before.homePlayerIds || g.awayPlayerIds != before.awayPlayerIds)
            changed.append(g.id);
    }
    for (int id : std::as_const(changed)) call.league.gameChanged(id);
    return FakeLeague::ok(call.data.fixtureDetailJson(*f));
}

// The highlights of a body, or none when one of them is no valid highlight of the game.
std::optional<QJsonArray> highlightsOf(const QJsonValue &value, const Game &g) {
    // The member has to be sent even when there is nothing to report: an empty array is valid, a
    // missing one is refused.
    if (!value.isArray()) return std::nullopt;
    QJsonArray out;
    for (const QJsonValue &v : value.toArray()) {
        const QJsonObject h = v.toObject();
        const QString side = h.value(QStringLiteral("side")).toString();
        const QString kind = h.value(QStringLiteral("kind")).toString();
        const QJsonValue player = h.value(QStringLiteral("playerId"));
        // A missing or non-integer value becomes -1, which lies below the lower bound of every
        // range that follows.
        const int value = h.value(QStringLiteral("value")).toInt(-1);
        if (side != QLatin1String("home") && side != QLatin1String("away")) return std::nullopt;
        // The allowed range for the kind, both ends included. An unknown kind gets 1 to 0, an
        // empty range: 0 is too low, 1 is too high, so no value passes and the kind needs no check
        // of its own.
        const auto [low, high] = kind == QLatin1String("max") ? std::pair{171, 180}
                               : kind == QLatin1String("hf")  ? std::pair{100, 170}
                               : kind == QLatin1String("sl")  ? std::pair{9, 18}
                                                              : std::pair{1, 0};
        if (value < low || value > high) return std::nullopt;
        // An explicit null is accepted just for "sl"; otherwise the player must stand in that
        // side's line-up. A missing playerId is not null in Qt's JSON: it reads as -1 and is
        // looked up like an id.
        if (player.isNull() ? kind != QLatin1String("sl") : !g.ids(side).contains(player.toInt(-1))) return std::nullopt;
        // Built anew from the four checked members, so other members a client sends are not
        // stored.
        out.append(QJsonObject{{QStringLiteral("side"), side},
                               {QStringLiteral("playerId"), player.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(player.toInt())},
                               {QStringLiteral("kind"), kind},
                               {QStringLiteral("value"), value}});
    }
    return out;
}

// Sets or resets a result by hand. In the branch for a new result all checks come before the first
// write, so a refusal leaves the game untouched.
Reply putResult(Call &call) {
    FixtureGame fg = fixtureGame(call);
    if (fg.refusal) return *fg.refusal;
    Game &g = *fg.game;
    if (auto refused = mayEnterResult(call, *fg.fixture)) return *refused;
    // The reset needs an explicit null. A body without "result" gives an undefined value, lands in
    // the other branch with legs of -1 and is refused, so a forgotten member cannot wipe a game.
    const QJsonValue result = call.body().value(QStringLiteral("result"));
    if (result.isNull()) { // the reset: the game is open again
        g.manual = false;
        g.manualHomeLegs = g.manualAwayLegs = 0;
        g.visits.clear();
        // An empty firstStarter marks a game that has not been started; the start route refuses a
        // game that still has one.
        g.firstStarter.reset();
        g.extra.remove(QStringLiteral("highlights"));
    } else {
        const QJsonObject r = result.toObject();
        const int h = r.value(QStringLiteral("homeLegs")).toInt(-1), a = r.value(QStringLiteral("awayLegs")).toInt(-1);
        // Exactly one side must have reached legsToWin. With 3 legs to win, 3:0 and 3:2 pass,
        // while 2:1, 3:3 and 4:2 are refused; the message then says best of 2 * 3 - 1 = 5.
        const bool valid = h >= 0 && a >= 0 && std::max(h, a) == g.legsToWin && std::min(h, a) < g.legsToWin;
        if (!valid) return FakeLeague::refuse(422, QStringLiteral("Ungültiges Ergebnis für Best of %1").arg(2 * g.legsToWin - 1));
        const std::optional<QJsonArray> highlights = highlightsOf(r.value(QStringLiteral("highlights")), g);
        if (!highlights) return FakeLeague::refuse(422, QStringLiteral("Ungültige Highlights"));
        const bool discard = r.value(QStringLiteral("discardVisits")).toBool();
        // Visits scored at the board are not dropped silently: the client has to send
        // discardVisits as true, and a missing member counts as false.
        if (!g.visits.isEmpty() && !discard)
            return FakeLeague::refuse(409, QStringLiteral("Spiel %1 hat schon Aufnahmen.").arg(g.position));
        g.visits.clear();
        // The flag also makes the undo route refuse, as a hand-entered result has no visits to
        // take back.
        g.manual = true;
        g.manualHomeLegs = h;
        g.manualAwayLegs = a;
        g.extra.insert(QStringLiteral("highlights"), *highlights);
    }
    // Runs before the reply is built, so the JSON shows the game as it stands after the league has
    // handled the change.
    call.league.gameChanged(g.id);
    return FakeLeague::ok(call.data.fixtureGameJson(g));
}

// Replaces the whole list of highlights, so an empty array removes them. Legs, visits and the
// manual flag stay as they are, unlike in putResult.
Reply putHighlights(Call &call) {
    FixtureGame fg = fixtureGame(call);
    if (fg.refusal) return *fg.refusal;
    if (auto refused = mayEnterResult(call, *fg.fixture)) return *refused;
    const std::optional<QJsonArray> highlights = highlightsOf(call.body().value(QStringLiteral("highlights")), *fg.game);
    if (!highlights) return FakeLeague::refuse(422, QStringLiteral("Ungültige Highlights"));
    fg.game->extra.insert(QStringLiteral("highlights"), *highlights);
    call.league.gameChanged(fg.game->id);
    return FakeLeague::ok(call.data.fixtureGameJson(*fg.game));
}

// Short names for event texts: the last name is cut to its initial, so Berg becomes "B.", and
// players are joined with " / ". Without a last name the first name stands alone, with no stray
// dot.
QString namesOf(const LeagueData &d, const QList<int> &ids) {
    QStringList out;
    for (int id : ids) {
        const league::Player p = d.players.value(id);
        out.append(p.lastName.isEmpty() ? p.firstName : p.firstName + QLatin1Char(' ') + p.lastName.left(1) + QLatin1Char('.'));
    }
    return out.join(QStringLiteral(" / "));
}

// Full names as an array with one entry per player, in line-up order; namesOf makes one shortened
// string instead.
QJsonArray nameList(const LeagueData &d, const QList<int> &ids) {
    QJsonArray out;
    for (int id : ids) {
        const league::Player p = d.players.value(id);
        out.append(p.firstName + QLatin1Char(' ') + p.lastName);
    }
    return out;
}

// One game as the ticker shows it. Legs and winner come from outcomeOf; board, winner and
// "current" are left out when there is nothing to say.
QJsonObject tickerGameJson(const LeagueData &d, const Game &g) {
    const league::Outcome o = league::outcomeOf(g);
    QJsonObject out{{QStringLiteral("id"), g.id},
                    {QStringLiteral("position"), g.position},
                    {QStringLiteral("type"), g.type},
                    {QStringLiteral("status"), g.status},
                    {QStringLiteral("homeLegs"), o.homeLegs},
                    {QStringLiteral("awayLegs"), o.awayLegs},
                    {QStringLiteral("home"), nameList(d, g.homePlayerIds)},
                    {QStringLiteral("away"), nameList(d, g.awayPlayerIds)}};
    if (g.board) out.insert(QStringLiteral("board"), *g.board);
    if (!o.winner.isEmpty()) out.insert(QStringLiteral("winner"), o.winner);
    // Both conditions are needed: a turn can be worked out and the status is "live". Otherwise the
    // reply has no "current" at all.
    if (const std::optional<league::Turn> turn = league::currentTurn(g); turn && g.status == QLatin1String("live")) {
        QJsonObject current{{QStringLiteral("turn"), turn->side}};
        for (const QString &side : {QStringLiteral("home"), QStringLiteral("away")}) {
            QJsonObject s{{QStringLiteral("remaining"), turn->remaining[side == QLatin1String("away") ? 1 : 0]}};
            int points = 0, darts = 0;
            const league::Visit *last = nullptr;
            // Runs over the whole game, not just the current leg, so the average spans all legs;
            // last ends up at the side's newest visit.
            for (const league::Visit &v : g.visits) {
                if (v.side != side) continue;
                darts += v.darts;
                points += v.bust ? 0 : v.score;
                last = &v;
            }
            // A string in both cases, "Bust" or a score such as "140", so the client need not
            // handle two types.
            if (last) s.insert(QStringLiteral("last"), last->bust ? QStringLiteral("Bust") : QString::number(last->score));
            // Left out before the side's first dart, which also avoids dividing by zero. A visit
            // of 100 and a bust of three darts give 100 * 3 / 6 = 50; it is not rounded here.
            if (darts > 0) s.insert(QStringLiteral("average"), points * 3.0 / darts);
            current.insert(side, s);
        }
        out.insert(QStringLiteral("current"), current);
    }
    return out;
}

// Collects the round numbers of the whole league but shows fixtures and events of the requested
// round alone. A round without fixtures therefore gives two empty lists beside the full list of
// rounds.
QJsonObject tickerJson(LeagueData &d, int leagueId, int round) {
    QSet<int> rounds;
    QJsonArray fixtures;
    QSet<int> shown;
    for (const Fixture &f : std::as_const(d.fixtures)) {
        if (f.leagueId != leagueId) continue;
        rounds.insert(f.round);
        if (f.round != round) continue;
        shown.insert(f.id);
        QJsonObject o = d.fixtureSummaryJson(f);
        QJsonArray games;
        for (int id : f.gameIds)
            if (d.games.contains(id)) games.append(tickerGameJson(d, d.games[id]));
        o.insert(QStringLiteral("games"), games);
        // The member is sent for forfeits and taken out of the summary otherwise.
        if (!f.forfeit) o.remove(QStringLiteral("forfeit"));
        fixtures.append(o);
    }
    // A QSet has no fixed order, so the rounds are sorted before they are sent.
    QList<int> sorted(rounds.begin(), rounds.end());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray events;
    const QMap<int, QJsonObject> &all = d.table(kTickerEvents);
    // Walks the map backwards from the highest key, so the order rests on newer events having
    // higher ids. The iterator is stepped back before it is read, as end() itself must not be
    // read.
    for (auto it = all.end(); it != all.begin();) { // newest first
        --it;
        if (shown.contains(it->value(QStringLiteral("fixtureId")).toInt())) {
            QJsonObject e = *it;
            // The table's own id is dropped from the copy; fixtureId stays, so a client can match
            // an event with its fixture.
            e.remove(QStringLiteral("id"));
            events.append(e);
        }
    }
    QJsonArray roundList;
    for (int r : sorted) roundList.append(r);
    return {{QStringLiteral("rounds"), roundList}, {QStringLiteral("fixtures"), fixtures}, {QStringLiteral("events"), events}};
}

// Turns the changes of a game since it was last seen into ticker events.
class EventRecorder {
public:
    explicit EventRecorder(FakeLeague &league) : m_league(league) {}
    // Compares the game with what was last seen of it and adds events for the difference: new
    // visits first, then the end of the game, then the end of the fixture. Games without a fixture
    // give none.
    void gameChanged(int gameId) {
        LeagueData &d = m_league.data();
        const Game *g = d.game(gameId);
        if (!g || !g->fixtureId) return;
        const Fixture *f = d.fixture(*g->fixtureId);
        if (!f) return;
        // A game not met before starts with zero visits seen, so its first change reports the
        // visits it already has.
        Seen &seen = m_seen[gameId];
        // After an undo the mark moves back with the list. With 5 visits seen and one undone it
        // becomes 4, so the next visit, at index 4, is reported; a mark left at 5 would skip it.
        if (g->visits.size() < seen.visits) seen.visits = int(g->visits.size()); // undone
        for (int i = seen.visits; i < g->visits.size(); ++i) {
            const league::Visit &v = g->visits[i];
            // A visit without a player is credited to all players of its side.
            const QString who = namesOf(d, v.playerId ? QList<int>{*v.playerId} : g->ids(v.side));
            if (!v.bust && v.score >= 171)
                add(f->id, QStringLiteral("max"), QStringLiteral("%1 wirft %2").arg(who).arg(v.score), {QStringLiteral("Spiel %1").arg(g->position)});
            if (v.checkout)
                add(f->id, QStringLiteral("leg"), QStringLiteral("%1 checkt %2 (Leg %3)").arg(who).arg(v.score).arg(v.legNo),
                    v.score >= 100 ? QStringList{QStringLiteral("High Finish")} : QStringList{});
        }
        seen.visits = int(g->visits.size());
        const league::Outcome o = league::outcomeOf(*g);
        // Reports the step to "finished", not the state: later changes of a finished game, such as
        // new highlights, add no second event. Once the game is open again, seen.finished falls
        // back and the next end is reported.
        if (g->status == QLatin1String("finished") && !seen.finished && !o.winner.isEmpty()) {
            add(f->id, QStringLiteral("game"),
                QStringLiteral("Spiel %1 an %2 (%3:%4)").arg(g->position).arg(namesOf(d, g->ids(o.winner))).arg(o.homeLegs).arg(o.awayLegs),
                g->manual ? QStringList{QStringLiteral("manuell")} : QStringList{});
        }
        seen.finished = g->status == QLatin1String("finished");
        // The set keeps the final score to one event per fixture, however often its games change
        // afterwards.
        if (f->status == QLatin1String("finished") && !m_finishedFixtures.contains(f->id)) {
            m_finishedFixtures.insert(f->id);
            const QJsonObject s = d.fixtureSummaryJson(*f);
            add(f->id, QStringLiteral("fixture"),
                QStringLiteral("Endstand %1 %2:%3 %4").arg(s.value(QStringLiteral("homeTeamName")).toString())
                    .arg(s.value(QStringLiteral("homeGames")).toInt()).arg(s.value(QStringLiteral("awayGames")).toInt())
                    .arg(s.value(QStringLiteral("awayTeamName")).toString()),
                {});
        }
    }

private:
    struct Seen {
        // Number of visits already looked at, and so the index of the first new one.
        int visits = 0;
        bool finished = false;
    };
    // Stores one event with the current UTC time; the tags member is left out when there are none.
    void add(int fixtureId, const QString &kind, const QString &text, const QStringList &tags) {
        QJsonObject e{{QStringLiteral("kind"), kind},
                      {QStringLiteral("at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                      {QStringLiteral("text"), text},
                      {QStringLiteral("fixtureId"), fixtureId}};
        if (!tags.isEmpty()) e.insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags));
        m_league.data().insert(kTickerEvents, e);
    }
    FakeLeague &m_league;
    QHash<int, Seen> m_seen;
    QSet<int> m_finishedFixtures;
};

} // namespace

void registerFixtureArea(FakeLeague &league) {
    league.route("GET", QStringLiteral("/fixtures/{id}/stats"), [](Call &call) {
        const Fixture *f = call.data.fixture(call.arg(0));
        if (!f) return FakeLeague::notFound(QStringLiteral("Begegnung"));
        return FakeLeague::ok(fixtureStatsJson(call.data, *f));
    });
    league.route("PUT", QStringLiteral("/fixtures/{id}/lineup"), putLineup);
    league.route("PUT", QStringLiteral("/games/{id}/result"), putResult);
    league.route("PUT", QStringLiteral("/games/{id}/highlights"), putHighlights);
    league.route("GET", QStringLiteral("/leagues/{id}/rounds/{round}/ticker"), [](Call &call) {
        if (!call.data.leagues.contains(call.arg(0))) return FakeLeague::notFound(QStringLiteral("Liga"));
        return FakeLeague::ok(tickerJson(call.data, call.arg(0), call.arg(1)));
    });

    // Every change of a game is news for its fixture's report (the leagues area tells the league's channel).
    auto recorder = std::make_shared<EventRecorder>(league);
    // The lambda shares ownership of the recorder and keeps it alive with the connection. As
    // league is also the context object, the connection ends with it, and the recorder's reference
    // to league is not used beyond that.
    QObject::connect(&league, &FakeLeague::gameUpdated, &league, [&league, recorder](int gameId) {
        // Recorded before the push, so a client that reloads the ticker on "update" already finds
        // the new events.
        recorder->gameChanged(gameId);
        const Game *g = league.data().game(gameId);
        const Fixture *f = g && g->fixtureId ? league.data().fixture(*g->fixtureId) : nullptr;
        if (!f) return;
        league.push(QStringLiteral("fixture"), f->id, {{QStringLiteral("type"), QStringLiteral("update")}});
    });
}
