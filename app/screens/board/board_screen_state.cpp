/*
 * Keeps the board area's fixtures, chosen fixture and next game in step with the server and
 * derives from them what the view shows. load() awaits fetch() and stores its result in one
 * callback; page() and the game texts read that stored state. The chosen fixture's id lives in the
 * Session, so choose() writes it there and the next fetch() reads it back. startGame() and
 * openScorer() raise m_starting and m_scoring, and load() sends nothing while either is set.
 */
#include "board_screen_state.h"

#include "board.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "session/session.h"
#include "ui/login_again.h"
#include "ui/shown_text.h"

#include <QPointer>
#include <functional>

namespace {

// GET /my/fixtures narrowed to the venue; the chosen fixture is dropped from
// the Session when it is no longer among them, else its detail is fetched.
struct Fetched {
    QList<QJsonObject> fixtures;
    std::optional<QJsonObject> detail;
};

QCoro::Task<Fetched> fetch(QPointer<Api> api, QPointer<Session> session, std::optional<QString> venue) {
    // Thrown inside the coroutine, so the failure reaches whoever awaits the task, not the caller
    // of fetch().
    if (!api || !session) throw ApiException(0, notLoggedInMessage());
    const JsonObjectList list = co_await api->list(QStringLiteral("/my/fixtures"));
    QList<QJsonObject> all;
    for (const QJsonObject &f : list) all.append(f);
    Fetched out;
    out.fixtures = fixturesForVenue(all, venue);
    // The Session can go away while the request runs; without it there is no choice to check and
    // the list goes back alone.
    if (!session) co_return out;
    std::optional<int> chosen = session->fixtureId();
    if (chosen) {
        const bool kept = std::any_of(out.fixtures.cbegin(), out.fixtures.cend(), [&](const QJsonObject &f) {
            return jsonInt(f.value(QLatin1String("id"))) == chosen;
        });
        // With 7 chosen and only 3 and 5 in the list, the choice is cleared and no detail is
        // requested.
        if (!kept) {
            session->setFixtureId(std::nullopt);
            chosen.reset();
        }
    }
    // Checked again, as the Api may have gone during the first request.
    if (chosen && api) out.detail = co_await api->obj(QStringLiteral("/fixtures/") + QString::number(*chosen));
    co_return out;
}

// POST /games/<id>/start as a job for run(). Not a coroutine itself: GCC 12
// destroys the parameters of a coroutine called from such a job twice.
std::function<QCoro::Task<QJsonValue>()> startJob(QPointer<Api> api, int gameId, QString starter) {
    // Captures copies, because the job runs after startJob() has returned.
    return [api, gameId, starter]() -> QCoro::Task<QJsonValue> {
        requireApi(api);
        QJsonObject body;
        body.insert(QLatin1String("starter"), starter);
        return api->post(QStringLiteral("/games/%1/start").arg(gameId), QJsonValue(body));
    };
}

QString textOf(const QJsonObject &o, const char *key) { return shownText(jsonText(o.value(QLatin1String(key)))); }

} // namespace

// Members are initialised in the order the header declares them: m_loader must stay ahead of
// m_cycle, which takes it as an argument.
BoardScreenState::BoardScreenState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_cycle(new PollCycle(m_loader, pollMs, [this] { load(); }, this)),
      m_list(new RowList(this)) {
    connect(m_cycle, &PollCycle::restarted, this, &BoardScreenState::cycleRestarted);
    // page() asks for the error before the fixture, so the kept data is hidden behind the message,
    // not lost.
    m_cycle->onError([this](QString text) {
        // The previous fixtures, fixture and game stay; the message shows until a load succeeds.
        m_error = std::move(text);
        m_loading = false;
        emit changed();
    });
}

void BoardScreenState::started() {
    load();
    m_cycle->restart();
}

void BoardScreenState::setLoading() {
    m_loading = true;
    emit changed();
}

// None without a session too; fixturesForVenue() gets the result as its filter.
std::optional<QString> BoardScreenState::venue() const {
    const Session *s = session();
    if (!s) return std::nullopt;
    try {
        return s->activeVenue();
    } catch (const ApiDataError &) {
        return std::nullopt; // a user record of the wrong shape: no venue filter
    }
}

void BoardScreenState::load() {
    Session *s = session();
    const std::optional<int> board = s ? s->board() : std::nullopt;
    if (!board || m_starting || m_scoring) {
        // choose() and refresh() raise the spinner before it is known whether a request will go
        // out. It is taken down here, or page() would stay at "loading".
        if (m_loading && shown()) {
            m_loading = false;
            emit changed();
        }
        return;
    }
    m_loader->load(fetch(QPointer<Api>(s->api()), QPointer<Session>(s), venue()), [this, board](Fetched f) {
        // A result for a screen no longer shown is dropped whole.
        if (!shown()) return;
        m_fixtures = std::move(f.fixtures);
        m_list->setRowsFrom(m_fixtures, [](const QJsonObject &fixture, qsizetype) { return fixture.toVariantMap(); });
        m_fixture = std::move(f.detail);
        // The captured board is the one the load began with, and the check above has made sure it
        // has a value. Fixture and game are both replaced before changed(), so the view does not
        // pair a new fixture with the old game.
        m_game = m_fixture ? nextGameForBoard(m_fixture->value(QLatin1String("games")).toArray(), *board) : std::nullopt;
        m_error.reset();
        m_loading = false;
        emit changed();
    });
}

// Tied to m_error, so the way to the login goes when a load succeeds and clears the message.
bool BoardScreenState::loginRefused() const { return m_error && m_loader->loginRefused(); }

void BoardScreenState::loginAgain() {
    // The pointer is passed as a parameter, not captured: parameters live in the coroutine's
    // frame, captures would die with the temporary lambda at the first wait.
    detach([](QPointer<BoardScreenState> self) -> QCoro::Task<> {
        if (!self) co_return;
        const bool in = co_await LoginAgain::open(&self->ui());
        if (self && in) self->refresh();
    }(QPointer<BoardScreenState>(this)));
}

// An index outside the list, such as -1, leaves the id empty and so clears the choice.
void BoardScreenState::choose(int index) {
    Session *s = session();
    if (!s) return;
    std::optional<int> id;
    if (index >= 0 && index < m_fixtures.size()) {
        id = jsonInt(m_fixtures[index].value(QLatin1String("id")));
        if (!id) return; // the server always sends a number
    }
    // Written before the reload, because fetch() takes the choice from the Session.
    s->setFixtureId(id);
    // Dropped at once, so fixtureChosen() and the game texts do not speak of the old fixture while
    // the new detail is on its way.
    m_fixture.reset();
    m_game.reset();
    setLoading();
    m_cycle->restartAndLoad();
}

void BoardScreenState::refresh() {
    setLoading();
    m_cycle->restartAndLoad();
}

void BoardScreenState::pickStarter(int index) {
    if (index == 0 || index == 1) detach(startGame(index == 0 ? QStringLiteral("home") : QStringLiteral("away")));
}

void BoardScreenState::continueGame() {
    // The flags keep a second tap from opening another scorer on top of the first.
    if (m_starting || m_scoring || !m_fixture || !m_game) return;
    detach(openScorer(*m_fixture, *m_game));
}

void BoardScreenState::openSettings() { detach(settingsThenLoad()); }

QCoro::Task<> BoardScreenState::settingsThenLoad() {
    const QPointer<BoardScreenState> self(this);
    const QString file = QStringLiteral("SettingsScreen.qml");
    const QVariantMap none;
    co_await ui().push(file, none);
    // No spinner here: the present page stays until the result is in. load() reads the board anew,
    // so one changed in the settings counts.
    if (self) self->load();
}

// Sends the start request and, on a usable reply, hands the same game to openScorer().
QCoro::Task<> BoardScreenState::startGame(QString starter) {
    if (m_starting || m_scoring || !m_fixture || !m_game || !gameLineupComplete()) co_return;
    // The game as it is now: a poll that lands during the request must not
    // put another game under the scorer.
    const QJsonObject fixture = *m_fixture;
    const QJsonObject game = *m_game;
    const std::optional<int> id = jsonInt(game.value(QLatin1String("id")));
    Session *s = session();
    // These checks come before m_starting is raised, so leaving here has no flag to take back.
    if (!id || !s || !s->api()) co_return;
    const QPointer<BoardScreenState> self(this);
    const QPointer<Api> api(s->api());
    // The first visit may be typed as soon as the bull-off is taken: its
    // keys wait until the scorer is there and holds them itself.
    KeyHold held(view(), this);
    m_starting = true;
    emit changed();

    auto job = startJob(api, *id, starter);
    const auto reply = co_await run(std::move(job));
    if (!self) co_return;
    // When the scorer opens, openScorer() raises m_scoring before its first wait, so polling finds
    // no gap between the two flags.
    m_starting = false;
    if (shown()) emit changed();
    // A missing reply or JSON null opens nothing; the game page is simply ready again.
    if (reply && !jsonNone(*reply) && shown()) co_await openScorer(fixture, game, std::move(held));
}

// Takes the objects by value, since load() may replace m_fixture and m_game while the coroutine
// still needs them.
QCoro::Task<> BoardScreenState::openScorer(QJsonObject fixture, QJsonObject game, KeyHold held) {
    const std::optional<int> gameId = jsonInt(game.value(QLatin1String("id")));
    const std::optional<int> fixtureId = jsonInt(fixture.value(QLatin1String("id")));
    if (!gameId || !fixtureId) co_return;
    const QPointer<BoardScreenState> self(this);
    m_scoring = true;

    QVariantMap players;
    const QHash<int, QJsonObject> roster = rosterPlayers(fixture);
    // A QVariantMap has string keys, so player 12 is filed under "12".
    for (auto it = roster.cbegin(); it != roster.cend(); ++it) players.insert(QString::number(it.key()), it.value().toVariantMap());
    // Filled one by one: string literals in a braced list trip the compiler inside a coroutine.
    QVariantMap properties;
    properties.insert(QLatin1String("gameId"), *gameId);
    properties.insert(QLatin1String("fixtureId"), *fixtureId);
    properties.insert(QLatin1String("players"), players);
    properties.insert(QLatin1String("homeTeamName"), textOf(fixture, "homeTeamName"));
    properties.insert(QLatin1String("awayTeamName"), textOf(fixture, "awayTeamName"));
    properties.insert(QLatin1String("tournamentId"), QVariant());
    properties.insert(QLatin1String("training"), false);
    const QString file = QStringLiteral("ScorerScreen.qml");
    auto scored = ui().push(file, properties);
    // Belongs between the push and its await: earlier the scorer would not be there to take the
    // keys, later they would wait until it closes.
    held.release();
    co_await std::move(scored);
    if (!self) co_return;
    // Must be cleared before the reload below, as load() returns early while it is set.
    m_scoring = false;
    if (!shown()) co_return;
    setLoading();
    m_cycle->restartAndLoad();
}

// --- what the view shows ---

QString BoardScreenState::title() const {
    const Session *s = session();
    return boardAreaTitle(s ? s->board() : std::nullopt, venue());
}

bool BoardScreenState::hasBoard() const {
    const Session *s = session();
    return s && s->board();
}

QString BoardScreenState::page() const {
    if (!hasBoard()) return QStringLiteral("noBoard");
    // Ahead of the error, so a retry shows the spinner although the old message is still stored.
    if (m_loading) return QStringLiteral("loading");
    if (m_error) return QStringLiteral("error");
    if (!m_fixture) return m_fixtures.isEmpty() ? QStringLiteral("noFixtures") : QStringLiteral("fixtures");
    if (!m_game) return QStringLiteral("waiting");
    return QStringLiteral("game");
}

QString BoardScreenState::matchTitle() const {
    if (!m_fixture) return {};
    return textOf(*m_fixture, "homeTeamName") + QStringLiteral(" – ") + textOf(*m_fixture, "awayTeamName");
}

QString BoardScreenState::gameLineText() const { return m_game ? gameLine(*m_game) : QString(); }

// Needs the fixture as well as the game: the roster that gives the names comes from the fixture.
QString BoardScreenState::homeNames() const {
    return m_game && m_fixture ? sideNames(*m_game, QStringLiteral("home"), rosterPlayers(*m_fixture)) : QString();
}

QString BoardScreenState::awayNames() const {
    return m_game && m_fixture ? sideNames(*m_game, QStringLiteral("away"), rosterPlayers(*m_fixture)) : QString();
}

bool BoardScreenState::gameLive() const {
    return m_game && m_game->value(QLatin1String("status")).toString() == QLatin1String("live");
}

bool BoardScreenState::gameLineupComplete() const { return m_game && lineupComplete(*m_game); }

bool BoardScreenState::desktop() {
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX) || defined(Q_OS_MACOS)
    return true;
#else
    return false;
#endif
}

QVariant BoardScreenState::waitingBoard() const {
    const Session *s = session();
    BoardState b;
    b.title = QStringLiteral("Liga");
    b.board = s ? s->board() : std::nullopt;
    b.message = QStringLiteral("Warte auf das nächste Spiel …");
    b.dots = true;
    return b.toVariant();
}

QVariant BoardScreenState::idleBoard() const {
    const Session *s = session();
    return boardAreaIdle(s ? s->board() : std::nullopt, m_fixture, m_game).toVariant();
}
