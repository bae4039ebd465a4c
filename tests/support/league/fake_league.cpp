/*
 * Answers the HTTP calls of a league API from records in memory. A request under "/api/" is first
 * recorded, then checked against the fault rules, and then either spoiled or passed to the newest
 * matching route together with its caller and the records. Records, routes, tokens, faults and
 * recorded calls belong to FakeLeague and not to the server, so stop() and start() can replace the
 * server without losing them. Changes to a game end in gameChanged(), which settles the records
 * before anything is pushed.
 */
#include "fake_league.h"

#include <QJsonArray>

#include "league_areas.h"
#include "league_x01.h"

#include <QJsonDocument>
#include <cmath>

using league::User;

namespace {

// Each of these is registered on its own in install(); a request with another method does not
// reach dispatch(), so it is neither recorded nor met by a fault.
const QList<QByteArray> kMethods{"GET", "POST", "PUT", "PATCH", "DELETE"};

// "/games/{id}/visits" matches "/games/12/visits" and captures 12, but not "/games/x/visits". Nine
// digits at most keep each capture within int, so toInt() in handle() cannot overflow.
QRegularExpression routePattern(const QString &pattern) {
    QString re = QRegularExpression::escape(pattern);
    // escape() turns "{id}" into "\{id\}"
    re.replace(QRegularExpression(QStringLiteral(R"(\\\{[A-Za-z0-9_]+\\\})")), QStringLiteral("(\\d{1,9})"));
    return QRegularExpression(QRegularExpression::anchoredPattern(re));
}

// "/api/games/3" becomes "/games/3"; the slash stays because route and fault patterns begin with
// it.
QString apiPath(const FakeServer::Request &request) { return request.path().mid(4); } // without "/api"

} // namespace

// The range is checked before the cast, as converting a double that does not fit into int is
// undefined. 3 gives 3, while 2.5 and the string "3" give none.
std::optional<int> FakeLeague::Call::integer(const QString &key) const {
    const QJsonValue v = body().value(key);
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 1e9) return std::nullopt;
    return int(d);
}

// Routes go into m_routes and need no server, so they are complete before the first request can
// arrive.
FakeLeague::FakeLeague(quint16 port, QObject *parent) : QObject(parent), m_port(port) {
    registerAreas(*this);
    start();
}

FakeLeague::~FakeLeague() = default;

// Does nothing while a server is running. The port is read back after binding, so a start with
// port 0 settles on a real port that later starts reuse.
void FakeLeague::start() {
    if (m_server) return;
    m_server = std::make_unique<FakeServer>(m_port);
    m_port = m_server->port();
    install();
}

// m_port is kept, so baseUrl() still names the same address while nothing listens.
void FakeLeague::stop() { m_server.reset(); }

void FakeLeague::restart() {
    stop();
    start();
}

// The handlers live in the server object, so each new FakeServer needs them again.
void FakeLeague::install() {
    for (const QByteArray &method : kMethods)
        m_server->onPrefix(method, QStringLiteral("/api/"), [this](const Request &r) { return dispatch(r); });
}

void FakeLeague::route(const QByteArray &method, const QString &pattern, Handler handler, Access access) {
    m_routes.append({method, routePattern(pattern), access, {}, std::move(handler)});
}

// Access::Member makes handle() refuse a caller without a login before it reads the role.
void FakeLeague::route(const QByteArray &method, const QString &pattern, const QStringList &roles, Handler handler) {
    m_routes.append({method, routePattern(pattern), Access::Member, roles, std::move(handler)});
}

// The counter makes each token unique: two logins of user 7 may give "t7-1" and "t7-2", both
// valid. forgetTokens() does not reset it, so a forgotten token is not handed out again.
QString FakeLeague::tokenFor(int userId) {
    const QString token = QStringLiteral("t%1-%2").arg(userId).arg(++m_tokenCount);
    m_tokens.insert(token, userId);
    return token;
}

std::optional<int> FakeLeague::userOfToken(const QString &token) const {
    const auto it = m_tokens.constFind(token);
    if (it == m_tokens.cend()) return std::nullopt;
    return *it;
}

void FakeLeague::addFault(const FaultRule &rule) { m_faults.append(rule); }

// A rule without limit counts as one: rules with counts 2 and -1 give 3.
int FakeLeague::faultsLeft() const {
    int n = 0;
    for (const FaultRule &r : m_faults) n += r.count < 0 ? 1 : r.count;
    return n;
}

FakeLeague::Reply FakeLeague::dispatch(const Request &request) {
    // Recorded before the fault rules run, so callCount() includes requests that were then
    // spoiled.
    m_calls.append(request);
    const QString path = apiPath(request);
    const FaultRule *fault = nullptr;
    for (FaultRule &rule : m_faults) {
        if (rule.count == 0) continue;
        if (!rule.method.isEmpty() && rule.method != request.method) continue;
        if (!rule.path.isEmpty() && !QRegularExpression(QRegularExpression::anchoredPattern(rule.path)).match(path).hasMatch()) continue;
        // A negative count is left alone, which keeps the rule in force until clearFaults().
        if (rule.count > 0) --rule.count;
        fault = &rule;
        break;
    }
    if (!fault) return handle(request);

    // A copy, because removeIf() below may move or destroy the element that the pointer refers to.
    const FaultRule rule = *fault;
    m_faults.removeIf([](const FaultRule &r) { return r.count == 0; });
    // The request is carried out at once and only its answer waits. A gate goes before stallMs,
    // and "applied" plays no part in either case.
    if (rule.fault == Fault::Stall && !rule.gate.isEmpty()) return handle(request).heldBy(rule.gate);
    if (rule.fault == Fault::Stall && rule.stallMs > 0) return handle(request).delayHead(rule.stallMs);
    // The change stays in the records although the client sees a failure; the real answer is
    // dropped.
    if (rule.applied) (void)handle(request);
    switch (rule.fault) {
    case Fault::Drop:
        // Part of an answer, then a reset: the client cannot take it for a
        // closed idle connection and send the request once more.
        return Reply::failing(Reply::Fault::ResetMidBody);
    case Fault::Stall:
        return Reply::failing(Reply::Fault::NoHead);
    case Fault::ServerError:
        return Reply::raw(500, "<!DOCTYPE html><html><head><title>500 Internal Server Error</title></head>"
                               "<body><h1>Internal Server Error</h1></body></html>",
                          "text/html");
    case Fault::Refuse:
        return Reply::error(rule.status, rule.message);
    case Fault::WrongShape:
        return Reply::json(QJsonArray{QJsonObject{{"id", 1}}});
    case Fault::Portal:
        return Reply::raw(200, "<!DOCTYPE html><html><head><title>Anmeldung</title></head>"
                               "<body><h1>Bitte am WLAN anmelden</h1></body></html>",
                          "text/html");
    }
    return handle(request);
}

FakeLeague::Reply FakeLeague::handle(const Request &request) {
    const QString path = apiPath(request);
    // Walks backwards so that a later route replaces an earlier one. The first match decides: if
    // it refuses the caller, older routes are not tried.
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it) {
        if (it->method != request.method) continue;
        const QRegularExpressionMatch m = it->pattern.match(path);
        if (!m.hasMatch()) continue;

        const User *user = nullptr;
        const QByteArray auth = request.header("Authorization");
        if (auth.startsWith("Bearer ")) {
            if (const auto id = userOfToken(QString::fromUtf8(auth.mid(7)))) user = m_data.user(*id);
        }
        // Must come before the role checks, which dereference user.
        if (it->access != Access::Public && !user) return refuse(401, QStringLiteral("Nicht angemeldet"));
        if (it->access == Access::Writer && user->role == QLatin1String("demo"))
            return refuse(403, QStringLiteral("Mit dem Demo-Zugang ist das nicht erlaubt."));
        if (!it->roles.isEmpty() && !it->roles.contains(user->role)) return forbidden();

        Call call{request, {}, user, m_data, *this};
        // Capture 0 is the whole path, so numbering starts at 1: "/games/12/visits/3/correct"
        // gives the args 12 and 3.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) call.args.append(m.captured(i).toInt());
        return it->handler(call);
    }
    return notFound(QStringLiteral("Pfad"));
}

QJsonObject FakeLeague::payload(int gameId) const {
    const auto it = m_data.games.constFind(gameId);
    return it == m_data.games.cend() ? QJsonObject() : league::gamePayload(m_data, *it);
}

QByteArray FakeLeague::payloadText(int gameId) const {
    const auto it = m_data.games.constFind(gameId);
    return it == m_data.games.cend() ? QByteArray("{}") : league::gamePayloadText(m_data, *it);
}

void FakeLeague::gameChanged(int gameId) {
    // Runs before the payload is built, so the push shows the game as settled.
    m_data.settle(gameId);
    const league::Game *g = m_data.game(gameId);
    if (!g) return;
    // {"type": "game", "game": payload} with "fixtureId", then also
    // "tournamentId", written as QJsonDocument writes it (members by key),
    // around the payload's text.
    const QByteArray game = payloadText(gameId);
    // The head grows between the two pushes. With fixture 4 and tournament 9, the fixture channel
    // gets fixtureId 4 alone and the tournament channel gets both ids.
    QByteArray head = "{";
    if (g->fixtureId) {
        head += "\"fixtureId\":" + QByteArray::number(*g->fixtureId) + ',';
        pushText(QStringLiteral("fixture"), *g->fixtureId, head + "\"game\":" + game + ",\"type\":\"game\"}");
    }
    if (g->tournamentId)
        pushText(QStringLiteral("tournament"), *g->tournamentId,
                 head + "\"game\":" + game + ",\"tournamentId\":" + QByteArray::number(*g->tournamentId) + ",\"type\":\"game\"}");
    emit gameUpdated(gameId);
}

void FakeLeague::push(const QString &kind, int id, const QJsonObject &message) {
    pushText(kind, id, QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void FakeLeague::pushText(const QString &kind, int id, const QByteArray &text) {
    // While stopped, messages are dropped but changes to the records still take effect.
    if (!m_server) return;
    m_server->push(QString::fromUtf8(text), kind, QString::number(id));
}

// None means the visit was stored; a text means it was refused and nothing changed.
std::optional<QString> FakeLeague::enterVisitElsewhere(int gameId, int score, std::optional<int> darts) {
    league::Game *g = m_data.game(gameId);
    if (!g) return QStringLiteral("Spiel nicht gefunden");
    const league::Judgement j = league::judgeVisit(*g, score, darts, std::nullopt);
    if (j.refusal) return j.refusal->message;
    g->visits.append(*j.visit);
    gameChanged(gameId);
    return std::nullopt;
}

void FakeLeague::enterResultByHand(int gameId, int homeLegs, int awayLegs) {
    league::Game *g = m_data.game(gameId);
    if (!g) return;
    g->manual = true;
    g->manualHomeLegs = homeLegs;
    g->manualAwayLegs = awayLegs;
    // The result entered by hand stands in place of the visits, so none are kept beside it.
    g->visits.clear();
    gameChanged(gameId);
}

void FakeLeague::dropSockets() {
    if (m_server) m_server->dropSockets();
}

// The pattern must cover the whole path below "/api": "/games/\d+/visits" does not count
// "/games/3/visits/1/correct".
int FakeLeague::callCount(const QByteArray &method, const QString &pathPattern) const {
    const QRegularExpression re(QRegularExpression::anchoredPattern(pathPattern));
    int n = 0;
    for (const Request &r : m_calls)
        if (r.method == method && re.match(apiPath(r)).hasMatch()) ++n;
    return n;
}
