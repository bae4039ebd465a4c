/*
 * Fills a LeagueData that already holds the demo league with further clubs, teams, fixtures and
 * results. seedLeagueWorld creates objects through data, keeps their ids and sets remaining fields
 * through those ids. A team needs its roster before addRound, which reads the line-ups from it,
 * and a fixture needs its games before play can give them results. Scored games run through
 * playOut, which asks the x01 rules whose turn it is, chooses a score and appends the judged visit
 * until no turn is left. Nothing is drawn at random: names follow one running serial and scores
 * follow a variant number.
 */
#include "league_world.h"

#include "league_x01.h"

namespace {

// The start is 19:30 in the machine's local time zone, written as UTC, so the hour in the string
// shifts with the zone and with daylight saving.
QString at(const QDate &day) { return QDateTime(day, QTime(19, 30)).toUTC().toString(Qt::ISODate); }

const QStringList kFirst{"Andreas", "Birgit", "Christian", "Daniela", "Erik",  "Fabian", "Gabi",   "Holger", "Ines",
                         "Jens",    "Karin",  "Lukas",     "Monika",  "Niklas", "Olga",  "Paul",   "Ralf",   "Sabine",
                         "Thomas",  "Ute",    "Volker",    "Wiebke",  "Yusuf",  "Zoe"};
const QStringList kLast{"Albrecht", "Böhm",   "Conrad", "Dietrich", "Engel", "Fischer", "Graf",   "Hoffmann",
                        "Jansen",   "Keller", "Lorenz", "Möller",   "Nowak", "Otto",    "Pohl",   "Quast",
                        "Richter",  "Schulz", "Thiele", "Ulrich",   "Voss",  "Weber",   "Zimmer", "Haase"};

// Players of a club, named from the lists by a running number; every fifth
// one has a nickname, every seventh no pass number.
QList<int> addRoster(league::LeagueData &data, int club, int count, int &serial) {
    QList<int> ids;
    // serial belongs to the caller and keeps counting across calls, so the next roster goes on in
    // the name lists instead of repeating the same people.
    for (int i = 0; i < count; ++i, ++serial) {
        // Serials 0, 5, 10, 15 and 20 take the five nicknames in turn; 25 starts again with the
        // first.
        const QString nick = serial % 5 == 0 ? QStringList{"Flash", "Tops", "Bulli", "Doc", "Kiwi"}.at(serial / 5 % 5) : QString();
        // Both lists have 24 entries and 7 shares no factor with 24, so 24 serials in a row use
        // each last name once. Serial 1 pairs first name 1 with last name 7; serial 24 repeats the
        // full name of serial 0.
        const int id = data.addPlayer(club, kFirst.at(serial % kFirst.size()), kLast.at(serial * 7 % kLast.size()), nick);
        if (serial % 7 == 3) data.players[id].passNo.clear();
        ids.append(id);
    }
    return ids;
}

// A fixture of four singles, two doubles and two singles, with line-ups from both rosters.
int addRound(league::LeagueData &data, int home, int away, int leagueId, int round, const QDate &day) {
    const int f = data.addFixture(home, away, leagueId, round, at(day));
    const QList<int> h = data.teams.value(home).playerIds, a = data.teams.value(away).playerIds;
    // The index wraps, so player 3 of a three-player roster is player 0 again. qMax keeps an empty
    // roster from dividing by zero; value() then yields the id 0.
    const auto pick = [](const QList<int> &roster, int i) { return roster.value(i % qMax(1, int(roster.size()))); };
    for (int i = 0; i < 8; ++i) {
        const bool isDouble = i == 4 || i == 5;
        // Home pairs are players 0 and 2, then 1 and 3; away pairs are 1 and 3, then 2 and 4. With
        // three players the indexes wrap and the partners still differ, but a roster of two would
        // pair a player with himself.
        const QList<int> hs = isDouble ? QList<int>{pick(h, i - 4), pick(h, i - 2)} : QList<int>{pick(h, i)};
        const QList<int> as = isDouble ? QList<int>{pick(a, i - 3), pick(a, i - 1)} : QList<int>{pick(a, i + 1)};
        data.addGame(f, isDouble ? QStringLiteral("double") : QStringLiteral("single"), 1 + i % 2, hs, as);
    }
    return f;
}

// A played fixture: its games scored visit by visit, or (`byHand`) entered as results.
void play(league::LeagueData &data, int fixtureId, int variant, bool byHand) {
    const QList<int> games = data.fixtures.value(fixtureId).gameIds;
    for (int i = 0; i < games.size(); ++i) {
        league::Game &g = data.games[games[i]];
        // The starter alternates from game to game. It has to be set before playOut, which falls
        // back to "home" only when it is missing.
        g.firstStarter = (variant + i) % 2 == 0 ? QStringLiteral("home") : QStringLiteral("away");
        if (byHand) {
            g.manual = true;
            // The winner gets 2 legs, the loser 0 or 1. For variant 2, game 0 gives 6 % 7 = 6, an
            // away win of 0:2; game 1 gives 11 % 7 = 4, away 1:2; game 2 gives 16 % 7 = 2, home
            // 2:0.
            const bool homeWins = (variant * 3 + i * 5) % 7 < 4;
            g.manualHomeLegs = homeWins ? 2 : (i + variant) % 2;
            g.manualAwayLegs = homeWins ? (i + variant) % 2 : 2;
        } else {
            // A fixture has eight games, so variant * 8 + i gives each game its own number:
            // variant 1 covers 8 to 15, variant 3 covers 24 to 31.
            playOut(data, g.id, variant * 8 + i);
        }
        // Games entered by hand are settled here for the first time; playOut has already done it
        // for the scored ones.
        data.settle(g.id);
    }
}

} // namespace

// An unknown game id changes nothing. The same variant on the same game yields the same visits.
void playOut(league::LeagueData &data, int gameId, int variant) {
    static const QList<int> kHome{60, 100, 140, 180, 45, 85, 121, 95, 60, 177, 41, 100, 140, 81};
    static const QList<int> kAway{45, 81, 100, 60, 140, 26, 100, 171, 55, 85, 180, 60, 41, 120};
    league::Game *g = data.game(gameId);
    if (!g) return;
    // currentTurn returns nothing for a game without a starter, so the loop below would end before
    // the first visit.
    if (!g->firstStarter) g->firstStarter = QStringLiteral("home");
    unsigned step = unsigned(variant) * 2654435761u;
    // The bound ends the loop even if scores of 0 or busts keep the rest from falling.
    for (int guard = 0; guard < 400; ++guard) {
        const std::optional<league::Turn> turn = league::currentTurn(*g);
        if (!turn) break;
        // Unsigned arithmetic wraps on overflow. The choices below use the bits from 16 upwards,
        // because the lowest bits of such a generator repeat after very few steps.
        step = step * 1103515245u + 12345u;
        const int rest = turn->rest();
        const std::optional<int> finish = league::fewestFinishDarts(rest, g->doubleOut);
        int score = 0;
        std::optional<int> darts;
        // Two-dart finishes go in; three-dart ones about every other time.
        if (finish && (*finish < 3 || (step >> 16) % 2 == 0)) {
            score = rest;
            // A finish possible with one or two darts may take one dart more, as after a miss; a
            // three-dart finish stays at 3, the most judgeVisit accepts.
            darts = *finish + int((step >> 20) % 2 == 0 && *finish < 3);
        } else {
            const QList<int> &pattern = turn->side == QLatin1String("away") ? kAway : kHome;
            score = pattern.at(int((step >> 16) % unsigned(pattern.size())));
            // A score that would finish, bust or leave 1 is cut to leave 32: on a rest of 121 a
            // pattern value of 180 becomes 89. The loop then lowers it further until three darts
            // can make it and at least 2 remain; it stops at 0 at the latest.
            if (rest - score < 2) score = qMax(0, rest - 32);
            while (score > 0 && (!league::possibleTotal(score) || rest - score < 2)) --score;
        }
        const league::Judgement j = league::judgeVisit(*g, score, darts, std::nullopt);
        // A refused visit would be refused again on the unchanged game, so stop here.
        if (!j.visit) break;
        g->visits.append(*j.visit);
    }
    data.settle(gameId);
}

QStringList seedLeagueWorld(league::LeagueData &data, const DemoLeague &demo, const QDateTime &now) {
    // Fixture dates are offsets from this day, so past rounds stay past and coming ones stay ahead
    // whenever the world is seeded.
    const QDate today = now.date();
    // Empty values add no key at all, so a league without an external id differs from one with an
    // empty id.
    const auto setLeague = [&](int id, const QString &externalId, const QString &status = {}) {
        league::League &l = data.leagues[id];
        if (!externalId.isEmpty()) l.extra.insert(QStringLiteral("externalId"), externalId);
        if (!status.isEmpty()) l.extra.insert(QStringLiteral("status"), status);
    };
    setLeague(demo.league, QStringLiteral("hrk:bzl-nord"));

    int serial = 0;
    // A fourth team in the demo league, whose first round was scored at the board.
    const int herrenhausen = data.addClub(QStringLiteral("DSV Herrenhausen"), QStringLiteral("DSV"), QStringLiteral("Hannover"));
    data.addVenue(herrenhausen, QStringLiteral("Clubhaus Herrenhausen"), 3);
    const int bulls = data.addTeam(herrenhausen, QStringLiteral("Bulls Herrenhausen"), QStringLiteral("Clubhaus Herrenhausen"),
                                   addRoster(data, herrenhausen, 6, serial), 3);
    data.teams[bulls].leagueId = demo.league;
    data.teams[bulls].captainPlayerId = data.teams[bulls].playerIds.value(1);
    play(data, addRound(data, bulls, demo.thirdTeam, demo.league, 1, today.addDays(-7)), 1, false);
    addRound(data, bulls, demo.homeTeam, demo.league, 4, today.addDays(14));
    // With four teams, today's other fixture is the Bulls' (one team plays once a round).
    league::Fixture &other = data.fixtures[demo.otherToday];
    other.awayTeamId = bulls;
    // The games carry their own away players, so changing the fixture's team alone would leave
    // their line-ups as they were.
    for (int g : other.gameIds) data.games[g].awayPlayerIds = {data.teams[bulls].playerIds.value(0)};

    // The demo clubs grow: a second Nordstadt team, players who stopped playing.
    QList<int> nordstadt2 = addRoster(data, demo.nordstadt, 4, serial);
    for (int i : {1, 3}) data.players[nordstadt2[i]].active = false;
    const int inactiveOnly = addRoster(data, demo.nordstadt, 1, serial).first();
    data.players[inactiveOnly].active = false;
    const int kreisliga2 = data.addLeague(QStringLiteral("Kreisliga 2"));
    setLeague(kreisliga2, QStringLiteral("hrk:kl-2"));
    // The roster includes the inactive player 1, while player 3 joins no team here. The venue name
    // is two spaces, which is blank but not empty.
    const int secondTeam = data.addTeam(demo.nordstadt, QStringLiteral("DC Nordstadt 2"), QStringLiteral("  "),
                                        {nordstadt2[0], nordstadt2[1], nordstadt2[2]});
    data.teams[secondTeam].leagueId = kreisliga2;

    // Clubs of the association with one team each, in the lower leagues.
    struct NewClub {
        // The texts are UTF-8 literals and go through fromUtf8 below, which keeps the umlauts
        // intact. One club has no short name and one no city.
        const char *name, *shortName, *city, *team, *venue;
    };
    const QList<NewClub> clubs{
        {"Dartfreunde Nordheim", "DFN", "Nordheim", "Dartfreunde Nordheim 1", "Nordheimer Krug"},
        {"Stadtverein Langenhagen", "SVL", "Langenhagen", "SV Langenhagen", "Stadthalle Langenhagen"},
        {"Treffpunkt Laatzen", "TPL", "Laatzen", "Treffpunkt Laatzen", "Bistro am Markt"},
        {"Bullseye Garbsen", "BEG", "Garbsen", "Bullseye Garbsen 1", "Garbsener Hof"},
        {"Double Top Wunstorf", "", "Wunstorf", "Double Top Wunstorf", "Schützenhaus Wunstorf"},
        {"Sportfreunde Seelze", "SFS", "", "SF Seelze", "Vereinsheim Seelze"},
        {"Dart-Club Burgdorf", "DCB", "Burgdorf", "DC Burgdorf", "Burgdorfer Eck"},
        {"Pfeilwerfer Lehrte", "PWL", "Lehrte", "Pfeilwerfer Lehrte", "Lehrter Hof"},
    };
    QList<int> teams;
    for (const NewClub &c : clubs) {
        const int club = data.addClub(QString::fromUtf8(c.name), QString::fromUtf8(c.shortName), QString::fromUtf8(c.city));
        data.addVenue(club, QString::fromUtf8(c.venue), 2);
        const int team = data.addTeam(club, QString::fromUtf8(c.team), QString::fromUtf8(c.venue), addRoster(data, club, 5, serial));
        data.teams[team].captainPlayerId = data.teams[team].playerIds.value(0);
        teams.append(team);
    }

    // Kreisliga 2: the second Nordstadt team and three clubs; two rounds played.
    const QList<int> kl2{secondTeam, teams[0], teams[1], teams[2]};
    for (int t : kl2) data.teams[t].leagueId = kreisliga2;
    // Over three rounds each of the four teams meets each other team once: 1-0 and 2-3, then 0-2
    // and 3-1, then 0-3 and 1-2. Round 3 stays unplayed.
    play(data, addRound(data, kl2[1], kl2[0], kreisliga2, 1, today.addDays(-14)), 2, true);
    play(data, addRound(data, kl2[2], kl2[3], kreisliga2, 1, today.addDays(-14)), 3, false);
    play(data, addRound(data, kl2[0], kl2[2], kreisliga2, 2, today.addDays(-7)), 4, true);
    play(data, addRound(data, kl2[3], kl2[1], kreisliga2, 2, today.addDays(-7)), 5, true);
    addRound(data, kl2[0], kl2[3], kreisliga2, 3, today.addDays(7));
    addRound(data, kl2[1], kl2[2], kreisliga2, 3, today.addDays(7));

    // Kreisliga 10 and Kreisoberliga Süd with the other clubs.
    const int kreisliga10 = data.addLeague(QStringLiteral("Kreisliga 10"));
    setLeague(kreisliga10, QStringLiteral("hrk:kl-10"));
    data.teams[teams[3]].leagueId = kreisliga10;
    data.teams[teams[4]].leagueId = kreisliga10;
    play(data, addRound(data, teams[3], teams[4], kreisliga10, 1, today.addDays(-7)), 6, false);
    const int kolSued = data.addLeague(QStringLiteral("Kreisoberliga Süd"));
    setLeague(kolSued, QStringLiteral("hrk:kol-sued"));
    // Three teams but one fixture: the last team is in the league without a game.
    for (int t : {teams[5], teams[6], teams[7]}) data.teams[t].leagueId = kolSued;
    addRound(data, teams[5], teams[6], kolSued, 1, today.addDays(3));

    // Leagues of the association without teams yet, and leagues outside it.
    const QList<std::tuple<QString, QString, QString, QString>> empty{
        {QStringLiteral("Verbandsliga Niedersachsen"), QStringLiteral("hrk:vl"), {}, {}},
        {QStringLiteral("Bezirksoberliga 1"), QStringLiteral("hrk:bol-1"), {}, {}},
        {QStringLiteral("Kreisliga Nord"), QStringLiteral("hrk:kl-nord"), {}, {}},
        {QStringLiteral("A-Klasse Mitte"), QStringLiteral("hrk:a-mitte"), QStringLiteral("draft"), {}},
        {QStringLiteral("Kreisklasse B"), QStringLiteral("hrk:kk-b"), QStringLiteral("finished"), QStringLiteral("2024/25")},
        {QStringLiteral("Pokal 2025"), QStringLiteral("hrk:pokal"), {}, {}},
        {QStringLiteral("Stadtliga Hannover"), {}, {}, {}},
        {QStringLiteral("Firmenliga 3"), QStringLiteral("bsv:firmen-3"), {}, {}},
    };
    // Without a season the call leaves the choice to addLeague's default.
    for (const auto &[name, externalId, status, season] : empty)
        setLeague(season.isEmpty() ? data.addLeague(name) : data.addLeague(name, season), externalId, status);

    // Someone with a login but no club: sees the list of all clubs, may change nothing.
    const int guest = data.addUser(QStringLiteral("gast@testliga.de"), QStringLiteral("darts"), QStringLiteral("team"),
                                   QStringLiteral("Gast ohne Verein"));
    const league::User &u = data.users[guest];
    return {u.login + QStringLiteral(" / ") + u.password + QStringLiteral(" (team, ohne Verein)")};
}
