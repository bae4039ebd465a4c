// Club training: the club's players and guests, its training games (made,
// listed, their players, cancelled). Only members of a club train; the games
// are started and played through the games area.

#include "league_tournament.h"

#include "fake_league.h"
#include "league_areas.h"
#include "league_x01.h"

#include <QJsonArray>

namespace {

using Call = FakeLeague::Call;
using Reply = FakeLeague::Reply;
using league::LeagueData;

// Marks which loose games are training and whose: the key is the game's id, the record names the
// club. The game itself is in data.games.
const QString kTraining = QStringLiteral("trainingGames");

// Routes call this first, because an empty result is what allows them to read *call.user->clubId.
// A user without a club, such as the seeded admin, is refused.
std::optional<Reply> noClub(const Call &call) {
    if (call.user && call.user->clubId) return std::nullopt;
    return FakeLeague::refuse(403, QStringLiteral("Training gibt es nur für Mitglieder eines Vereins."));
}

// The training game of the caller's club with this id, or why not.
std::optional<Reply> gameRefusal(Call &call, int id) {
    // Asks for the club, then whether the game exists, then whose it is. It has to be in both the
    // training table and the games, so after an empty result data.game(id) can be used without a
    // check.
    if (auto refused = noClub(call)) return refused;
    const auto it = call.data.table(kTraining).constFind(id);
    if (it == call.data.table(kTraining).cend() || !call.data.game(id)) return FakeLeague::notFound(QStringLiteral("Trainingsspiel"));
    if (it->value(QStringLiteral("clubId")).toInt() != *call.user->clubId)
        return FakeLeague::refuse(403, QStringLiteral("Dieses Trainingsspiel gehört zu einem anderen Verein."));
    return std::nullopt;
}

// A player may be in several teams and gets the names of them all; one in no team, like a new
// guest, has no "teams" member.
QJsonObject trainingPlayerJson(const LeagueData &data, const league::Player &p) {
    QJsonObject o = data.playerJson(p);
    QJsonArray teams;
    for (const league::Team &t : data.teams)
        if (t.playerIds.contains(p.id)) teams.append(t.name);
    if (!teams.isEmpty()) o.insert(QStringLiteral("teams"), teams);
    return o;
}

// Unknown ids are passed over, so the array can be shorter than `ids`.
QJsonArray playersJson(const LeagueData &data, const QList<int> &ids) {
    QJsonArray out;
    for (int id : ids)
        if (data.players.contains(id)) out.append(trainingPlayerJson(data, data.players.value(id)));
    return out;
}

// Unlike playersJson this keeps an entry for each id, so the number of names equals the number of
// players on the side.
QJsonObject sideJson(const LeagueData &data, const QList<int> &ids, int legs) {
    QJsonArray names;
    for (int id : ids) {
        const league::Player p = data.players.value(id);
        names.append((p.firstName + QLatin1Char(' ') + p.lastName).trimmed());
    }
    return {{QStringLiteral("names"), names}, {QStringLiteral("legs"), legs}};
}

// The legs are worked out from the game for each call and not stored in the training record. A
// game without a board sends null there.
QJsonObject listItem(const LeagueData &data, const league::Game &g) {
    const league::Outcome o = league::outcomeOf(g);
    return {{QStringLiteral("id"), g.id},
            {QStringLiteral("status"), g.status},
            {QStringLiteral("board"), g.board ? QJsonValue(*g.board) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("type"), g.type},
            {QStringLiteral("startScore"), g.startScore},
            {QStringLiteral("legsToWin"), g.legsToWin},
            {QStringLiteral("home"), sideJson(data, g.homePlayerIds, o.homeLegs)},
            {QStringLiteral("away"), sideJson(data, g.awayPlayerIds, o.awayLegs)}};
}

// One side of POST /training/games: its player ids, guests typed in made anew; or why not.
std::optional<QString> readSide(Call &call, const QJsonValue &entries, int size, QList<int> &ids) {
    // Appends to `ids` as it goes and may already have made guests when it fails on a later entry,
    // so the caller has to undo them.
    if (!entries.isArray() || entries.toArray().size() != size)
        return QStringLiteral("Jede Seite braucht %1 Spieler").arg(size);
    for (const QJsonValue &v : entries.toArray()) {
        const QJsonObject e = v.toObject();
        const QJsonValue pid = e.value(QStringLiteral("playerId"));
        if (pid.isDouble()) {
            // contains() comes first because operator[] would add a blank player for an unknown
            // id. A numeric playerId takes precedence over a guest name in the same entry.
            const league::Player *p = call.data.players.contains(pid.toInt()) ? &call.data.players[pid.toInt()] : nullptr;
            if (!p || p->clubId != *call.user->clubId) return QStringLiteral("Spieler gehört nicht zum Verein");
            ids.append(p->id);
            continue;
        }
        const QString guest = e.value(QStringLiteral("guest")).toString().trimmed();
        // Counted after trimming, so blanks do not make up for a missing name.
        if (guest.size() < 2) return QStringLiteral("Name des Gasts fehlt");
        ids.append(league::addGuest(call.data, *call.user->clubId, guest));
    }
    return std::nullopt;
}

} // namespace

namespace league {

// Splits at the first blank: "Olaf Gast" gives "Olaf" and "Gast", and a name of three words keeps
// the last two as last name. Without a blank the last name is empty. The pass number is cleared on
// the stored record, as a guest has none.
int addGuest(LeagueData &data, int clubId, const QString &name) {
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    const int id = data.addPlayer(clubId, blank < 0 ? name : name.left(blank), blank < 0 ? QString() : name.mid(blank + 1));
    data.players[id].guest = true;
    data.players[id].passNo.clear();
    return id;
}

// One id serves both tables, so the routes get from the record to the game without a second key.
// Both entries have to be removed together.
int addTrainingGame(LeagueData &data, int clubId, const QString &type, const QList<int> &homeIds,
                    const QList<int> &awayIds, std::optional<int> board, int legsToWin, int startScore) {
    const int id = data.addLooseGame(type, homeIds, awayIds, legsToWin, startScore);
    data.games[id].board = board;
    data.table(kTraining).insert(id, {{QStringLiteral("id"), id}, {QStringLiteral("clubId"), clubId}});
    return id;
}

} // namespace league

void registerTrainingArea(FakeLeague &league) {
    using Access = FakeLeague::Access;

    league.route("GET", QStringLiteral("/training/players"), [](Call &call) {
        if (auto refused = noClub(call)) return *refused;
        QJsonArray list;
        // Guests are stored under the club's id too, so the same test lets them in.
        for (const league::Player &p : call.data.players)
            if (p.clubId == *call.user->clubId && p.active) list.append(trainingPlayerJson(call.data, p));
        return FakeLeague::ok(list);
    });

    league.route("GET", QStringLiteral("/training/games"), [](Call &call) {
        if (auto refused = noClub(call)) return *refused;
        QJsonArray list;
        // A record whose game is no longer there is passed over instead of listed empty.
        for (const QJsonObject &t : call.data.table(kTraining))
            if (t.value(QStringLiteral("clubId")).toInt() == *call.user->clubId)
                if (const league::Game *g = call.data.game(t.value(QStringLiteral("id")).toInt())) list.append(listItem(call.data, *g));
        return FakeLeague::ok(list);
    });

    league.route("POST", QStringLiteral("/training/games"), [](Call &call) {
        if (auto refused = noClub(call)) return *refused;
        const QJsonObject body = call.body();
        const QString type = body.value(QStringLiteral("type")).toString();
        if (type != QLatin1String("single") && type != QLatin1String("double"))
            return FakeLeague::refuse(422, QStringLiteral("Unbekannte Spielart"));
        const std::optional<int> start = call.integer(QStringLiteral("startScore"));
        const std::optional<int> legs = call.integer(QStringLiteral("legsToWin"));
        if (!start || (*start != 301 && *start != 501 && *start != 701))
            return FakeLeague::refuse(422, QStringLiteral("Ungültige Startpunktzahl"));
        if (!legs || *legs < 1 || *legs > 5) return FakeLeague::refuse(422, QStringLiteral("Ungültige Anzahl Legs"));
        const QJsonValue boardValue = body.value(QStringLiteral("board"));
        const std::optional<int> board = call.integer(QStringLiteral("board"));
        // The board may be left out, which makes a game without one; if it is sent but cannot be
        // read as a whole number, it is refused and not ignored.
        if (!boardValue.isUndefined() && !board) return FakeLeague::refuse(422, QStringLiteral("Ungültiges Board"));
        const int size = type == QLatin1String("double") ? 2 : 1;
        QList<int> home, away;
        // Nothing is made unless both sides are sound.
        const int playersBefore = int(call.data.players.size());
        // The away side is read just when the home side was sound, so the first fault found is the
        // one reported.
        std::optional<QString> wrong = readSide(call, body.value(QStringLiteral("home")), size, home);
        if (!wrong) wrong = readSide(call, body.value(QStringLiteral("away")), size, away);
        if (!wrong) {
            // Catches a player on both sides as well as one named twice on a side: home 3 and 4
            // against away 4 and 7 gives three ids for four places.
            QSet<int> all(home.begin(), home.end());
            all.unite(QSet<int>(away.begin(), away.end()));
            if (all.size() != home.size() + away.size()) wrong = QStringLiteral("Ein Spieler steht zweimal im Spiel");
        }
        // Takes back guests made by readSide: with 18 players before and one new guest, the 19th
        // is removed. This relies on new players having the highest keys in the map, so that
        // lastKey() hits them and no one else.
        if (wrong) {
            while (call.data.players.size() > playersBefore) call.data.players.remove(call.data.players.lastKey());
            return FakeLeague::refuse(422, *wrong);
        }
        const int id = league::addTrainingGame(call.data, *call.user->clubId, type, home, away, board, *legs, *start);
        // The players are sent along, home side first, so the caller learns the ids of guests made
        // by this request.
        return FakeLeague::ok(QJsonObject{{QStringLiteral("game"), call.data.gameObjectJson(call.data.games[id])},
                                          {QStringLiteral("players"), playersJson(call.data, home + away)}},
                              201);
    }, Access::Writer);

    league.route("GET", QStringLiteral("/training/games/{id}/players"), [](Call &call) {
        // Must come before the game is used: it is what rules out a null pointer in the next line.
        if (auto refused = gameRefusal(call, call.arg(0))) return *refused;
        const league::Game &g = *call.data.game(call.arg(0));
        return FakeLeague::ok(playersJson(call.data, g.homePlayerIds + g.awayPlayerIds));
    });

    league.route("DELETE", QStringLiteral("/training/games/{id}"), [](Call &call) {
        if (auto refused = gameRefusal(call, call.arg(0))) return *refused;
        // Open and running games may be cancelled; a finished one keeps its result.
        if (call.data.game(call.arg(0))->status == QLatin1String("finished"))
            return FakeLeague::refuse(409, QStringLiteral("Ein beendetes Spiel kann nicht abgebrochen werden."));
        // Game and training record go together, since gameRefusal and the list expect both.
        call.data.games.remove(call.arg(0));
        call.data.table(kTraining).remove(call.arg(0));
        return Reply::empty(204);
    }, Access::Writer);
}

namespace {

// Enters these visits of three darts in turn, as the board would have.
void throwVisits(LeagueData &data, int gameId, std::initializer_list<int> scores) {
    // Visits are judged one at a time and added at once, because judgeVisit looks at the game as
    // it stands after the visits before. One that yields no visit is left out. The game is settled
    // once, at the end.
    league::Game &g = data.games[gameId];
    for (int score : scores) {
        const league::Judgement j = league::judgeVisit(g, score, 3, std::nullopt);
        if (j.visit) g.visits.append(*j.visit);
    }
    data.settle(gameId);
}

} // namespace

// Uses both guests of `evening`, so seedDemoEvening has to fill it first.
void seedDemoTraining(LeagueData &data, const DemoLeague &ids, const DemoEvening &evening) {
    const QList<int> &h = ids.homePlayers;
    // Played earlier today.
    const int done = league::addTrainingGame(data, ids.nordstadt, QStringLiteral("single"), {h[4]}, {h[5]}, 1, 1, 301);
    // Set before the visits are judged, as they do not say whose turn it is.
    data.games[done].firstStarter = QStringLiteral("home");
    // One leg from 301: home throws 180 and has 121 left, away throws 60, home takes out the 121
    // and wins.
    throwVisits(data, done, {180, 60, 121});
    // Under way on board 2, to be taken up.
    const int live = league::addTrainingGame(data, ids.nordstadt, QStringLiteral("double"), {h[2], h[3]},
                                             {h[1], evening.guests[0]}, 2, 2);
    data.games[live].firstStarter = QStringLiteral("home");
    // From 501, the home side scores 60 and 100 and has 341 left, the away side 45 and 81 and has
    // 375. The first leg is open, with home to throw next.
    throwVisits(data, live, {60, 45, 100, 81});
    // Made on board 1, its bull-off still open.
    league::addTrainingGame(data, ids.nordstadt, QStringLiteral("single"), {h[0]}, {evening.guests[1]}, 1);
}
