/*
 * Builds the in-memory league records and turns them into the JSON objects the server sends. The
 * add functions draw an id from a per-kind sequence, store the record in its map and return the
 * id; records refer to each other only by these ids, so the JSON functions look each one up again
 * and cope with ids that lead nowhere. Statuses are stored, not computed on reading: after a game
 * changes, settle has to run before its JSON or its fixture's JSON is built, or both show the old
 * status. Winners and leg counts, in contrast, are worked out afresh through outcomeOf each time.
 * Most records end in withExtra, which lets their extra members override the built ones.
 */
#include "league_model.h"

#include "league_x01.h"

#include <algorithm>

namespace league {

namespace {

// Keeps the key present with null for an empty text whatever nullMembers says; putText is the
// variant that may leave the key out.
QJsonValue textOrNull(const QString &s) { return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s); }
QJsonValue intOrNull(std::optional<int> v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

} // namespace

// Works on its own copy of base, so the caller's object stays as it was. A key present in both
// takes the value from extra, because insert replaces an existing member.
QJsonObject withExtra(QJsonObject base, const QJsonObject &extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) base.insert(it.key(), it.value());
    return base;
}

QJsonArray intArray(const QList<int> &ids) {
    QJsonArray out;
    for (int id : ids) out.append(id);
    return out;
}

// With an empty text and nullMembers off, the object is left untouched, so the key is simply
// absent.
void LeagueData::putText(QJsonObject &o, const QString &key, const QString &text) const {
    if (!text.isEmpty()) o.insert(key, text);
    else if (nullMembers) o.insert(key, QJsonValue(QJsonValue::Null));
}

// An "id" already in the record is overwritten, so the member and the map key always agree. The
// kind also names the id sequence, which a typed record shares if the same kind string is used for
// it.
int LeagueData::insert(const QString &kind, QJsonObject record) {
    const int id = nextId(kind);
    record.insert(QStringLiteral("id"), id);
    m_tables[kind].insert(id, record);
    return id;
}

int LeagueData::addClub(const QString &name, const QString &shortName, const QString &city) {
    Club c;
    // The id is drawn once and serves as both the field and the map key; the lookups rely on the
    // two being equal. Sequences start at 1, which leaves 0 to mean a default, unsaved record.
    c.id = nextId(QStringLiteral("club"));
    c.name = name;
    c.shortName = shortName;
    c.city = city;
    clubs.insert(c.id, c);
    return c.id;
}

// Creates the boards together with the venue. Board numbers restart at 1 in each venue while board
// ids run on: after a first venue with 2 boards, board number 1 of the second venue has id 3. A
// count of 0 or less creates no boards.
int LeagueData::addVenue(int clubId, const QString &name, int boardCount) {
    Venue v;
    v.id = nextId(QStringLiteral("venue"));
    v.clubId = clubId;
    v.name = name;
    venues.insert(v.id, v);
    for (int n = 1; n <= boardCount; ++n) {
        Board b;
        b.id = nextId(QStringLiteral("board"));
        b.venueId = v.id;
        b.number = n;
        boards.insert(b.id, b);
    }
    return v.id;
}

int LeagueData::addPlayer(int clubId, const QString &firstName, const QString &lastName, const QString &nickname) {
    Player p;
    p.id = nextId(QStringLiteral("player"));
    p.clubId = clubId;
    p.firstName = firstName;
    p.lastName = lastName;
    p.nickname = nickname;
    // Pads the id with zeros to at least four digits: id 7 gives "P-0007", and id 12345 gives
    // "P-12345" uncut.
    p.passNo = QStringLiteral("P-%1").arg(p.id, 4, 10, QLatin1Char('0'));
    players.insert(p.id, p);
    return p.id;
}

// The venue is plain text here, not the id of a Venue record. League and captain stay unset and
// are filled in on the stored team afterwards.
int LeagueData::addTeam(int clubId, const QString &name, const QString &venue, const QList<int> &roster, int boards) {
    Team t;
    t.id = nextId(QStringLiteral("team"));
    t.clubId = clubId;
    t.name = name;
    t.venue = venue;
    t.boards = boards;
    t.playerIds = roster;
    teams.insert(t.id, t);
    return t.id;
}

int LeagueData::addLeague(const QString &name, const QString &season) {
    League l;
    l.id = nextId(QStringLiteral("league"));
    l.name = name;
    l.season = season;
    leagues.insert(l.id, l);
    return l.id;
}

// The login is stored as given and not checked for duplicates.
int LeagueData::addUser(const QString &login, const QString &password, const QString &role, const QString &name,
                        std::optional<int> clubId, const QList<int> &teamIds) {
    User u;
    u.id = nextId(QStringLiteral("user"));
    u.login = login;
    u.password = password;
    u.role = role;
    u.name = name;
    u.clubId = clubId;
    u.teamIds = teamIds;
    users.insert(u.id, u);
    return u.id;
}

int LeagueData::addFixture(int homeTeamId, int awayTeamId, std::optional<int> leagueId, int round, const QString &scheduledAt) {
    Fixture f;
    f.id = nextId(QStringLiteral("fixture"));
    f.homeTeamId = homeTeamId;
    f.awayTeamId = awayTeamId;
    f.leagueId = leagueId;
    f.round = round;
    f.scheduledAt = scheduledAt;
    // The fixture copies the home team's board count at this moment; a later change to the team
    // does not reach it. With an unknown home team the default of the struct stays.
    if (const Team *home = team(homeTeamId)) f.boards = home->boards;
    fixtures.insert(f.id, f);
    return f.id;
}

int LeagueData::addGame(int fixtureId, const QString &type, std::optional<int> board, const QList<int> &homeIds,
                        const QList<int> &awayIds, int legsToWin, int startScore) {
    Fixture *f = fixture(fixtureId);
    // The fixture must exist already, since it is dereferenced below to number and link the game.
    Q_ASSERT(f);
    // This inserts into games only, so the pointer into fixtures stays valid across the call.
    const int id = addLooseGame(type, homeIds, awayIds, legsToWin, startScore);
    Game &g = games[id];
    g.fixtureId = fixtureId;
    g.board = board;
    // Counted before the id is appended, so positions start at 1: a fixture with two games gives
    // the next one position 3.
    g.position = int(f->gameIds.size()) + 1;
    f->gameIds.append(id);
    return id;
}

// Leaves fixtureId, tournamentId and board unset and position at its default; addGame builds on
// this and fills in the fixture's part.
int LeagueData::addLooseGame(const QString &type, const QList<int> &homeIds, const QList<int> &awayIds, int legsToWin,
                             int startScore) {
    Game g;
    g.id = nextId(QStringLiteral("game"));
    g.type = type;
    g.homePlayerIds = homeIds;
    g.awayPlayerIds = awayIds;
    g.legsToWin = legsToWin;
    g.startScore = startScore;
    games.insert(g.id, g);
    return g.id;
}

// Ignores case, and spaces around the typed login but not around the stored one. Users are walked
// in id order, so of two equal logins the lower id wins. The result points into the users map and
// is not a copy.
const User *LeagueData::userByLogin(const QString &login) const {
    for (const User &u : users)
        if (u.login.compare(login.trimmed(), Qt::CaseInsensitive) == 0) return &u;
    return nullptr;
}

// Derives the status from scratch rather than stepping it forward, so it can also go back: a
// finished game whose visits no longer give a winner becomes live again.
void LeagueData::settle(int gameId) {
    Game *g = game(gameId);
    if (!g) return;
    // A result entered by hand counts as finished even when outcomeOf names no winner.
    if (g->manual || !outcomeOf(*g).winner.isEmpty()) g->status = QStringLiteral("finished");
    else g->status = g->firstStarter ? QStringLiteral("live") : QStringLiteral("pending");
    // Loose games have no fixture to bring into step.
    if (!g->fixtureId) return;
    Fixture *f = fixture(*g->fixtureId);
    if (!f) return;
    int finished = 0, begun = 0;
    // All games of the fixture are counted anew from their stored statuses, so the changed game's
    // status must be set before this loop. The const view keeps the loop from detaching the list.
    for (int id : std::as_const(f->gameIds)) {
        const Game *each = game(id);
        if (!each) continue;
        if (each->status == QLatin1String("finished")) ++finished;
        // A finished game counts as begun too, so one finished and one pending game make the
        // fixture live.
        if (each->status != QLatin1String("pending")) ++begun;
    }
    // Without the check for an empty list, a fixture with no games would count as finished, 0 of
    // 0. An id without a game still adds to the size, so it keeps the fixture from finishing.
    if (!f->gameIds.isEmpty() && finished == f->gameIds.size()) f->status = QStringLiteral("finished");
    else if (begun > 0) f->status = QStringLiteral("live");
    else f->status = QStringLiteral("scheduled");
}

QJsonObject LeagueData::userJson(const User &u) const {
    QJsonArray teamList;
    for (int id : u.teamIds) {
        const auto t = teams.constFind(id);
        // A team that no longer exists is left out of "teams", though its id still appears in
        // "teamIds".
        if (t == teams.cend()) continue;
        teamList.append(QJsonObject{{QStringLiteral("id"), t->id},
                                    {QStringLiteral("name"), t->name},
                                    {QStringLiteral("clubId"), t->clubId},
                                    {QStringLiteral("venue"), textOrNull(t->venue)},
                                    {QStringLiteral("boards"), t->boards}});
    }
    QJsonObject o{{QStringLiteral("id"), u.id},
                  {QStringLiteral("name"), u.name},
                  {QStringLiteral("email"), u.login},
                  {QStringLiteral("role"), u.role},
                  {QStringLiteral("teamIds"), intArray(u.teamIds)},
                  {QStringLiteral("teams"), teamList}};
    if (!u.clubId && nullMembers) {
        o.insert(QStringLiteral("clubId"), QJsonValue(QJsonValue::Null));
        o.insert(QStringLiteral("club"), QJsonValue(QJsonValue::Null));
    }
    if (u.clubId) {
        o.insert(QStringLiteral("clubId"), *u.clubId);
        const auto c = clubs.constFind(*u.clubId);
        if (c != clubs.cend()) {
            // Sums the boards over all venues of the club: venues with 2 and 4 boards give 6. If
            // the club record is missing, only "clubId" is sent.
            int boardCount = 0;
            for (const Venue &v : venues)
                if (v.clubId == c->id)
                    for (const Board &b : boards) boardCount += b.venueId == v.id ? 1 : 0;
            o.insert(QStringLiteral("club"), QJsonObject{{QStringLiteral("id"), c->id},
                                                         {QStringLiteral("name"), c->name},
                                                         {QStringLiteral("boards"), boardCount}});
        }
    }
    return withExtra(o, u.extra);
}

QJsonObject LeagueData::playerJson(const Player &p) const {
    return withExtra({{QStringLiteral("id"), p.id},
                      {QStringLiteral("clubId"), p.clubId},
                      {QStringLiteral("firstName"), p.firstName},
                      {QStringLiteral("lastName"), p.lastName},
                      {QStringLiteral("nickname"), textOrNull(p.nickname)},
                      {QStringLiteral("passNo"), textOrNull(p.passNo)},
                      {QStringLiteral("active"), p.active},
                      {QStringLiteral("guest"), p.guest}},
                     p.extra);
}

// The roster keeps the order of playerIds and skips ids without a player.
QJsonObject LeagueData::teamJson(const Team &t) const {
    QJsonArray roster;
    for (int id : t.playerIds)
        if (players.contains(id)) roster.append(playerJson(players.value(id)));
    QJsonObject o{{QStringLiteral("id"), t.id},
                  {QStringLiteral("clubId"), t.clubId},
                  {QStringLiteral("name"), t.name},
                  {QStringLiteral("venue"), textOrNull(t.venue)},
                  {QStringLiteral("boards"), t.boards},
                  {QStringLiteral("players"), roster},
                  {QStringLiteral("captainPlayerId"), intOrNull(t.captainPlayerId)}};
    // A league id that leads to no league is treated like no league at all, so id and name are
    // never sent at odds with each other.
    const bool inLeague = t.leagueId && leagues.contains(*t.leagueId);
    if (inLeague) o.insert(QStringLiteral("leagueId"), *t.leagueId);
    else if (nullMembers) o.insert(QStringLiteral("leagueId"), QJsonValue(QJsonValue::Null));
    putText(o, QStringLiteral("leagueName"), inLeague ? leagues.value(*t.leagueId).name : QString());
    // Only the name depends on the player being found; "captainPlayerId" above is sent as stored.
    const bool captained = t.captainPlayerId && players.contains(*t.captainPlayerId);
    const Player captain = captained ? players.value(*t.captainPlayerId) : Player();
    putText(o, QStringLiteral("captainName"), captained ? captain.firstName + QLatin1Char(' ') + captain.lastName : QString());
    return withExtra(o, t.extra);
}

QJsonObject LeagueData::fixtureSummaryJson(const Fixture &f) const {
    // An unknown team gives a default Team, so its name comes out empty instead of the lookup
    // failing.
    const Team home = teams.value(f.homeTeamId);
    const Team away = teams.value(f.awayTeamId);
    int gamesWon[2] = {0, 0}, legsWon[2] = {0, 0};
    for (int id : f.gameIds) {
        const auto g = games.constFind(id);
        if (g == games.cend()) continue;
        const Outcome o = outcomeOf(*g);
        // Legs count for every game whatever its status, while a game counts as won only once
        // finished. With one game finished 2:1 for home and another live at 1:0, the fixture shows
        // games 1:0 and legs 3:1.
        legsWon[0] += o.homeLegs;
        legsWon[1] += o.awayLegs;
        // A finished game without a winner counts for neither side.
        if (g->status == QLatin1String("finished") && !o.winner.isEmpty()) ++gamesWon[o.winner == QLatin1String("away") ? 1 : 0];
    }
    // "venue" falls back to the home team's venue when the fixture names none; "homeVenue" is the
    // home team's in either case.
    QJsonObject o{{QStringLiteral("id"), f.id},
                  {QStringLiteral("status"), f.status},
                  {QStringLiteral("round"), f.round},
                  {QStringLiteral("scheduledAt"), textOrNull(f.scheduledAt)},
                  {QStringLiteral("homeTeamId"), f.homeTeamId},
                  {QStringLiteral("awayTeamId"), f.awayTeamId},
                  {QStringLiteral("homeTeamName"), home.name},
                  {QStringLiteral("awayTeamName"), away.name},
                  {QStringLiteral("venue"), textOrNull(f.venue.isEmpty() ? home.venue : f.venue)},
                  {QStringLiteral("homeVenue"), textOrNull(home.venue)},
                  {QStringLiteral("homeGames"), gamesWon[0]},
                  {QStringLiteral("awayGames"), gamesWon[1]},
                  {QStringLiteral("homeLegs"), legsWon[0]},
                  {QStringLiteral("awayLegs"), legsWon[1]},
                  {QStringLiteral("boards"), f.boards},
                  {QStringLiteral("forfeit"), f.forfeit ? QJsonValue(*f.forfeit) : QJsonValue(QJsonValue::Null)}};
    const bool inLeague = f.leagueId && leagues.contains(*f.leagueId);
    if (inLeague) o.insert(QStringLiteral("leagueId"), *f.leagueId);
    else if (nullMembers) o.insert(QStringLiteral("leagueId"), QJsonValue(QJsonValue::Null));
    putText(o, QStringLiteral("leagueName"), inLeague ? leagues.value(*f.leagueId).name : QString());
    return withExtra(o, f.extra);
}

QJsonObject LeagueData::fixtureDetailJson(const Fixture &f) const {
    QJsonObject o = fixtureSummaryJson(f);
    QJsonArray list;
    for (int id : f.gameIds)
        if (games.contains(id)) list.append(fixtureGameJson(games.value(id)));
    // The summary has already merged the fixture's extra, so "games" and the two rosters set from
    // here on replace extra members of the same name.
    o.insert(QStringLiteral("games"), list);
    for (const auto &[key, teamId] : {std::pair{QStringLiteral("homeRoster"), f.homeTeamId}, {QStringLiteral("awayRoster"), f.awayTeamId}}) {
        QJsonArray roster;
        // The temporary Team lives as long as the loop because its member is bound directly.
        for (int pid : teams.value(teamId).playerIds)
            if (players.contains(pid)) roster.append(playerJson(players.value(pid)));
        o.insert(key, roster);
    }
    return o;
}

// Carries the result, winner and legs, which gameObjectJson leaves out; that one has the starter
// and the owning fixture or tournament instead.
QJsonObject LeagueData::fixtureGameJson(const Game &g) const {
    const Outcome o = outcomeOf(g);
    return withExtra({{QStringLiteral("id"), g.id},
                      {QStringLiteral("position"), g.position},
                      {QStringLiteral("type"), g.type},
                      {QStringLiteral("status"), g.status},
                      {QStringLiteral("legsToWin"), g.legsToWin},
                      {QStringLiteral("startScore"), g.startScore},
                      {QStringLiteral("doubleOut"), g.doubleOut},
                      {QStringLiteral("board"), intOrNull(g.board)},
                      {QStringLiteral("manual"), g.manual},
                      {QStringLiteral("homePlayerIds"), intArray(g.homePlayerIds)},
                      {QStringLiteral("awayPlayerIds"), intArray(g.awayPlayerIds)},
                      {QStringLiteral("winner"), o.winner.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(o.winner)},
                      {QStringLiteral("homeLegs"), o.homeLegs},
                      {QStringLiteral("awayLegs"), o.awayLegs}},
                     g.extra);
}

QJsonObject LeagueData::gameObjectJson(const Game &g) const {
    QJsonObject o{{QStringLiteral("id"), g.id},
                  {QStringLiteral("board"), intOrNull(g.board)},
                  {QStringLiteral("position"), g.position},
                  {QStringLiteral("type"), g.type},
                  {QStringLiteral("status"), g.status},
                  {QStringLiteral("startScore"), g.startScore},
                  {QStringLiteral("legsToWin"), g.legsToWin},
                  {QStringLiteral("doubleOut"), g.doubleOut},
                  {QStringLiteral("firstStarter"), g.firstStarter ? QJsonValue(*g.firstStarter) : QJsonValue(QJsonValue::Null)},
                  {QStringLiteral("manual"), g.manual},
                  {QStringLiteral("homePlayerIds"), intArray(g.homePlayerIds)},
                  {QStringLiteral("awayPlayerIds"), intArray(g.awayPlayerIds)}};
    // These two keys are absent when unset, even with nullMembers on.
    if (g.fixtureId) o.insert(QStringLiteral("fixtureId"), *g.fixtureId);
    if (g.tournamentId) o.insert(QStringLiteral("tournamentId"), *g.tournamentId);
    return withExtra(o, g.extra);
}

bool LeagueData::takesPart(const User &u, const Fixture &f) const {
    if (u.role == QLatin1String("admin")) return true;
    if (u.teamIds.contains(f.homeTeamId) || u.teamIds.contains(f.awayTeamId)) return true;
    // Club admins see a fixture when either team belongs to their club. An unknown team has club
    // id 0, which matches no club made by addClub.
    if (u.role == QLatin1String("club_admin") && u.clubId)
        return teams.value(f.homeTeamId).clubId == *u.clubId || teams.value(f.awayTeamId).clubId == *u.clubId;
    return false;
}

QList<int> LeagueData::fixturesOf(const User &u) const {
    QList<int> ids;
    for (const Fixture &f : fixtures)
        if (takesPart(u, f)) ids.append(f.id);
    // Dates are compared as text, which gives time order as long as they share one ISO format and
    // offset; fixtures without a date come first. The ids were gathered in ascending order and the
    // sort is stable, so equal dates stay in id order.
    std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) {
        return fixtures.value(a).scheduledAt < fixtures.value(b).scheduledAt;
    });
    return ids;
}

} // namespace league
