/*
 * Builds a small league in a LeagueData and hands back the ids of its records, so that callers
 * reach them without a search. Records are made in the order they depend on one another: league
 * and clubs, venues and players, teams that hold the player ids, users tied to clubs and teams,
 * and last the fixtures with their games. Fixture dates are reckoned from the `now` passed in.
 * seedNullMembers takes its ids from a DemoLeague, so it runs on data that seedDemoLeague has
 * filled.
 */
#include "league_seed.h"

namespace {

// 19:30 is taken in the machine's local time zone and then turned into UTC: one hour ahead of UTC,
// the text says 18:30 with a Z.
QString at(const QDate &day) { return QDateTime(day, QTime(19, 30)).toUTC().toString(Qt::ISODate); }

// The ids come back in the order of `names`, which lets later code pick players by position. A
// list of two names gives an empty third one, since value() returns a default past the end.
QList<int> addPlayers(league::LeagueData &data, int club, const QList<QStringList> &names) {
    QList<int> ids;
    for (const QStringList &n : names) ids.append(data.addPlayer(club, n.value(0), n.value(1), n.value(2)));
    return ids;
}

} // namespace

DemoLeague seedDemoLeague(league::LeagueData &data, const QDateTime &now) {
    DemoLeague d;
    d.league = data.addLeague(QStringLiteral("Bezirksliga Nord"));

    d.nordstadt = data.addClub(QStringLiteral("DC Nordstadt"), QStringLiteral("DCN"), QStringLiteral("Hannover"));
    d.linden = data.addClub(QStringLiteral("Steel Darts Linden"), QStringLiteral("SDL"), QStringLiteral("Hannover"));
    d.ricklingen = data.addClub(QStringLiteral("1. DC Ricklingen"), QStringLiteral("DCR"), QStringLiteral("Hannover"));
    data.addVenue(d.nordstadt, d.venue, 4);
    data.addVenue(d.linden, QStringLiteral("Gaststätte Lindenhof"), 2);
    data.addVenue(d.ricklingen, QStringLiteral("Sportbar Ricklingen"), 2);

    d.homePlayers = addPlayers(data, d.nordstadt,
                               {{"Jonas", "Behrens", "Joe"}, {"Miriam", "Kowalski"}, {"Tobias", "Hartmann"},
                                {"Lena", "Vogt", "Lenny"}, {"Sven", "Albers"}, {"Katrin", "Meyer"}});
    d.awayPlayers = addPlayers(data, d.linden,
                               {{"Dennis", "Krüger"}, {"Anja", "Lindner"}, {"Marco", "Schulte", "Shorty"},
                                {"Petra", "Wolff"}, {"Nils", "Brandt"}, {"Ömer", "Yilmaz"}});
    d.thirdPlayers = addPlayers(data, d.ricklingen,
                                {{"Frank", "Ott"}, {"Heike", "Sander"}, {"Lars", "Peters"}, {"Julia", "Franke"}});

    d.homeTeam = data.addTeam(d.nordstadt, QStringLiteral("DC Nordstadt 1"), d.venue, d.homePlayers, 4);
    d.awayTeam = data.addTeam(d.linden, QStringLiteral("Steel Linden"), QStringLiteral("Gaststätte Lindenhof"), d.awayPlayers);
    d.thirdTeam = data.addTeam(d.ricklingen, QStringLiteral("Arrows Ricklingen"), QStringLiteral("Sportbar Ricklingen"), d.thirdPlayers);
    for (int team : {d.homeTeam, d.awayTeam, d.thirdTeam}) {
        // The ids were handed out just above, so the pointer is used without a check. The captain
        // is the first of the roster; an empty roster would give 0.
        league::Team *t = data.team(team);
        t->leagueId = d.league;
        t->captainPlayerId = t->playerIds.value(0);
    }

    d.admin = data.addUser(QStringLiteral("admin@testliga.de"), QStringLiteral("admin"), QStringLiteral("admin"),
                           QStringLiteral("Ligaleitung"));
    d.homeCaptain = data.addUser(QStringLiteral("nordstadt@testliga.de"), QStringLiteral("darts"), QStringLiteral("team"),
                                 QStringLiteral("DC Nordstadt 1"), d.nordstadt, {d.homeTeam});
    d.clubAdmin = data.addUser(QStringLiteral("verein@testliga.de"), QStringLiteral("darts"), QStringLiteral("club_admin"),
                               QStringLiteral("Vereinsvorstand DC Nordstadt"), d.nordstadt, {d.homeTeam});
    d.demo = data.addUser(QStringLiteral("demo@testliga.de"), QStringLiteral("demo"), QStringLiteral("demo"),
                          QStringLiteral("Demo"), d.nordstadt, {d.homeTeam});
    for (int id : {d.homeCaptain, d.clubAdmin, d.admin, d.demo}) {
        const league::User &u = data.users[id];
        d.logins.append(u.login + QStringLiteral(" / ") + u.password + QStringLiteral(" (") + u.role + QLatin1Char(')'));
    }

    const QDate today = now.date();
    const QList<int> &h = d.homePlayers;
    const QList<int> &a = d.awayPlayers;

    // Last week, entered by hand.
    d.lastWeek = data.addFixture(d.awayTeam, d.homeTeam, d.league, 1, at(today.addDays(-7)));
    // The away team is the host here, so a[i] stands on the home side. Legs are written straight
    // to the game, without visits: i = 0 and 2 end 2:0, i = 1 and 3 end 1:2, two wins for either
    // side. settle comes after the legs are in place.
    for (int i = 0; i < 4; ++i) {
        const int g = data.addGame(d.lastWeek, QStringLiteral("single"), 1 + i % 2, {a[i]}, {h[i]});
        league::Game &game = data.games[g];
        game.firstStarter = QStringLiteral("home");
        game.manual = true;
        game.manualHomeLegs = i % 2 == 0 ? 2 : 1;
        game.manualAwayLegs = i % 2 == 0 ? 0 : 2;
        data.settle(g);
    }

    // Today at home: four singles, two doubles, two singles; boards 1 and 2 in turn.
    d.today = data.addFixture(d.homeTeam, d.awayTeam, d.league, 2, at(today));
    // The position decides the type: index 4 and 5 are doubles. Some line-ups have gaps: index 3
    // has no away player, index 5 has one home player for a double, and 6 and 7 have nobody.
    const QList<std::pair<QList<int>, QList<int>>> lineups{
        {{h[0]}, {a[0]}}, {{h[1]}, {a[1]}}, {{h[2]}, {a[2]}}, {{h[3]}, {}},
        {{h[0], h[1]}, {a[0], a[1]}}, {{h[2]}, {a[2], a[3]}}, {{}, {}}, {{}, {}}};
    for (int i = 0; i < lineups.size(); ++i) {
        const QString type = i == 4 || i == 5 ? QStringLiteral("double") : QStringLiteral("single");
        d.todayGames.append(data.addGame(d.today, type, 1 + i % 2, lineups[i].first, lineups[i].second));
    }

    d.otherToday = data.addFixture(d.thirdTeam, d.awayTeam, d.league, 2, at(today));
    // a[4] is in none of today's line-ups above, though the team plays both fixtures at the same
    // hour.
    data.addGame(d.otherToday, QStringLiteral("single"), 1, {d.thirdPlayers[0]}, {a[4]});

    d.nextWeek = data.addFixture(d.thirdTeam, d.homeTeam, d.league, 3, at(today.addDays(7)));
    data.addGame(d.nextWeek, QStringLiteral("single"), 1, {}, {});
    return d;
}

// Unlike the teams of seedDemoLeague, this one is given no leagueId after addTeam, so it stays
// outside the league.
int seedNullMembers(league::LeagueData &data, const DemoLeague &demo) {
    data.nullMembers = true;
    data.leagues[demo.league].season.clear();
    return data.addTeam(demo.nordstadt, QStringLiteral("DC Nordstadt 3"), QString(), {});
}
