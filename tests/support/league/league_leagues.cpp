// The leagues: the list, a league's table, its schedule and its statistics,
// all worked out here from the fixtures and games, and the live channel
// "league", which hears of every change of a game in one of its fixtures.
//
// A league's "externalId" and "status" live in its `extra` (the list reads
// "active" when none is set); a finished league's teams count as out of the
// running leagues (the clubs area reads `leagueRunning`).

#include "league_leagues.h"

#include "fake_league.h"
#include "league_areas.h"
#include "league_x01.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace league {

namespace {

// One team's row while it is being added up, seen from that team: "for" is its own count,
// "against" the opponent's.
struct Tally {
    int played = 0, won = 0, drawn = 0, lost = 0;
    int gamesFor = 0, gamesAgainst = 0, legsFor = 0, legsAgainst = 0;
    // Two points for a win and one for a draw: 5 won and 1 drawn make 11.
    int points() const { return 2 * won + drawn; }
};

// One player's figures over all games of a league. In doubles both partners get the full result of
// the game, so sums over the players exceed the league's totals.
struct PlayerTally {
    int playerId = 0;
    int teamId = 0;
    int singlesWon = 0, singlesLost = 0, doublesWon = 0, doublesLost = 0;
    int legsWon = 0, legsLost = 0;
    int count180 = 0, count171 = 0;
    QList<int> highFinishes, shortLegs;
    int scored = 0, darts = 0;
    // A single counts twice as much as a double: 3 singles and 2 doubles won make 8.
    int points() const { return 2 * singlesWon + doublesWon; }
};

// Lowest checkout that counts as a high finish; 100 itself is included.
constexpr int kHighFinish = 100;
// Most darts a side may need for a short leg; 18 itself is included.
constexpr int kShortLeg = 18;

// The league's fixtures by round and then by date; the stable sort keeps the stored order for
// equal ones. The pointers lead into data.fixtures, so use the list at once and do not change the
// fixtures meanwhile.
QList<const Fixture *> fixturesOfLeague(const LeagueData &data, int leagueId) {
    QList<const Fixture *> list;
    for (const Fixture &f : data.fixtures)
        if (f.leagueId == leagueId) list.append(&f);
    std::stable_sort(list.begin(), list.end(), [](const Fixture *a, const Fixture *b) {
        return a->round != b->round ? a->round < b->round : a->scheduledAt < b->scheduledAt;
    });
    return list;
}

QString nameOf(const LeagueData &data, int playerId) {
    const auto p = data.players.constFind(playerId);
    // An unknown player gives an empty string, not the single blank that joining two empty names
    // would leave.
    return p == data.players.cend() ? QString() : p->firstName + QLatin1Char(' ') + p->lastName;
}

QString namesOf(const LeagueData &data, const QList<int> &ids) {
    QStringList names;
    for (int id : ids) names.append(nameOf(data, id));
    return names.join(QStringLiteral(" / "));
}

// One entry of a highlight list. The value is a score for maxima and finishes but a number of
// darts for short legs, which is why the lists are sorted in different directions.
QJsonObject highlight(int value, const QString &names, const QString &teamName, int round) {
    return {{QStringLiteral("value"), value},
            {QStringLiteral("names"), names},
            {QStringLiteral("teamName"), teamName},
            {QStringLiteral("round"), round}};
}

} // namespace

bool leagueRunning(const LeagueData &data, std::optional<int> leagueId) {
    // No league and an unknown league both count as not running, while a league without a status
    // counts as running, in line with the "active" that the summary starts with.
    if (!leagueId) return false;
    const auto l = data.leagues.constFind(*leagueId);
    return l != data.leagues.cend() && l->extra.value(QStringLiteral("status")).toString() != QLatin1String("finished");
}

QJsonObject leagueSummaryJson(const LeagueData &data, const League &l) {
    int teamCount = 0;
    for (const Team &t : data.teams) teamCount += t.leagueId == l.id ? 1 : 0;
    QJsonObject o{{QStringLiteral("id"), l.id},
                  {QStringLiteral("name"), l.name},
                  {QStringLiteral("season"), l.season},
                  {QStringLiteral("teamCount"), teamCount},
                  {QStringLiteral("status"), QStringLiteral("active")}};
    // With nullMembers set, empty members are sent as null instead of an empty text or no member,
    // so a client can be tried against both forms.
    if (data.nullMembers) {
        if (l.season.isEmpty()) o.insert(QStringLiteral("season"), QJsonValue(QJsonValue::Null));
        o.insert(QStringLiteral("externalId"), QJsonValue(QJsonValue::Null));
    }
    // Merged last, so that the status and externalId kept in the league's extra can take the place
    // of the defaults above.
    return withExtra(o, l.extra);
}

// Works the table out anew from the finished fixtures on each call; nothing is stored, so a
// changed result shows up in the next request.
QJsonArray standingsJson(const LeagueData &data, int leagueId) {
    QMap<int, Tally> tallies;
    // Teams get their empty row first, so one that has not finished a fixture still appears in the
    // table, with zeros.
    for (const Team &t : data.teams)
        if (t.leagueId == leagueId) tallies.insert(t.id, Tally{});
    for (const Fixture *f : fixturesOfLeague(data, leagueId)) {
        if (f->status != QLatin1String("finished")) continue;
        const QJsonObject summary = data.fixtureSummaryJson(*f);
        const int games[2] = {summary.value(QStringLiteral("homeGames")).toInt(), summary.value(QStringLiteral("awayGames")).toInt()};
        const int legs[2] = {summary.value(QStringLiteral("homeLegs")).toInt(), summary.value(QStringLiteral("awayLegs")).toInt()};
        const int teams[2] = {f->homeTeamId, f->awayTeamId};
        // Books the fixture twice, once from each team's view; 1 - side is the opponent's index.
        for (int side = 0; side < 2; ++side) {
            Tally &t = tallies[teams[side]];
            ++t.played;
            t.gamesFor += games[side];
            t.gamesAgainst += games[1 - side];
            t.legsFor += legs[side];
            t.legsAgainst += legs[1 - side];
            // Games decide the fixture, not legs: 6:6 in games is a draw even when the legs stand
            // at 22:19.
            if (games[side] > games[1 - side]) ++t.won;
            else if (games[side] == games[1 - side]) ++t.drawn;
            else ++t.lost;
        }
    }
    QList<int> order = tallies.keys();
    // Points first, then the difference in games, then in legs, then the name. At equal points
    // 30:18 games (+12) stand above 28:20 (+8). Teams equal in all of these stay in the order of
    // their ids.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Tally &x = tallies[a], &y = tallies[b];
        if (x.points() != y.points()) return x.points() > y.points();
        if (x.gamesFor - x.gamesAgainst != y.gamesFor - y.gamesAgainst)
            return x.gamesFor - x.gamesAgainst > y.gamesFor - y.gamesAgainst;
        if (x.legsFor - x.legsAgainst != y.legsFor - y.legsAgainst) return x.legsFor - x.legsAgainst > y.legsFor - y.legsAgainst;
        return data.teams.value(a).name < data.teams.value(b).name;
    });
    QJsonArray rows;
    for (int i = 0; i < order.size(); ++i) {
        const Tally &t = tallies[order[i]];
        // The rank is the place in the sorted list, so teams with equal figures still get
        // different ranks.
        rows.append(QJsonObject{{QStringLiteral("rank"), i + 1},
                                {QStringLiteral("teamId"), order[i]},
                                {QStringLiteral("teamName"), data.teams.value(order[i]).name},
                                {QStringLiteral("played"), t.played},
                                {QStringLiteral("won"), t.won},
                                {QStringLiteral("drawn"), t.drawn},
                                {QStringLiteral("lost"), t.lost},
                                {QStringLiteral("gamesFor"), t.gamesFor},
                                {QStringLiteral("gamesAgainst"), t.gamesAgainst},
                                {QStringLiteral("legsFor"), t.legsFor},
                                {QStringLiteral("legsAgainst"), t.legsAgainst},
                                {QStringLiteral("points"), t.points()}});
    }
    return rows;
}

QJsonArray leagueFixturesJson(const LeagueData &data, int leagueId) {
    QJsonArray list;
    for (const Fixture *f : fixturesOfLeague(data, leagueId)) list.append(data.fixtureSummaryJson(*f));
    return list;
}

// Goes through the league's games once and fills the totals, the highlight lists and the players'
// tallies side by side. Results come from outcomeOf, while scores, darts and highlights come from
// the visits.
QJsonObject leagueStatsJson(const LeagueData &data, int leagueId) {
    int count180 = 0, count171 = 0, highFinishes = 0, shortLegs = 0;
    QJsonArray maxList, hfList, slList;
    QMap<int, PlayerTally> players;
    // Fetches a player's tally, creating it at the first call. The team is set again each time, so
    // somebody who played for two teams is listed under the one met last in schedule order.
    auto tallyOf = [&](int playerId, int teamId) -> PlayerTally & {
        PlayerTally &t = players[playerId];
        t.playerId = playerId;
        t.teamId = teamId;
        return t;
    };

    for (const Fixture *f : fixturesOfLeague(data, leagueId)) {
        const int teamOf[2] = {f->homeTeamId, f->awayTeamId};
        for (int gameId : f->gameIds) {
            const auto g = data.games.constFind(gameId);
            if (g == data.games.cend()) continue;
            const bool isDouble = g->type == QLatin1String("double");
            const QList<int> *ids[2] = {&g->homePlayerIds, &g->awayPlayerIds};
            const Outcome outcome = outcomeOf(*g);
            const int legs[2] = {outcome.homeLegs, outcome.awayLegs};
            for (int side = 0; side < 2; ++side) {
                for (int pid : *ids[side]) {
                    PlayerTally &t = tallyOf(pid, teamOf[side]);
                    // Legs count as soon as outcomeOf reports them, also in a running game; the
                    // won or lost game below needs a finished game with a winner.
                    t.legsWon += legs[side];
                    t.legsLost += legs[1 - side];
                    if (g->status != QLatin1String("finished") || outcome.winner.isEmpty()) continue;
                    const bool won = outcome.winner == (side == 0 ? QLatin1String("home") : QLatin1String("away"));
                    (isDouble ? (won ? t.doublesWon : t.doublesLost) : (won ? t.singlesWon : t.singlesLost)) += 1;
                }
            }

            // Keyed by leg and side, so that the darts of a leg can be read off the moment its
            // checkout comes.
            QMap<std::pair<int, int>, int> dartsInLeg; // (leg, side) -> darts
            for (const Visit &v : g->visits) {
                const int side = v.side == QLatin1String("away") ? 1 : 0;
                // Added before the checkout test, so the closing visit is included, and without
                // asking for a bust, as those darts count too.
                dartsInLeg[{v.legNo, side}] += v.darts;
                // With a named player the visit belongs to that one; without one all players of
                // the side are credited.
                const QList<int> throwers = v.playerId ? QList<int>{*v.playerId} : *ids[side];
                const QString names = namesOf(data, throwers);
                const QString teamName = data.teams.value(teamOf[side]).name;
                for (int pid : throwers) {
                    PlayerTally &t = tallyOf(pid, teamOf[side]);
                    t.darts += v.darts;
                    // A bust scores nothing, but its darts were added above and lower the player's
                    // average.
                    t.scored += v.bust ? 0 : v.score;
                }
                // 180 and 171 to 179 are counted apart, so a 180 does not raise count171. Both
                // kinds go into the one list of maxima, whose length is the sum of the two totals.
                if (!v.bust && v.score >= 171) {
                    (v.score == 180 ? count180 : count171) += 1;
                    maxList.append(highlight(v.score, names, teamName, f->round));
                    // The totals count the visit once, but each thrower gets it in full.
                    for (int pid : throwers) (v.score == 180 ? tallyOf(pid, teamOf[side]).count180 : tallyOf(pid, teamOf[side]).count171) += 1;
                }
                // What follows concerns the visit that wins the leg. One checkout can be both a
                // high finish and the end of a short leg.
                if (!v.checkout) continue;
                if (v.score >= kHighFinish) {
                    ++highFinishes;
                    hfList.append(highlight(v.score, names, teamName, f->round));
                    for (int pid : throwers) tallyOf(pid, teamOf[side]).highFinishes.append(v.score);
                }
                // The side's darts in this leg so far, which at the checkout is the whole leg. Six
                // visits of three darts make 18 and count as short; one dart more makes 19 and
                // does not.
                const int darts = dartsInLeg.value({v.legNo, side});
                if (darts <= kShortLeg) {
                    ++shortLegs;
                    // Credited to the whole side, unlike the high finish: the darts of the leg
                    // were thrown by all its players, not just by the one who checked out.
                    slList.append(highlight(darts, namesOf(data, *ids[side]), teamName, f->round));
                    for (int pid : *ids[side]) tallyOf(pid, teamOf[side]).shortLegs.append(darts);
                }
            }
        }
    }

    // The values come out by player id, and the stable sort keeps that order for players equal in
    // points and leg difference.
    QList<PlayerTally> ranked = players.values();
    std::stable_sort(ranked.begin(), ranked.end(), [](const PlayerTally &a, const PlayerTally &b) {
        if (a.points() != b.points()) return a.points() > b.points();
        return a.legsWon - a.legsLost > b.legsWon - b.legsLost;
    });
    QJsonArray rows;
    for (const PlayerTally &t : ranked) {
        QJsonObject row{{QStringLiteral("playerId"), t.playerId},
                        {QStringLiteral("name"), nameOf(data, t.playerId)},
                        {QStringLiteral("teamName"), data.teams.value(t.teamId).name},
                        {QStringLiteral("singlesWon"), t.singlesWon},
                        {QStringLiteral("singlesLost"), t.singlesLost},
                        {QStringLiteral("doublesWon"), t.doublesWon},
                        {QStringLiteral("doublesLost"), t.doublesLost},
                        {QStringLiteral("legsWon"), t.legsWon},
                        {QStringLiteral("legsLost"), t.legsLost},
                        {QStringLiteral("points"), t.points()},
                        {QStringLiteral("count180"), t.count180},
                        {QStringLiteral("count171"), t.count171},
                        {QStringLiteral("highFinishes"), intArray(t.highFinishes)},
                        {QStringLiteral("shortLegs"), intArray(t.shortLegs)}};
        // Only games scored at the board give darts, so only they give an average.
        if (t.darts > 0) row.insert(QStringLiteral("average"), std::round(300.0 * t.scored / t.darts) / 100.0);
        else if (data.nullMembers) row.insert(QStringLiteral("average"), QJsonValue(QJsonValue::Null));
        rows.append(row);
    }
    // Highlights best first: the highest maxima and finishes, the shortest legs.
    const auto sorted = [](const QJsonArray &list, bool ascending) {
        // Sorts a copy by value. Equal values stay in the order they were found, that is by round
        // and date, because the lists are filled along fixturesOfLeague.
        QList<QJsonValue> items(list.begin(), list.end());
        std::stable_sort(items.begin(), items.end(), [ascending](const QJsonValue &a, const QJsonValue &b) {
            const int x = a[QStringLiteral("value")].toInt(), y = b[QStringLiteral("value")].toInt();
            return ascending ? x < y : x > y;
        });
        QJsonArray out;
        for (const QJsonValue &v : items) out.append(v);
        return out;
    };
    // The totals match the lists: highFinishes is the length of "hf" and shortLegs that of "sl",
    // as each counter is raised together with its list.
    return {{QStringLiteral("totals"), QJsonObject{{QStringLiteral("count180"), count180},
                                                   {QStringLiteral("count171"), count171},
                                                   {QStringLiteral("highFinishes"), highFinishes},
                                                   {QStringLiteral("shortLegs"), shortLegs}}},
            {QStringLiteral("highlights"), QJsonObject{{QStringLiteral("max"), sorted(maxList, false)},
                                                       {QStringLiteral("hf"), sorted(hfList, false)},
                                                       {QStringLiteral("sl"), sorted(slList, true)}}},
            {QStringLiteral("players"), rows}};
}

} // namespace league

void registerLeaguesArea(FakeLeague &league) {
    using Call = FakeLeague::Call;
    using league::LeagueData;

    league.route("GET", QStringLiteral("/leagues"), [](Call &call) {
        QJsonArray list;
        for (const league::League &l : call.data.leagues) list.append(league::leagueSummaryJson(call.data, l));
        return FakeLeague::ok(list);
    });

    // Wraps a JSON builder into a route handler with the league check, so the three routes below
    // need not repeat it. It takes a plain function pointer, so the lambdas passed in must capture
    // nothing.
    const auto ofLeague = [](QJsonValue (*build)(const LeagueData &, int)) {
        return [build](Call &call) {
            // Without this check an unknown league would look like an existing one with no teams,
            // fixtures or players.
            if (!call.data.leagues.contains(call.arg(0))) return FakeLeague::notFound(QStringLiteral("Liga"));
            return FakeLeague::ok(build(call.data, call.arg(0)));
        };
    };
    league.route("GET", QStringLiteral("/leagues/{id}/standings"),
                 ofLeague([](const LeagueData &d, int id) { return QJsonValue(league::standingsJson(d, id)); }));
    league.route("GET", QStringLiteral("/leagues/{id}/fixtures"),
                 ofLeague([](const LeagueData &d, int id) { return QJsonValue(league::leagueFixturesJson(d, id)); }));
    league.route("GET", QStringLiteral("/leagues/{id}/stats"),
                 ofLeague([](const LeagueData &d, int id) { return QJsonValue(league::leagueStatsJson(d, id)); }));

    // Every change of a game in a league fixture is news on the league's channel.
    QObject::connect(&league, &FakeLeague::gameUpdated, &league, [&league](int gameId) {
        const league::Game *g = league.data().game(gameId);
        const league::Fixture *f = g && g->fixtureId ? league.data().fixture(*g->fixtureId) : nullptr;
        // Games outside a fixture and fixtures outside a league have no league channel to tell, so
        // the handler stops here.
        if (!f || !f->leagueId) return;
        // The message names the fixture and the game but carries no result, so a listener has to
        // ask for the new state itself.
        league.push(QStringLiteral("league"), *f->leagueId,
                    {{QStringLiteral("type"), QStringLiteral("game")},
                     {QStringLiteral("fixtureId"), f->id},
                     {QStringLiteral("gameId"), gameId}});
    });
}
