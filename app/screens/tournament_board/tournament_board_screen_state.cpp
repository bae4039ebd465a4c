#include "tournament_board_screen_state.h"

#include "tournament_board.h"
#include "tournament_info.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "server/api.h"
#include "session/session.h"

#include <QJsonArray>

namespace {

QCoro::Task<QJsonValue> postStart(QPointer<Api> api, QString path, QString starter) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet."));
    QJsonObject body;
    body.insert(QLatin1String("starter"), starter);
    co_return co_await api->post(path, QJsonValue(body));
}

QString startPath(int gameId) { return Api::pathOf({QStringLiteral("games"), QString::number(gameId), QStringLiteral("start")}); }

QString joinedNames(const QStringList &names) { return names.join(QStringLiteral("  ·  ")); }

const QString kRelease = QStringLiteral("Sobald die Turnierleitung freigibt, erscheint die Partie für dieses Board hier automatisch.");

} // namespace

TournamentBoardScreenState::TournamentBoardScreenState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_cycle(new PollCycle(m_loader, pollMs, [this] { load(); }, this)) {
    connect(m_cycle, &PollCycle::restarted, this, &TournamentBoardScreenState::cycleRestarted);
    m_cycle->onError([this](QString text) {
        if (!shown() || m_playing) return;
        m_error = std::move(text);
        emit changed();
    });
}

void TournamentBoardScreenState::setTournamentId(int id) {
    if (id == m_id) return;
    m_id = id;
    emit changed();
}

void TournamentBoardScreenState::setTournamentName(const QString &name) {
    if (name == m_name) return;
    m_name = name;
    emit changed();
}

void TournamentBoardScreenState::started() { m_cycle->restartAndLoad(); }

bool TournamentBoardScreenState::polling() const { return m_cycle->active(); }

QCoro::Task<TournamentBoardScreenState::Info> TournamentBoardScreenState::fetch(QPointer<Api> api, QString path) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet."));
    Info info;
    info.json = co_await api->obj(path);
    // A task the board cannot play is shown as the load's error, in German.
    try {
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
    if (!board || m_playing) return;
    const QString path = Api::pathOf({QStringLiteral("tournaments"), QString::number(m_id), QStringLiteral("board"),
                                      QString::number(*board)});
    m_loader->load(fetch(QPointer<Api>(s->api()), path), [this](Info info) {
        // A load that was under way when a game screen opened shows nothing.
        if (!shown() || m_playing) return;
        m_data = std::move(info.json);
        m_heat = std::move(info.heat);
        m_shootout = std::move(info.shootout);
        m_error.reset();
        emit changed();
    });
}

void TournamentBoardScreenState::refresh() { m_cycle->restartAndLoad(); }

std::optional<QJsonObject> TournamentBoardScreenState::member(const char *key) const {
    if (!m_data) return std::nullopt;
    const QJsonValue v = m_data->value(QLatin1String(key));
    if (!v.isObject()) return std::nullopt;
    return v.toObject();
}

// --- what the screen shows ---

QString TournamentBoardScreenState::name() const {
    if (const auto t = member("tournament")) {
        const QJsonValue n = t->value(QLatin1String("name"));
        if (!jsonNone(n)) return jsonText(n);
    }
    return m_name;
}

QString TournamentBoardScreenState::title() const {
    const Session *s = session();
    const std::optional<int> board = s ? s->board() : std::nullopt;
    return board ? name() + QStringLiteral(" · Board %1").arg(*board) : name();
}

QString TournamentBoardScreenState::page() const {
    if (m_error) return QStringLiteral("error");
    if (!m_data) return QStringLiteral("loading");
    if (member("match")) return QStringLiteral("match");
    const auto t = member("tournament");
    if (t && t->value(QLatin1String("status")).toString() == QLatin1String("finished")) return QStringLiteral("finished");
    if (member("matchPhase")) return QStringLiteral("matchPhase");
    const auto phase = member("phase");
    if (!phase || phase->value(QLatin1String("status")).toString() == QLatin1String("finished")) return QStringLiteral("waiting");
    if (!m_heat && m_shootout) return QStringLiteral("shootout");
    if (!m_heat) return QStringLiteral("waiting");
    return QStringLiteral("heat");
}

QString TournamentBoardScreenState::waitTitle() const {
    const QString p = page();
    if (p == QLatin1String("matchPhase")) return QStringLiteral("Warte auf die nächste Partie …");
    if (p != QLatin1String("waiting")) return {};
    const auto phase = member("phase");
    if (!phase) return QStringLiteral("Warte auf die Freigabe …");
    const QString status = phase->value(QLatin1String("status")).toString();
    if (status == QLatin1String("finished")) return QStringLiteral("Kratzer beendet – warte auf die nächste Runde …");
    return status == QLatin1String("live") ? QStringLiteral("Warte auf die nächste Gruppe …") : QStringLiteral("Warte auf die Freigabe …");
}

QString TournamentBoardScreenState::waitText() const {
    const QString p = page();
    if (p == QLatin1String("matchPhase"))
        return jsonText(member("matchPhase")->value(QLatin1String("name"))) +
               QStringLiteral("\nSobald diesem Board eine Partie zugeteilt wird, erscheint sie hier automatisch.");
    if (p != QLatin1String("waiting")) return {};
    const auto phase = member("phase");
    if (!phase || phase->value(QLatin1String("status")).toString() == QLatin1String("finished")) return kRelease;
    const QString group = QStringLiteral("Sobald die Turnierleitung diesem Board eine Gruppe zulost, erscheint sie hier automatisch.");
    const std::optional<QString> round = roundLine(*phase);
    return round ? *round + QLatin1Char('\n') + group : group;
}

QString TournamentBoardScreenState::matchHeader() const {
    const auto m = member("match");
    return m ? matchHeaderLine(*m) : QString();
}

QString TournamentBoardScreenState::matchMode() const {
    const auto m = member("match");
    return m ? matchModeLine(*m) : QString();
}

QString TournamentBoardScreenState::homeName() const {
    const auto m = member("match");
    return m ? matchSide(*m, QStringLiteral("home")) : QString();
}

QString TournamentBoardScreenState::awayName() const {
    const auto m = member("match");
    return m ? matchSide(*m, QStringLiteral("away")) : QString();
}

QString TournamentBoardScreenState::writer() const {
    const auto m = member("match");
    if (!m) return {};
    const QJsonValue w = m->value(QLatin1String("writer"));
    return jsonNone(w) ? QString() : QStringLiteral("Schreiber: ") + jsonText(w);
}

bool TournamentBoardScreenState::matchLive() const {
    const auto m = member("match");
    return m && m->value(QLatin1String("gameStatus")).toString() == QLatin1String("live");
}

QString TournamentBoardScreenState::taskHeader() const {
    const QString p = page();
    if (p == QLatin1String("heat")) return heatHeaderLine(*m_heat);
    if (p == QLatin1String("shootout")) return shootoutHeaderLine(*m_shootout);
    return {};
}

QString TournamentBoardScreenState::shootoutTitle() const {
    return page() == QLatin1String("shootout") ? shootoutInfoLine(*m_shootout, false) : QString();
}

QStringList TournamentBoardScreenState::players() const {
    QStringList names;
    const QString p = page();
    if (p == QLatin1String("heat"))
        for (const KratzerPlayer &pl : m_heat->players) names.append(pl.name);
    if (p == QLatin1String("shootout"))
        for (const ShootoutPlayer &pl : m_shootout->players) names.append(pl.name);
    return names;
}

BoardState TournamentBoardScreenState::displayBoard() const {
    const Session *s = session();
    const std::optional<int> board = s ? s->board() : std::nullopt;
    const QString p = page();
    BoardState b = waitingBoard(name(), board);
    auto task = [&](QString info, QString message) {
        BoardState t;
        t.title = name();
        t.board = board;
        t.info = std::move(info);
        t.message = std::move(message);
        t.dots = true;
        return t;
    };
    if (p == QLatin1String("match")) {
        b = task(jsonText(member("match")->value(QLatin1String("label"))),
                 matchLive() ? QStringLiteral("Spiel läuft") : QStringLiteral("Nächstes Spiel"));
        b.matchup = QStringList{homeName(), awayName()};
    } else if (p == QLatin1String("matchPhase")) {
        b = task(jsonText(member("matchPhase")->value(QLatin1String("name"))), QStringLiteral("Warte auf das nächste Spiel …"));
    } else if (p == QLatin1String("shootout")) {
        b = task(shootoutInfoLine(*m_shootout, false), joinedNames(players()));
    } else if (p == QLatin1String("heat")) {
        b = task(QStringLiteral("Kratzer · Runde %1").arg(m_heat->round), joinedNames(players()));
    } else if (p == QLatin1String("waiting")) {
        const auto phase = member("phase");
        const bool group = phase && phase->value(QLatin1String("status")).toString() != QLatin1String("finished");
        if (const std::optional<QString> round = group ? roundLine(*phase) : std::nullopt)
            b = task(*round, QStringLiteral("Warte auf das nächste Spiel …"));
    }
    return b;
}

QVariant TournamentBoardScreenState::idleBoard() const { return displayBoard().toVariant(); }

// --- play ---

void TournamentBoardScreenState::pickStarter(int index) {
    const auto m = member("match");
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
    const QPointer<TournamentBoardScreenState> self(this);
    const QPointer<Api> api(s->api());
    m_starting = true;
    emit changed();
    const QString path = startPath(*gameId);
    // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
    const auto job = [api, path, starter] { return postStart(api, path, starter); };
    const auto reply = co_await run(job);
    if (!self || !self->shown()) co_return;
    m_starting = false;
    emit changed();
    // The match as it was when the bull-off was taken, whatever a poll brought meanwhile.
    if (reply && !jsonNone(*reply)) co_await openMatch(match);
}

QCoro::Task<> TournamentBoardScreenState::openMatch(QJsonObject match) {
    const std::optional<int> gameId = jsonInt(match.value(QLatin1String("gameId")));
    if (!gameId) co_return;
    QVariantMap players;
    for (const QJsonValue &p : match.value(QLatin1String("players")).toArray()) {
        const QJsonObject o = p.toObject();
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
    co_await play(QStringLiteral("ScorerScreen.qml"), properties, nullptr);
}

void TournamentBoardScreenState::playHeat() {
    Session *s = session();
    if (page() != QLatin1String("heat") || m_playing || m_starting || !s) return;
    KratzerMode mode = kratzerModeFor(QPointer<Api>(s->api()), m_data->value(QLatin1String("heat")).toObject(), *m_data, m_name);
    // A heat left before its result went out goes on where it stopped; the
    // game is read before the mode moves.
    LocalGame game = LocalScorerScreen::resumedKratzerGame(mode.heat);
    detach(play(LocalScorerScreen::page(), LocalScorerScreen::pageProperties(std::move(game), std::move(mode)), nullptr));
}

void TournamentBoardScreenState::playShootout() {
    Session *s = session();
    if (page() != QLatin1String("shootout") || m_playing || m_starting || !s) return;
    QVariantMap properties;
    properties.insert(QStringLiteral("task"), QVariant::fromValue(*m_shootout));
    properties.insert(QStringLiteral("tournamentName"), name());
    properties.insert(QStringLiteral("resultCall"), QVariant::fromValue(shootoutSendCall(QPointer<Api>(s->api()), m_shootout->phaseId)));
    detach(play(QStringLiteral("ShootoutScreen.qml"), properties, nullptr));
}

QCoro::Task<> TournamentBoardScreenState::play(QString file, QVariantMap properties, QObject *pageState) {
    const QPointer<TournamentBoardScreenState> self(this);
    const QPointer<QObject> owned(pageState);
    m_playing = true;
    m_cycle->stop(); // the bar runs on: the screen is not looked at meanwhile
    const QString result = co_await ui().push(file, properties);
    // A page that adopted its state owns it; one that never showed did not.
    if (owned && !owned->parent()) delete owned.data();
    if (!self) co_return;
    m_playing = false;
    afterPlay(result);
}

void TournamentBoardScreenState::afterPlay(const QString &result) {
    if (!shown()) return;
    if (result == QLatin1String("true")) ui().toast(QStringLiteral("Ergebnis gesendet"));
    m_data.reset();
    m_heat.reset();
    m_shootout.reset();
    m_error.reset();
    emit changed();
    m_cycle->restartAndLoad();
}
