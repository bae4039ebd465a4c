// Tournaments: the list a board device offers, the task of one board, and the
// results of heats and shoot-outs.

#include "league_tournament.h"

#include "fake_league.h"
#include "league_areas.h"
#include "league_x01.h"

#include <QJsonArray>
#include <algorithm>

namespace {

using Call = FakeLeague::Call;
using Reply = FakeLeague::Reply;
using league::LeagueData;

// Key of the table that addTournament fills and the routes below read and change; a record's
// queues live inside it under "boards".
const QString kTournaments = QStringLiteral("tournaments");

// trimmed() takes away the blank that is left over when a player has no last name, as a guest
// entered with one word.
QString playerName(const LeagueData &data, int id) {
    const league::Player p = data.players.value(id);
    return (p.firstName + QLatin1Char(' ') + p.lastName).trimmed();
}

// Boards are keyed by their number as text. A board without an entry gives an empty queue, not an
// error. The array is a copy: a change to it has to go back through setQueue.
QJsonArray queueOf(const QJsonObject &t, int board) {
    return t.value(QStringLiteral("boards")).toObject().value(QString::number(board)).toArray();
}

// Nested JSON values are copies in Qt, so the queue is put into the boards and the boards into the
// tournament. `t` must refer to the record in the table, or the change is lost.
void setQueue(QJsonObject &t, int board, const QJsonArray &queue) {
    QJsonObject boards = t.value(QStringLiteral("boards")).toObject();
    boards.insert(QString::number(board), queue);
    t.insert(QStringLiteral("boards"), boards);
}

// A match whose game is over has left the queue.
bool taskOpen(const LeagueData &data, const QJsonObject &task) {
    // Heats and shoot-outs count as open as long as they are queued, since dropTask takes them
    // out. A match stays in the array and is judged by its game: finished or gone from the games
    // means closed.
    if (task.value(QStringLiteral("kind")).toString() != QLatin1String("match")) return true;
    const auto g = data.games.constFind(task.value(QStringLiteral("gameId")).toInt());
    return g != data.games.cend() && g->status != QLatin1String("finished");
}

// Skips closed matches without removing them: with a finished match in front of a heat, the heat
// is the board's task. Nothing has to touch the queue when a match ends.
std::optional<QJsonObject> currentTask(const LeagueData &data, const QJsonObject &t, int board) {
    for (const QJsonValue &v : queueOf(t, board))
        if (taskOpen(data, v.toObject())) return v.toObject();
    return std::nullopt;
}

// Goes by open tasks and not by queue length, so boards whose queues hold nothing but finished
// matches count as done.
bool anyOpen(const LeagueData &data, const QJsonObject &t) {
    const QJsonObject boards = t.value(QStringLiteral("boards")).toObject();
    for (auto it = boards.begin(); it != boards.end(); ++it)
        if (currentTask(data, t, it.key().toInt())) return true;
    return false;
}

// Removes the task for which `match` holds; the tournament ends with its last task.
bool dropTask(LeagueData &data, const std::function<bool(const QJsonObject &)> &match) {
    // Taken by reference, because setQueue and the new status must reach the stored record. The
    // search ends at the first match, so one call removes at most one task.
    for (QJsonObject &t : data.table(kTournaments)) {
        QJsonObject boards = t.value(QStringLiteral("boards")).toObject();
        // The loop runs over a copy of the boards while setQueue changes the record itself, so the
        // iterator stays valid.
        for (auto it = boards.begin(); it != boards.end(); ++it) {
            QJsonArray queue = it.value().toArray();
            for (qsizetype i = 0; i < queue.size(); ++i) {
                if (!match(queue[i].toObject())) continue;
                queue.removeAt(i);
                setQueue(t, it.key().toInt(), queue);
                // Checked after the shortened queue is stored; before that, the removed task would
                // still count as open.
                if (!anyOpen(data, t)) t.insert(QStringLiteral("status"), QStringLiteral("finished"));
                return true;
            }
        }
    }
    return false;
}

// The task whose heat or shoot-out has this id, with its tournament's id.
std::optional<std::pair<int, QJsonObject>> findTask(LeagueData &data, const char *kind, const char *idKey, int id) {
    // `kind` is both the value looked for and the name of the object that holds the id: "heat"
    // with "id", "shootout" with "phaseId". The task returned is a copy, so a caller that wants to
    // change it has to find its place in the table again.
    for (const QJsonObject &t : data.table(kTournaments)) {
        const QJsonObject boards = t.value(QStringLiteral("boards")).toObject();
        for (auto it = boards.begin(); it != boards.end(); ++it)
            for (const QJsonValue &v : it.value().toArray()) {
                const QJsonObject task = v.toObject();
                if (task.value(QStringLiteral("kind")).toString() != QLatin1String(kind)) continue;
                // The default of -1 keeps a task without the member from being taken for id 0.
                if (task.value(QLatin1String(kind)).toObject().value(QLatin1String(idKey)).toInt(-1) == id)
                    return std::make_pair(t.value(QStringLiteral("id")).toInt(), task);
            }
    }
    return std::nullopt;
}

// The task gives label, phase and writer; the rest is read from the game at the time of the call,
// so a changed status shows at once. Names use the first player of either side, while "players"
// lists those on both sides whose ids are known.
QJsonObject matchJson(const LeagueData &data, const QJsonObject &task) {
    const league::Game g = data.games.value(task.value(QStringLiteral("gameId")).toInt());
    QJsonArray players;
    for (int id : g.homePlayerIds + g.awayPlayerIds)
        if (data.players.contains(id)) players.append(data.playerJson(data.players.value(id)));
    QJsonObject m{{QStringLiteral("gameId"), g.id},
                  {QStringLiteral("label"), task.value(QStringLiteral("label"))},
                  {QStringLiteral("phase"), task.value(QStringLiteral("phase"))},
                  {QStringLiteral("gameStatus"), g.status},
                  {QStringLiteral("legsToWin"), g.legsToWin},
                  {QStringLiteral("startScore"), g.startScore},
                  {QStringLiteral("doubleOut"), g.doubleOut},
                  {QStringLiteral("home"), QJsonObject{{QStringLiteral("name"), playerName(data, g.homePlayerIds.value(0))}}},
                  {QStringLiteral("away"), QJsonObject{{QStringLiteral("name"), playerName(data, g.awayPlayerIds.value(0))}}},
                  {QStringLiteral("players"), players}};
    // Without a writer the member is left out, not sent empty.
    if (task.contains(QStringLiteral("writer"))) m.insert(QStringLiteral("writer"), task.value(QStringLiteral("writer")));
    return m;
}

// Players of the Kratzer rounds still in: those of every open heat and shoot-out.
int aliveCount(const QJsonObject &t) {
    // A set, because one player can be in several open tasks. In the demo cup the heats hold h[0]
    // to h[2] and h[3] to h[5], and the shoot-out h[1] and h[2] again: 6 players, not 8.
    QSet<int> ids;
    const QJsonObject boards = t.value(QStringLiteral("boards")).toObject();
    for (auto it = boards.begin(); it != boards.end(); ++it)
        for (const QJsonValue &v : it.value().toArray()) {
            const QJsonObject task = v.toObject();
            // A task carries the object of its own kind; the other one reads as empty and adds
            // nothing. Matches therefore do not count.
            for (const char *kind : {"heat", "shootout"})
                for (const QJsonValue &p : task.value(QLatin1String(kind)).toObject().value(QStringLiteral("players")).toArray())
                    ids.insert(p.toObject().value(QStringLiteral("id")).toInt());
        }
    return int(ids.size());
}

// The reply has one of three shapes: the tournament alone or with a phase when the board has no
// open task, with "match" for a knock-out match, or with "phase" and the heat or shoot-out.
QJsonObject boardReply(const LeagueData &data, const QJsonObject &t, int board) {
    QJsonObject reply{{QStringLiteral("tournament"),
                       QJsonObject{{QStringLiteral("id"), t.value(QStringLiteral("id"))},
                                   {QStringLiteral("name"), t.value(QStringLiteral("name"))},
                                   {QStringLiteral("status"), t.value(QStringLiteral("status"))}}}};
    const std::optional<QJsonObject> task = currentTask(data, t, board);
    if (!task) {
        // Only a running tournament has a phase under way; a planned one waits for its release.
        if (t.value(QStringLiteral("status")).toString() == QLatin1String("live"))
            reply.insert(QStringLiteral("phase"), QJsonObject{{QStringLiteral("round"), t.value(QStringLiteral("round"))},
                                                              {QStringLiteral("alive"), aliveCount(t)},
                                                              {QStringLiteral("status"), QStringLiteral("live")}});
        return reply;
    }
    // Matches go their own way because their data is in the games table and they have no phase;
    // the other kinds carry what the board needs inside the task.
    const QString kind = task->value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("match")) {
        reply.insert(QStringLiteral("match"), matchJson(data, *task));
        return reply;
    }
    const QJsonObject inner = task->value(kind).toObject();
    // The round is the task's own here, whereas a board without a task gets the round of the
    // tournament.
    reply.insert(QStringLiteral("phase"), QJsonObject{{QStringLiteral("round"), inner.value(QStringLiteral("round"))},
                                                      {QStringLiteral("alive"), aliveCount(t)},
                                                      {QStringLiteral("status"), QStringLiteral("live")}});
    // The member is named after the kind, "heat" or "shootout", which tells the board what to
    // play.
    reply.insert(kind, inner);
    return reply;
}

// Keeps the order of `ids`, which for a heat is the throwing order. Names are written into the
// task when it is made, so a later change to the player does not show there.
QJsonArray playersOf(const LeagueData &data, const QList<int> &ids) {
    QJsonArray out;
    for (int id : ids) out.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), playerName(data, id)}});
    return out;
}

// Order and duplicates are lost here, which suits the checks of results, where membership is what
// counts.
QSet<int> idsOf(const QJsonArray &players) {
    QSet<int> ids;
    for (const QJsonValue &p : players) ids.insert(p.toObject().value(QStringLiteral("id")).toInt());
    return ids;
}

// Whether every id is a member of `scores` with a whole number in [min, max].
bool coversAll(const QSet<int> &ids, const QJsonObject &scores, int min, int max) {
    // With equal sizes and each id found below, there is no room for a player who does not belong:
    // for ids 1 and 3, the keys "1", "3" and "9" fail here, "1" and "9" fail in the loop.
    if (scores.size() != ids.size()) return false;
    for (int id : ids) {
        const QJsonValue v = scores.value(QString::number(id));
        // The test for a whole number is needed because toInt() turns 12.5 into 0, which would
        // pass wherever `min` is 0.
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) || v.toInt() < min || v.toInt() > max) return false;
    }
    return true;
}

} // namespace

namespace league {

int addTournament(LeagueData &data, const QString &name, const QString &format, const QString &status,
                  const QString &clubName) {
    // Starts in round 1 with no queues; tasks are added afterwards with the id returned here.
    // Format and status are stored as given.
    QJsonObject t{{QStringLiteral("name"), name},
                  {QStringLiteral("format"), format},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("round"), 1},
                  {QStringLiteral("boards"), QJsonObject()}};
    if (!clubName.isEmpty()) t.insert(QStringLiteral("clubName"), clubName);
    return data.insert(kTournaments, t);
}

// Takes an id that addTournament returned: indexing a Qt map with an unknown key makes a blank
// entry instead of failing. The task goes to the end, so it waits until those before it are closed
// or removed.
void addBoardTask(LeagueData &data, int tournamentId, int board, const QJsonObject &task) {
    QJsonObject &t = data.table(kTournaments)[tournamentId];
    QJsonArray queue = queueOf(t, board);
    queue.append(task);
    setQueue(t, board, queue);
}

// The id comes from a counter of its own and not from the tournament, because the heat routes get
// just this id and findTask searches the tournaments for it.
int addHeatTask(LeagueData &data, int tournamentId, int board, int round, const QList<int> &playerIds, int startScore) {
    const int id = data.nextId(QStringLiteral("heat"));
    addBoardTask(data, tournamentId, board,
                 {{QStringLiteral("kind"), QStringLiteral("heat")},
                  {QStringLiteral("heat"), QJsonObject{{QStringLiteral("id"), id},
                                                       {QStringLiteral("round"), round},
                                                       {QStringLiteral("board"), board},
                                                       {QStringLiteral("startScore"), startScore},
                                                       {QStringLiteral("doubleOut"), true},
                                                       {QStringLiteral("players"), playersOf(data, playerIds)}}}});
    return id;
}

// Phases are counted apart from heats, so the same number may turn up in both; findTask keeps them
// apart by kind. `attempt` is stored because a result has to name the same attempt to be accepted.
int addShootoutTask(LeagueData &data, int tournamentId, int board, int round, int attempt, int need,
                    const QList<int> &playerIds) {
    const int phaseId = data.nextId(QStringLiteral("phase"));
    addBoardTask(data, tournamentId, board,
                 {{QStringLiteral("kind"), QStringLiteral("shootout")},
                  {QStringLiteral("shootout"), QJsonObject{{QStringLiteral("phaseId"), phaseId},
                                                           {QStringLiteral("round"), round},
                                                           {QStringLiteral("attempt"), attempt},
                                                           {QStringLiteral("need"), need},
                                                           {QStringLiteral("players"), playersOf(data, playerIds)}}}});
    return phaseId;
}

// Makes the game first, since the task refers to it by id. The game gets the tournament and board
// as well, so it can be traced back without searching the queues.
int addMatchTask(LeagueData &data, int tournamentId, int board, const QString &phase, const QString &label, int homeId,
                 int awayId, int legsToWin, const QString &writer) {
    const int gameId = data.addLooseGame(QStringLiteral("single"), {homeId}, {awayId}, legsToWin);
    Game &g = data.games[gameId];
    g.tournamentId = tournamentId;
    g.board = board;
    QJsonObject task{{QStringLiteral("kind"), QStringLiteral("match")},
                     {QStringLiteral("gameId"), gameId},
                     {QStringLiteral("label"), label},
                     {QStringLiteral("phase"), phase}};
    if (!writer.isEmpty()) task.insert(QStringLiteral("writer"), writer);
    addBoardTask(data, tournamentId, board, task);
    return gameId;
}

} // namespace league

// The handlers capture nothing from here and work on the data of the call. Routes that change
// something ask for Access::Writer. Checks come before changes, so a refused request leaves the
// data as it was.
void registerTournamentArea(FakeLeague &league) {
    using Access = FakeLeague::Access;

    league.route("GET", QStringLiteral("/board/tournaments"), [](Call &call) {
        QJsonArray list;
        for (const QJsonObject &t : call.data.table(kTournaments)) {
            // Planned tournaments stay in the list next to live ones, though their boards may have
            // no task yet.
            if (t.value(QStringLiteral("status")).toString() == QLatin1String("finished")) continue;
            QJsonObject item{{QStringLiteral("id"), t.value(QStringLiteral("id"))},
                             {QStringLiteral("name"), t.value(QStringLiteral("name"))},
                             {QStringLiteral("status"), t.value(QStringLiteral("status"))},
                             {QStringLiteral("format"), t.value(QStringLiteral("format"))}};
            if (t.contains(QStringLiteral("clubName"))) item.insert(QStringLiteral("clubName"), t.value(QStringLiteral("clubName")));
            list.append(item);
        }
        return FakeLeague::ok(list);
    });

    league.route("GET", QStringLiteral("/tournaments/{id}/board/{board}"), [](Call &call) {
        // An unknown tournament is a 404, but an unknown board is not: its queue is empty, and
        // boardReply answers with no task.
        const auto it = call.data.table(kTournaments).constFind(call.arg(0));
        if (it == call.data.table(kTournaments).cend()) return FakeLeague::notFound(QStringLiteral("Turnier"));
        return FakeLeague::ok(boardReply(call.data, *it, call.arg(1)));
    });

    league.route("PUT", QStringLiteral("/tournament-heats/{id}/visits"), [](Call &call) {
        const auto found = findTask(call.data, "heat", "id", call.arg(0));
        if (!found) return FakeLeague::notFound(QStringLiteral("Kratzer-Lauf"));
        const QJsonValue visits = call.body().value(QStringLiteral("visits"));
        if (!visits.isArray()) return FakeLeague::refuse(422, QStringLiteral("Aufnahmen fehlen"));
        // The whole list is checked before anything is stored, so one bad visit leaves the earlier
        // list untouched. A missing or fractional number of darts reads as -1 and is refused.
        for (const QJsonValue &v : visits.toArray()) {
            const QJsonObject o = v.toObject();
            const int score = o.value(QStringLiteral("score")).toInt(-1), darts = o.value(QStringLiteral("darts")).toInt(-1);
            if (!league::possibleTotal(score) || darts < 1 || darts > 3)
                return FakeLeague::refuse(422, QStringLiteral("Ungültige Aufnahme"));
        }
        // findTask gave a copy, so the task is looked up again by comparing it whole; the heat id
        // inside makes it distinct.
        QJsonObject &t = call.data.table(kTournaments)[found->first];
        QJsonObject boards = t.value(QStringLiteral("boards")).toObject();
        for (auto it = boards.begin(); it != boards.end(); ++it) {
            QJsonArray queue = it.value().toArray();
            for (qsizetype i = 0; i < queue.size(); ++i) {
                QJsonObject task = queue[i].toObject();
                if (task != found->second) continue;
                // Replaces the earlier list, so the board sends the visits of the heat so far and
                // repeating a request does no harm. They lie beside the "heat" object, not in it.
                task.insert(QStringLiteral("visits"), visits);
                queue[i] = task;
                setQueue(t, it.key().toInt(), queue);
            }
        }
        return Reply::empty(204);
    }, Access::Writer);

    league.route("POST", QStringLiteral("/tournament-heats/{id}/finish"), [](Call &call) {
        const auto found = findTask(call.data, "heat", "id", call.arg(0));
        // A heat leaves the queue when it is finished, so a second finish, or an id that never
        // was, ends here and changes nothing.
        if (!found) return FakeLeague::refuse(409, QStringLiteral("Dieser Lauf ist bereits gewertet."));
        QSet<int> ids = idsOf(found->second.value(QStringLiteral("heat")).toObject().value(QStringLiteral("players")).toArray());
        const std::optional<int> winner = call.integer(QStringLiteral("winner"));
        // remove() both tests that the winner took part and leaves the losers in `ids`. For
        // players 1, 2 and 3 with winner 2, "rests" must have exactly "1" and "3"; a rest for the
        // winner is refused too.
        if (!winner || !ids.remove(*winner)) return FakeLeague::refuse(422, QStringLiteral("Sieger gehört nicht zu diesem Lauf"));
        if (!coversAll(ids, call.body().value(QStringLiteral("rests")).toObject(), 0, 1001))
            return FakeLeague::refuse(422, QStringLiteral("Ergebnis unvollständig"));
        const int heatId = call.arg(0);
        dropTask(call.data, [heatId](const QJsonObject &task) {
            return task.value(QStringLiteral("heat")).toObject().value(QStringLiteral("id")).toInt(-1) == heatId;
        });
        // Sent after the task is gone, so a client that asks again on this message gets the new
        // state.
        call.league.push(QStringLiteral("tournament"), found->first, {{QStringLiteral("type"), QStringLiteral("tournament")}});
        return FakeLeague::ok(QJsonObject{{QStringLiteral("ok"), true}});
    }, Access::Writer);

    league.route("POST", QStringLiteral("/tournament-phases/{id}/shootout/board"), [](Call &call) {
        const auto found = findTask(call.data, "shootout", "phaseId", call.arg(0));
        if (!found) return FakeLeague::refuse(409, QStringLiteral("Für diese Phase ist kein Shootout offen."));
        const QJsonObject shootout = found->second.value(QStringLiteral("shootout")).toObject();
        // A missing attempt is an empty optional, which equals no number, and is refused like an
        // outdated one.
        if (call.integer(QStringLiteral("attempt")) != shootout.value(QStringLiteral("attempt")).toInt())
            return FakeLeague::refuse(409, QStringLiteral("Dieser Durchgang ist nicht mehr offen."));
        // Everyone needs a score here, as there is no winner to leave out. Nine darts at 60 at
        // most make the limit of 540.
        if (!coversAll(idsOf(shootout.value(QStringLiteral("players")).toArray()), call.body().value(QStringLiteral("scores")).toObject(), 0, 540))
            return FakeLeague::refuse(422, QStringLiteral("Ergebnis unvollständig"));
        const int phaseId = call.arg(0);
        dropTask(call.data, [phaseId](const QJsonObject &task) {
            return task.value(QStringLiteral("shootout")).toObject().value(QStringLiteral("phaseId")).toInt(-1) == phaseId;
        });
        return FakeLeague::ok(QJsonObject{{QStringLiteral("ok"), true}});
    }, Access::Writer);
}

// The order of the calls is the order of board 1's queue: the heat shows first, and the others
// wait behind it. Needs six home players, since h[5] is used.
DemoEvening seedDemoEvening(league::LeagueData &data, const DemoLeague &ids) {
    DemoEvening e;
    const QList<int> &h = ids.homePlayers;
    e.cup = league::addTournament(data, QStringLiteral("Nordstadt Winter-Cup"), QStringLiteral("kratzer"),
                                  QStringLiteral("live"), QStringLiteral("DC Nordstadt"));
    e.heat1 = league::addHeatTask(data, e.cup, 1, 1, {h[0], h[1], h[2]});
    e.shootoutPhase = league::addShootoutTask(data, e.cup, 1, 1, 1, 1, {h[1], h[2]});
    e.matchGame = league::addMatchTask(data, e.cup, 1, QStringLiteral("Halbfinale"), QStringLiteral("HF 1"), h[0], h[3], 2,
                                       QStringLiteral("Sven Albers"));
    e.heat2 = league::addHeatTask(data, e.cup, 2, 1, {h[3], h[4], h[5]});
    // Has no tasks and is not live, so its boards get the tournament's id, name and status and
    // nothing else.
    e.planned = league::addTournament(data, QStringLiteral("Frühjahrs-Open"), QStringLiteral("groups_ko"),
                                      QStringLiteral("planned"));
    // The guests belong to the club but to no team. seedDemoTraining takes them by position, so it
    // has to run after this.
    e.guests = {league::addGuest(data, ids.nordstadt, QStringLiteral("Olaf Gast")),
                league::addGuest(data, ids.nordstadt, QStringLiteral("Pia Probe"))};
    return e;
}
