/*
 * Shows the server's training games as tiles, polled by a timer, and leads from a tile or a new
 * game through the bull-off to the scorer. load() keeps the fetched games in m_games and
 * showGames() makes the tiles, whose index points into m_games and not at the row. New and resumed
 * games meet in startAndPlay(), which starts a pending game on the server and pushes the scorer.
 * once() holds m_busy around these two flows so that they cannot overlap, and m_playing stops
 * loads while the scorer is in front. The coroutines hold a QPointer to the screen, because it can
 * be destroyed while they wait.
 */
#include "training_area_screen_state.h"

#include "ui/key_hold.h"

#include "core/clock.h"
#include "core/tasks.h"
#include "rules/json_values.h"
#include "screens/tournament_board/tournament_info.h"
#include "server/api.h"
#include "session/session.h"
#include "ui/shown_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

// An ApiException goes on as it is, so the loader sees the server call's own error. Other standard
// exceptions, also those from reading the list in the loop, become a data error with a text fit
// for the screen.
QCoro::Task<QList<QJsonObject>> fetchGames(QPointer<Api> api) {
    requireApi(api);
    QList<QJsonObject> out;
    try {
        const JsonObjectList list = co_await api->list(QStringLiteral("/training/games"));
        for (const QJsonObject &g : list) out.append(g);
    } catch (const ApiException &) {
        throw;
    } catch (const std::exception &) {
        throw ApiDataError(QStringLiteral("Spiele nicht geladen"));
    }
    co_return out;
}

// Paths are made outside the coroutines: braced lists of literals trip the compiler inside one.
QString gamePath(int id, const QString &tail = {}) {
    QStringList segments{QStringLiteral("games"), QString::number(id)};
    if (!tail.isEmpty()) segments.append(tail);
    return Api::pathOf(segments);
}

// trainingPath(12) is made of "training", "games" and "12" and names the game itself, as cancel()
// needs it; with the tail "players" it names the game's player list.
QString trainingPath(int id, const QString &tail = {}) {
    QStringList segments{QStringLiteral("training"), QStringLiteral("games"), QString::number(id)};
    if (!tail.isEmpty()) segments.append(tail);
    return Api::pathOf(segments);
}

// GET /games/<id> with "players" from GET /training/games/<id>/players.
QCoro::Task<QJsonObject> fetchLaunch(QPointer<Api> api, QString gameUrl, QString playersUrl) {
    requireApi(api);
    QJsonObject payload = co_await api->obj(gameUrl);
    // Asked again because the Api may have gone during the first request, which leaves the
    // QPointer null.
    requireApi(api);
    const JsonObjectList players = co_await api->list(playersUrl);
    // Puts the players where startAndPlay() looks for them, so a resumed game can take the same
    // way as a new one.
    payload.insert(QStringLiteral("players"), players.items());
    co_return payload;
}

// The strings are taken by value, as the coroutine still needs them after its caller's expression
// has ended.
QCoro::Task<QJsonValue> postStart(QPointer<Api> api, QString path, QString starter) {
    requireApi(api);
    QJsonObject body;
    body.insert(QLatin1String("starter"), starter);
    co_return co_await api->post(path, QJsonValue(body));
}

QCoro::Task<QJsonValue> deleteGame(QPointer<Api> api, QString path) {
    requireApi(api);
    co_return co_await api->del(path);
}

// A missing or unknown status counts as not finished, so such a game stands among the running
// ones, as a pending one does.
bool isFinished(const QJsonObject &g) { return g.value(QLatin1String("status")).toString() == QLatin1String("finished"); }

QString legsOf(const QJsonObject &g) {
    return jsonShown(g.value(QLatin1String("home")).toObject().value(QLatin1String("legs"))) + QStringLiteral(" : ") +
           jsonShown(g.value(QLatin1String("away")).toObject().value(QLatin1String("legs")));
}

// These keys go into copies of the games; m_games keeps the server's objects without them, so
// sameGames() compares like with like.
const QString indexKey = QStringLiteral("_index");
const QString headingKey = QStringLiteral("_heading");

// The games as tiles show them: the running ones, then the finished ones;
// each with its index in the list, and the first of a section with its heading.
QList<QJsonObject> tileItems(const QList<QJsonObject> &games) {
    QList<bool> finished;
    finished.reserve(games.size());
    for (const QJsonObject &g : games) finished.append(isFinished(g));
    QList<QJsonObject> items;
    items.reserve(games.size());
    // With the games finished, live, pending, the first pass gives indexes 1 and 2, the second
    // gives 0. Index 1 carries "Läuft" and index 0 "Heute gespielt"; a section without games
    // leaves no heading.
    for (const bool section : {false, true}) {
        bool first = true;
        for (qsizetype i = 0; i < games.size(); ++i) {
            if (finished[i] != section) continue;
            QJsonObject item = games[i];
            item.insert(indexKey, int(i));
            if (first) item.insert(headingKey, section ? QStringLiteral("Heute gespielt") : QStringLiteral("Läuft"));
            first = false;
            items.append(std::move(item));
        }
    }
    return items;
}

// The order counts too: tiles hold indexes into the list, so the same games in another order need
// new tiles.
bool sameGames(const QList<QJsonObject> &a, const QList<QJsonObject> &b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!RowList::sameItem(a[i], b[i])) return false;
    return true;
}

QVariantMap tileOf(const QJsonObject &g, std::optional<int> board) {
    const bool finished = isFinished(g);
    const std::optional<int> gameBoard = jsonInt(g.value(QLatin1String("board")));
    const bool live = g.value(QLatin1String("status")).toString() == QLatin1String("live");
    return {{QStringLiteral("index"), g.value(indexKey).toInt()},
            {QStringLiteral("badge"), gameBoard ? QString::number(*gameBoard) : QStringLiteral("–")},
            {QStringLiteral("live"), live},
            {QStringLiteral("finished"), finished},
            {QStringLiteral("title"), TrainingAreaScreenState::names(g, QStringLiteral("home")) + QStringLiteral(" – ") +
                                          TrainingAreaScreenState::names(g, QStringLiteral("away"))},
            {QStringLiteral("subtitle"), TrainingAreaScreenState::subtitle(g)},
            {QStringLiteral("result"), finished || live ? legsOf(g) : QString()},
            {QStringLiteral("highlighted"), gameBoard && gameBoard == board},
            {QStringLiteral("heading"), g.value(headingKey).toString()}};
}

} // namespace

TrainingAreaScreenState::TrainingAreaScreenState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_timer(new ClockTimer(this)), m_tiles(new RowList(this)) {
    m_timer->setInterval(pollMs);
    connect(m_timer, &ClockTimer::timeout, this, &TrainingAreaScreenState::load);
    // Failures arrive here, successes in the callback given to load(). m_games is not touched, so
    // the tiles of the last good load remain.
    connect(m_loader, &LoaderState::changed, this, [this] {
        if (!m_loader->failed() || !shown()) return;
        setError(m_loader->errorText());
    });
    // The tiles on this device's board are highlighted.
    connect(this, &ScreenState::changed, this, [this] {
        const Session *s = session();
        // The signal also comes for other session changes; the tiles are made again when the board
        // differs from the one they were made with.
        if ((s ? s->board() : std::nullopt) != m_board) showGames(true);
    });
}

// The timer first fires after a full interval, so the first load is asked for directly.
void TrainingAreaScreenState::started() {
    m_timer->start(pollMs);
    load();
}

void TrainingAreaScreenState::load() {
    // The timer keeps running during a game, and its ticks end here.
    if (m_playing) return;
    const Session *s = session();
    m_loader->load(fetchGames(QPointer<Api>(s ? s->api() : nullptr)), [this](QList<QJsonObject> games) {
        if (!shown()) return;
        // Most polls bring the games as shown: then the tiles stay as they are.
        const bool same = m_games && sameGames(*m_games, games);
        // The comparison must come before this move and showGames() after it, since both read
        // m_games. On the first load there is nothing to compare with, so even an empty list goes
        // to showGames().
        m_games = std::move(games);
        if (!same) showGames(false);
        // Stands outside the test above, because a good poll must clear an old error even when the
        // games are unchanged.
        setError(std::nullopt);
    });
}

// Makes the tiles from m_games. A poll leaves fresh false and lets the row list compare the games;
// a new board needs true, because the highlight depends on the board, which is not part of the
// compared items.
void TrainingAreaScreenState::showGames(bool fresh) {
    const Session *s = session();
    // Noted before the early return, so the board's change handler compares with the current board
    // even while no games are loaded.
    m_board = s ? s->board() : std::nullopt;
    if (!m_games) return;
    const auto make = [board = m_board](const QJsonObject &g, qsizetype) { return tileOf(g, board); };
    if (!fresh) {
        // A poll that brings the same games costs a comparison per game.
        m_tiles->setRowsFrom(tileItems(*m_games), make);
        return;
    }
    QVariantList rows;
    for (const QJsonObject &item : tileItems(*m_games)) rows.append(make(item, 0));
    m_tiles->setRows(std::move(rows));
}

void TrainingAreaScreenState::setBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    emit busyChanged();
}

// Polls that fail again with the same text do not signal again.
void TrainingAreaScreenState::setError(std::optional<QString> error) {
    if (error == m_error) return;
    m_error = std::move(error);
    emit errorChanged();
}

QString TrainingAreaScreenState::title() const {
    const Session *s = session();
    const std::optional<int> board = s ? s->board() : std::nullopt;
    return board ? QStringLiteral("Training · Board %1").arg(*board) : QStringLiteral("Training");
}

// Names ["Anna", "Ben"] give "Anna / Ben"; a missing side or list gives an empty text.
QString TrainingAreaScreenState::names(const QJsonObject &game, const QString &side) {
    QStringList names;
    for (const QJsonValue &n : game.value(side).toObject().value(QLatin1String("names")).toArray()) names.append(shownText(jsonShown(n)));
    return names.join(QStringLiteral(" / "));
}

// A type other than "double" reads as a single. A pending double from 501 starts with "Doppel ·
// 501" and ends with "nicht gestartet".
QString TrainingAreaScreenState::subtitle(const QJsonObject &game) {
    QStringList parts{game.value(QLatin1String("type")).toString() == QLatin1String("double") ? QStringLiteral("Doppel")
                                                                                                : QStringLiteral("Einzel"),
                      shownText(jsonShown(game.value(QLatin1String("startScore")))),
                      QStringLiteral("Best of ") + bestOfShown(game.value(QLatin1String("legsToWin")))};
    if (game.value(QLatin1String("status")).toString() == QLatin1String("pending")) parts.append(QStringLiteral("nicht gestartet"));
    return parts.join(QStringLiteral(" · "));
}

QVariant TrainingAreaScreenState::idleBoard() const {
    const Session *s = session();
    return waitingBoard(QStringLiteral("Training"), s ? s->board() : std::nullopt).toVariant();
}

// A game's "id" goes into paths only as a whole number.
std::optional<int> TrainingAreaScreenState::idOf(const QJsonObject &game) {
    const std::optional<int> id = jsonInt(game.value(QLatin1String("id")));
    // The message is given here, so callers just stop on an empty result. A missing id, 0 and -4
    // all end this way.
    if (!id || *id <= 0) ui().toast(QStringLiteral("Spiel ohne gültige Nummer"), true);
    return id && *id > 0 ? id : std::nullopt;
}

// Takes a function and not a finished task, because a QCoro task begins to run when it is made: it
// would be under way before m_busy is tested. The function is a parameter by value, so its
// captures live in this frame until the action is done.
QCoro::Task<> TrainingAreaScreenState::once(std::function<QCoro::Task<>()> action) {
    if (m_busy) co_return;
    const QPointer<TrainingAreaScreenState> self(this);
    setBusy(true);
    try {
        co_await action();
    } catch (...) {
        // Without this an exception would leave the screen busy, and later calls would be turned
        // away at the top.
        if (self) setBusy(false);
        throw;
    }
    if (!self) co_return;
    setBusy(false);
}

void TrainingAreaScreenState::newGame() {
    detach(once([this] { return createAndPlay(); }));
}

void TrainingAreaScreenState::open(int index) {
    if (!m_games || index < 0 || index >= m_games->size() || isFinished((*m_games)[index])) return;
    // Copied, because a poll can replace m_games while the flow is waiting.
    const QJsonObject game = (*m_games)[index];
    detach(once([this, game] { return resume(game); }));
}

void TrainingAreaScreenState::remove(int index) {
    if (!m_games || index < 0 || index >= m_games->size() || isFinished((*m_games)[index])) return;
    // cancel() takes its game by value, so a poll behind the dialog cannot change which game is
    // deleted.
    detach(cancel((*m_games)[index]));
}

QCoro::Task<> TrainingAreaScreenState::createAndPlay() {
    const QPointer<TrainingAreaScreenState> self(this);
    const QString result = co_await ui().push(QStringLiteral("NewTrainingGameScreen.qml"), {});
    if (!self) co_return;
    // The form closes with the server's reply as JSON text, or with nothing.
    const QJsonObject launch = QJsonDocument::fromJson(result.toUtf8()).object();
    if (!launch.isEmpty() && shown()) co_await startAndPlay(launch);
    // Loads whether or not a game was played, so the list is current without waiting for the next
    // poll.
    if (self) load();
}

QCoro::Task<> TrainingAreaScreenState::startAndPlay(QJsonObject launch) {
    const QPointer<TrainingAreaScreenState> self(this);
    const QJsonObject game = launch.value(QLatin1String("game")).toObject();
    const std::optional<int> id = idOf(game);
    if (!id) co_return;
    QMap<int, QJsonObject> players;
    // Keyed by id for the lookups below; entries without a whole number as id are left out.
    for (const QJsonValue &p : launch.value(QLatin1String("players")).toArray())
        if (const std::optional<int> pid = jsonInt(p.toObject().value(QLatin1String("id")))) players.insert(*pid, p.toObject());

    // The first visit may be typed as soon as the bull-off is answered: its
    // keys wait until the scorer is there and holds them itself.
    KeyHold held;
    // A game that is already live skips the bull-off and the start request and goes straight to
    // the scorer.
    if (game.value(QLatin1String("status")).toString() == QLatin1String("pending")) {
        auto side = [&](const char *key) {
            QStringList names;
            // A player missing from the list keeps a place: ids [4, 9] with 9 unknown give "Anna /
            // –" if 4 is Anna.
            for (int pid : intList(game.value(QLatin1String(key))))
                names.append(players.contains(pid) ? shownText(playerName(players[pid])) : QStringLiteral("–"));
            return names.join(QStringLiteral(" / "));
        };
        QStringList sides;
        sides.append(side("homePlayerIds"));
        sides.append(side("awayPlayerIds"));
        const std::optional<int> winner = co_await ui().askBullWinner(sides);
        // Nothing has been posted yet, so a bull-off left without an answer leaves the game
        // pending, and its tile can be opened again.
        if (!winner || !self || !shown()) co_return;
        held = KeyHold(view(), this);
        // The winner is an index into sides, where home was appended first: 0 is home, 1 is away.
        const QString starter = *winner == 0 ? QStringLiteral("home") : QStringLiteral("away");
        Session *s = session();
        const QPointer<Api> api(s ? s->api() : nullptr);
        const QString path = gamePath(*id, QStringLiteral("start"));
        // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
        const auto job = [api, path, starter] { return postStart(api, path, starter); };
        const auto reply = co_await run(job);
        // Without a usable reply the scorer is not opened; the caller's load() then shows how the
        // game stands.
        if (!self || !reply || jsonNone(*reply) || !shown()) co_return;
    }

    QVariantMap playerMap;
    // A QVariantMap has text keys, so player 7 is found under "7".
    for (auto it = players.cbegin(); it != players.cend(); ++it) playerMap.insert(QString::number(it.key()), it.value().toVariantMap());
    QVariantMap properties;
    properties.insert(QLatin1String("gameId"), *id);
    properties.insert(QLatin1String("fixtureId"), 0);
    properties.insert(QLatin1String("players"), playerMap);
    properties.insert(QLatin1String("homeTeamName"), game.value(QLatin1String("type")).toString() == QLatin1String("double")
                                                         ? QStringLiteral("Training · Doppel")
                                                         : QStringLiteral("Training"));
    properties.insert(QLatin1String("awayTeamName"), QString());
    properties.insert(QLatin1String("tournamentId"), QVariant());
    properties.insert(QLatin1String("training"), true);
    // Set before the push, so that a timer tick from here on does not load behind the scorer.
    m_playing = true;
    // The push begins here and is awaited two lines below. Awaiting it in one expression would
    // keep the keys held until the scorer closes, instead of releasing them once it has been
    // pushed.
    auto played = ui().push(QStringLiteral("ScorerScreen.qml"), properties);
    held.release();
    co_await std::move(played);
    // Must be false again before the caller's load(), which otherwise returns at once.
    if (self) m_playing = false;
}

// The tile's game supplies just the id. State and players are fetched anew, since the game may
// have moved on since the last poll.
QCoro::Task<> TrainingAreaScreenState::resume(QJsonObject game) {
    const QPointer<TrainingAreaScreenState> self(this);
    const std::optional<int> id = idOf(game);
    if (id) {
        Session *s = session();
        const QPointer<Api> api(s ? s->api() : nullptr);
        const QString gameUrl = gamePath(*id), playersUrl = trainingPath(*id, QStringLiteral("players"));
        // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
        const auto job = [api, gameUrl, playersUrl] { return fetchLaunch(api, gameUrl, playersUrl); };
        const auto launch = co_await run(job);
        if (!self) co_return;
        if (launch && shown()) co_await startAndPlay(*launch);
    }
    // Also reached after a bad id or a failed fetch, so a tile that could not be opened is
    // refreshed.
    if (self) load();
}

QCoro::Task<> TrainingAreaScreenState::cancel(QJsonObject game) {
    const QPointer<TrainingAreaScreenState> self(this);
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), QStringLiteral("Spiel abbrechen?"));
    properties.insert(QStringLiteral("text"), names(game, QStringLiteral("home")) + QStringLiteral(" – ") + names(game, QStringLiteral("away")));
    properties.insert(QStringLiteral("cancelText"), QStringLiteral("Nein"));
    properties.insert(QStringLiteral("confirmText"), QStringLiteral("Abbrechen"));
    const std::optional<QVariant> answer = co_await ui().dialog(QStringLiteral("ConfirmDialog.qml"), properties);
    // Closing the dialog without an answer counts as no, and so does an answer that reads as
    // false.
    if (!self || !answer || !answer->toBool() || !shown()) co_return;
    const std::optional<int> id = idOf(game);
    if (id) {
        Session *s = session();
        const QPointer<Api> api(s ? s->api() : nullptr);
        const QString path = trainingPath(*id);
        // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
        const auto job = [api, path] { return deleteGame(api, path); };
        // The result is not looked at: the load below shows whether the game is gone.
        co_await run(job);
        if (!self) co_return;
    }
    load();
}
