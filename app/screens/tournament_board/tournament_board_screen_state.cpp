/*
 * Polls the task of this device's board and turns each answer into one Shown value for the view. A
 * load runs fetch, stores the parsed parts and calls update, which rebuilds the player rows and
 * Shown and signals only a difference. dataPage picks the page, and the play methods test that
 * page or the match before play pushes a game screen. While that screen is up, m_playing keeps out
 * loads, late answers and poll errors; afterPlay then clears the data and restarts the cycle.
 */
#include "tournament_board_screen_state.h"

#include "tournament_board.h"
#include "tournament_info.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "server/api.h"
#include "session/session.h"
#include "ui/shown_text.h"

#include <QJsonArray>

namespace {

QCoro::Task<QJsonValue> postStart(QPointer<Api> api, QString path, QString starter) {
    requireApi(api);
    QJsonObject body;
    body.insert(QLatin1String("starter"), starter);
    co_return co_await api->post(path, QJsonValue(body));
}

QString startPath(int gameId) { return Api::pathOf({QStringLiteral("games"), QString::number(gameId), QStringLiteral("start")}); }

const QString kRelease = QStringLiteral("Sobald die Turnierleitung freigibt, erscheint die Partie für dieses Board hier automatisch.");

} // namespace

// The cycle is built on m_loader, which works because the class declares m_loader before m_cycle
// and members are initialised in that order, whatever the order written here.
TournamentBoardScreenState::TournamentBoardScreenState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_cycle(new PollCycle(m_loader, pollMs, [this] { load(); }, this)),
      m_players(new RowList(this)) {
    connect(m_cycle, &PollCycle::restarted, this, &TournamentBoardScreenState::cycleRestarted);
    // Only the error is set and the data stays, so a failed poll covers the last task with the
    // "error" page until a load works again. The rows are left alone because the data did not
    // change.
    m_cycle->onError([this](QString text) {
        if (!shown() || m_playing) return;
        m_error = std::move(text);
        update(false);
    });
    // The board number is part of the title and of the second screen's board.
    connect(this, &ScreenState::changed, this, [this] { update(false); });
    // Fills the first value without a signal, so page() reads "loading" from the start and not an
    // empty string.
    m_shown = shownNow();
}

// Stores the id without loading: the next load builds its path from it.
void TournamentBoardScreenState::setTournamentId(int id) {
    if (id == m_id) return;
    m_id = id;
    emit tournamentChanged();
}

void TournamentBoardScreenState::setTournamentName(const QString &name) {
    if (name == m_name) return;
    m_name = name;
    emit tournamentChanged();
    update(false);
}

void TournamentBoardScreenState::started() {
    update(false); // the Session is known now
    m_cycle->restartAndLoad();
}

bool TournamentBoardScreenState::polling() const { return m_cycle->active(); }

// Static and fed by value, so it touches nothing of the screen state while it waits for the server
// and may outlive it.
QCoro::Task<TournamentBoardScreenState::Info> TournamentBoardScreenState::fetch(QPointer<Api> api, QString path) {
    requireApi(api);
    Info info;
    info.json = co_await api->obj(path);
    // A task the board cannot play is shown as the load's error, in German.
    try {
        // A heat that is absent or null leaves the optional empty, which is how dataPage tells
        // that there is none. A heat that is there but cannot be read fails the whole load
        // instead.
        if (const QJsonValue h = info.json.value(QLatin1String("heat")); h.isObject()) info.heat = KratzerHeat::fromJson(h.toObject());
    } catch (const KratzerFormatError &e) {
        throw ApiDataError(e.message());
    }
    try {
        if (const QJsonValue s = info.json.value(QLatin1String("shootout")); s.isObject())
            info.shootout = ShootoutTask::fromJson(s.toObject());
    } catch (const ShootoutFormatError &e) {
        throw ApiDataError(e.message());
    }
    co_return info;
}

void TournamentBoardScreenState::load() {
    Session *s = session();
    const std::optional<int> board = s ? s->board() : std::nullopt;
    // Without a Session or a chosen board nothing is asked and the page stays as it was, "loading"
    // at first.
    if (!board || m_playing) return;
    const QString path = Api::pathOf({QStringLiteral("tournaments"), QString::number(m_id), QStringLiteral("board"),
                                      QString::number(*board)});
    m_loader->load(fetch(QPointer<Api>(s->api()), path), [this](Info info) {
        // A load that was under way when a game screen opened shows nothing.
        if (!shown() || m_playing) return;
        // The three are replaced together before update runs: dataPage judges by all of them, and
        // the rows are made from the optional that its answer points to. A heat left over from the
        // previous reply would put the wrong page up.
        m_data = std::move(info.json);
        m_heat = std::move(info.heat);
        m_shootout = std::move(info.shootout);
        m_error.reset();
        update(true);
    });
}

void TournamentBoardScreenState::update(bool players) {
    if (players) {
        // A poll that brings the same players costs a comparison per player.
        QVariantList rows;
        // Asked of the new data, because m_shown still holds the page of the previous load here.
        // On every page but "heat" and "shootout" the rows end up empty.
        const QString p = dataPage();
        const auto add = [&rows](const QString &name) { rows.append(QVariantMap{{QStringLiteral("name"), name}}); };
        if (p == QLatin1String("heat"))
            for (const KratzerPlayer &pl : m_heat->players) add(pl.name);
        if (p == QLatin1String("shootout"))
            for (const ShootoutPlayer &pl : m_shootout->players) add(pl.name);
        m_players->setRows(std::move(rows));
    }
    Shown now = shownNow();
    if (now == m_shown) return;
    // Stored before the signal, since the getters that a slot reads all go to m_shown.
    m_shown = std::move(now);
    emit shownChanged();
}

void TournamentBoardScreenState::refresh() { m_cycle->restartAndLoad(); }

// Gives the object under a key of the reply. Absent, null and any other type all count as none, so
// a "match" of null does not lead to the match page.
std::optional<QJsonObject> TournamentBoardScreenState::member(const char *key) const {
    if (!m_data) return std::nullopt;
    const QJsonValue v = m_data->value(QLatin1String(key));
    if (!v.isObject()) return std::nullopt;
    return v.toObject();
}

// --- what the screen shows ---

QString TournamentBoardScreenState::dataPage() const {
    if (!m_data) return QStringLiteral("loading");
    // The order decides when several members are present: a match wins even over a finished
    // tournament, and "matchPhase" wins over "phase". With a live phase and no match, a reply that
    // holds both a heat and a shoot-out shows the heat.
    if (member("match")) return QStringLiteral("match");
    const auto t = member("tournament");
    if (t && t->value(QLatin1String("status")).toString() == QLatin1String("finished")) return QStringLiteral("finished");
    if (member("matchPhase")) return QStringLiteral("matchPhase");
    const auto phase = member("phase");
    if (!phase || phase->value(QLatin1String("status")).toString() == QLatin1String("finished")) return QStringLiteral("waiting");
    if (!m_heat && m_shootout) return QStringLiteral("shootout");
    if (!m_heat) return QStringLiteral("waiting");
    // Reached only with a parsed heat, as "shootout" above is only with a parsed shoot-out.
    // Callers rely on this and dereference m_heat or m_shootout after testing the page alone.
    return QStringLiteral("heat");
}

// Works out everything the view reads from the Session, the name, the data and the error, and
// changes nothing itself. That lets update compare the result with the old one.
TournamentBoardScreenState::Shown TournamentBoardScreenState::shownNow() const {
    Shown v;
    const Session *s = session();
    const std::optional<int> board = s ? s->board() : std::nullopt;
    v.name = shownText(m_name);
    if (const auto t = member("tournament")) {
        const QJsonValue n = t->value(QLatin1String("name"));
        if (jsonHasText(n)) v.name = shownText(jsonText(n));
    }
    v.title = board ? v.name + QStringLiteral(" · Board %1").arg(*board) : v.name;
    v.error = m_error.value_or(QString());
    // An error wins over the data, so none of the branches on the page below runs and the second
    // screen keeps the plain waiting board.
    v.page = m_error ? QStringLiteral("error") : dataPage();
    const QString &p = v.page;
    const auto phase = member("phase");
    const std::optional<QString> round = phase ? roundLine(*phase) : std::nullopt;

    if (p == QLatin1String("matchPhase")) {
        v.waitTitle = QStringLiteral("Warte auf die nächste Partie …");
        v.waitText = shownText(jsonText(member("matchPhase")->value(QLatin1String("name")))) +
                     QStringLiteral("\nSobald diesem Board eine Partie zugeteilt wird, erscheint sie hier automatisch.");
    } else if (p == QLatin1String("waiting")) {
        const QString status = phase ? phase->value(QLatin1String("status")).toString() : QString();
        if (!phase) v.waitTitle = QStringLiteral("Warte auf die Freigabe …");
        else if (status == QLatin1String("finished")) v.waitTitle = QStringLiteral("Kratzer beendet – warte auf die nächste Runde …");
        else if (status == QLatin1String("live")) v.waitTitle = QStringLiteral("Warte auf die nächste Gruppe …");
        else v.waitTitle = QStringLiteral("Warte auf die Freigabe …");
        // The release text goes with no phase or a finished one, the group text with any other. A
        // live phase with "round" 3 and "alive" 5 gives "Runde 3 · noch 5 dabei" and the group
        // text on the next line; without a round the group text stands alone.
        if (!phase || status == QLatin1String("finished")) {
            v.waitText = kRelease;
        } else {
            const QString group = QStringLiteral("Sobald die Turnierleitung diesem Board eine Gruppe zulost, erscheint sie hier automatisch.");
            v.waitText = round ? *round + QLatin1Char('\n') + group : group;
        }
    }

    // Asked of the data and not of the page: the match fields stay filled while an error covers
    // the match, and pickStarter depends on matchLive being right.
    const auto m = member("match");
    if (m) {
        v.matchHeader = matchHeaderLine(*m);
        v.matchMode = matchModeLine(*m);
        v.homeName = matchSide(*m, QStringLiteral("home"));
        v.awayName = matchSide(*m, QStringLiteral("away"));
        const QJsonValue w = m->value(QLatin1String("writer"));
        if (jsonHasText(w)) v.writer = QStringLiteral("Schreiber: ") + shownText(jsonText(w));
        v.matchLive = m->value(QLatin1String("gameStatus")).toString() == QLatin1String("live");
    }
    if (p == QLatin1String("heat")) v.taskHeader = heatHeaderLine(*m_heat);
    if (p == QLatin1String("shootout")) {
        v.taskHeader = shootoutHeaderLine(*m_shootout);
        v.shootoutTitle = shootoutInfoLine(*m_shootout, false);
    }

    // The board for a second screen.
    v.board = waitingBoard(v.name, board);
    // Makes the board that replaces the waiting one. The title is the bare name, since the board
    // number has a field of its own.
    auto task = [&](QString info, QString message) {
        BoardState t;
        t.title = v.name;
        t.board = board;
        t.info = std::move(info);
        t.message = std::move(message);
        t.dots = true;
        return t;
    };
    auto names = [](const auto &players) {
        QStringList out;
        for (const auto &pl : players) out.append(shownText(pl.name));
        return out.join(QStringLiteral("  ·  "));
    };
    if (p == QLatin1String("match")) {
        v.board = task(shownText(jsonText(m->value(QLatin1String("label")))),
                       v.matchLive ? QStringLiteral("Spiel läuft") : QStringLiteral("Nächstes Spiel"));
        v.board.matchup = QStringList{v.homeName, v.awayName};
    } else if (p == QLatin1String("matchPhase")) {
        v.board = task(shownText(jsonText(member("matchPhase")->value(QLatin1String("name")))), QStringLiteral("Warte auf das nächste Spiel …"));
    } else if (p == QLatin1String("shootout")) {
        v.board = task(v.shootoutTitle, names(m_shootout->players));
    } else if (p == QLatin1String("heat")) {
        v.board = task(QStringLiteral("Kratzer · Runde %1").arg(m_heat->round), names(m_heat->players));
    } else if (p == QLatin1String("waiting")) {
        // Only a phase still going on with a round to name replaces the waiting board. With
        // "round" 0, roundLine gives none and the board set above stays.
        const bool group = phase && phase->value(QLatin1String("status")).toString() != QLatin1String("finished");
        if (group && round) v.board = task(*round, QStringLiteral("Warte auf das nächste Spiel …"));
    }
    return v;
}

// --- play ---

void TournamentBoardScreenState::pickStarter(int index) {
    const auto m = member("match");
    // m_starting swallows a second tap while the start is on its way, and a live match has to go
    // through continueMatch. The index is tested because the line below would take anything but 0
    // for the away side.
    if (!m || m_starting || m_playing || matchLive() || (index != 0 && index != 1)) return;
    detach(startMatch(*m, index == 0 ? QStringLiteral("home") : QStringLiteral("away")));
}

void TournamentBoardScreenState::continueMatch() {
    const auto m = member("match");
    if (!m || m_starting || m_playing) return;
    detach(openMatch(*m));
}

QCoro::Task<> TournamentBoardScreenState::startMatch(QJsonObject match, QString starter) {
    const std::optional<int> gameId = jsonInt(match.value(QLatin1String("gameId")));
    Session *s = session();
    if (!gameId || !s) co_return;
    // Taken before the first wait: the screen may be gone when the reply arrives, so self is
    // tested before any member is used again.
    const QPointer<TournamentBoardScreenState> self(this);
    const QPointer<Api> api(s->api());
    // The first visit may be typed as soon as the bull-off is taken: its
    // keys wait until the scorer is there and holds them itself.
    KeyHold held(view(), this);
    setStarting(true);
    const QString path = startPath(*gameId);
    // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
    const auto job = [api, path, starter] { return postStart(api, path, starter); };
    const auto reply = co_await run(job);
    if (!self || !self->shown()) co_return;
    // Ended before the match opens, because openMatch is awaited until the game screen closes and
    // m_starting would block the buttons all that time.
    setStarting(false);
    // The match as it was when the bull-off was taken, whatever a poll brought meanwhile.
    if (reply && !jsonNone(*reply)) co_await openMatch(match, std::move(held));
}

QCoro::Task<> TournamentBoardScreenState::openMatch(QJsonObject match, KeyHold held) {
    const std::optional<int> gameId = jsonInt(match.value(QLatin1String("gameId")));
    if (!gameId) co_return;
    QVariantMap players;
    for (const QJsonValue &p : match.value(QLatin1String("players")).toArray()) {
        const QJsonObject o = p.toObject();
        // Keyed by the id as text. A player without a readable id is left out, and of two with the
        // same id the later one stays.
        if (const std::optional<int> id = jsonInt(o.value(QLatin1String("id")))) players.insert(QString::number(*id), o.toVariantMap());
    }
    const QString label = jsonText(match.value(QLatin1String("label")));
    QVariantMap properties;
    properties.insert(QLatin1String("gameId"), *gameId);
    properties.insert(QLatin1String("fixtureId"), 0);
    properties.insert(QLatin1String("players"), players);
    properties.insert(QLatin1String("homeTeamName"), label);
    properties.insert(QLatin1String("awayTeamName"), label);
    properties.insert(QLatin1String("tournamentId"), m_id);
    properties.insert(QLatin1String("training"), false);
    co_await play(QStringLiteral("ScorerScreen.qml"), properties, nullptr, std::move(held));
}

void TournamentBoardScreenState::playHeat() {
    Session *s = session();
    if (page() != QLatin1String("heat") || m_playing || m_starting || !s) return;
    // The "heat" page implies m_data, and fetch has already parsed this same object, so neither is
    // tested again. The name on show steps in only when the reply holds none.
    KratzerMode mode = kratzerModeFor(QPointer<Api>(s->api()), m_data->value(QLatin1String("heat")).toObject(), *m_data, name());
    // A heat left before its result went out goes on where it stopped; the
    // game is read before the mode moves.
    LocalGame game = LocalScorerScreen::resumedKratzerGame(mode.heat);
    detach(play(LocalScorerScreen::page(), LocalScorerScreen::pageProperties(std::move(game), std::move(mode)), nullptr));
}

void TournamentBoardScreenState::playShootout() {
    Session *s = session();
    if (page() != QLatin1String("shootout") || m_playing || m_starting || !s) return;
    QVariantMap properties;
    // The variants hold copies, so the page keeps its task and its call when afterPlay resets
    // m_shootout.
    properties.insert(QStringLiteral("task"), QVariant::fromValue(*m_shootout));
    properties.insert(QStringLiteral("tournamentName"), name());
    properties.insert(QStringLiteral("resultCall"), QVariant::fromValue(shootoutSendCall(QPointer<Api>(s->api()), m_shootout->phaseId)));
    detach(play(QStringLiteral("ShootoutScreen.qml"), properties, nullptr));
}

QCoro::Task<> TournamentBoardScreenState::play(QString file, QVariantMap properties, QObject *pageState, KeyHold held) {
    const QPointer<TournamentBoardScreenState> self(this);
    const QPointer<QObject> owned(pageState);
    // Set before the push, so that an answer arriving while the page opens already finds it and is
    // dropped.
    m_playing = true;
    m_cycle->stop(); // the bar runs on: the screen is not looked at meanwhile
    // The push is started here and awaited later: it ends only when the page closes, and the held
    // keys have to be let go before that, with the new page there to take them.
    auto played = ui().push(file, properties);
    held.release();
    const QString result = co_await std::move(played);
    // A page that adopted its state owns it; one that never showed did not.
    if (owned && !owned->parent()) delete owned.data();
    if (!self) co_return;
    // Cleared before afterPlay, whose restart leads to load, and load returns at once while this
    // is set.
    m_playing = false;
    afterPlay(result);
}

void TournamentBoardScreenState::afterPlay(const QString &result) {
    if (!shown()) return;
    if (result == QLatin1String("true")) ui().toast(QStringLiteral("Ergebnis gesendet"));
    // The played task is dropped at once, so the page falls back to "loading" with no rows and
    // does not offer the same heat or match again before the fresh answer is in.
    m_data.reset();
    m_heat.reset();
    m_shootout.reset();
    m_error.reset();
    update(true);
    m_cycle->restartAndLoad();
}

void TournamentBoardScreenState::setStarting(bool starting) {
    if (starting == m_starting) return;
    m_starting = starting;
    emit startingChanged();
}
