#pragma once
// A league of its own on top of FakeServer, for tests and for the
// `league-server` program: the records (league_model.h), the server's own
// X01 rules (league_x01.h), login and roles, the routes of every area, live
// pushes, and fault switches.
//
// Using it in a test:
//   FakeLeague league;                          // listens on 127.0.0.1, a free port
//   const DemoLeague ids = seedDemoLeague(league.data()); // or build records with data().add*
//   Api api(league.baseUrl(), league.tokenFor(ids.homeCaptain));
//   league.data().game(id)->visits              // what the server holds
//   league.addFault({FakeLeague::Fault::Drop, 2, "POST", "/games/\\d+/visits"});
//   league.enterVisitElsewhere(gameId, 60);      // another device: the next visit gets 409
//   league.restart();                           // same port and data, sockets gone
//   league.data().games[id].listsAllVisits = false; // payloads as a server without the queue sends them
//
// Adding an area (fixtures, clubs, tournaments, …): a file of its own in this
// folder with one `void register<Name>Area(FakeLeague &)` that calls `route`
// for each endpoint, listed once in league_areas.cpp. Records go into
// `data()` (typed ones in league_model.h, others in `data().table(kind)`).
// Handlers get a `Call` (the request, the path's integers, the logged-in
// user) and answer with `ok`, `refuse` or any FakeServer::Reply; after a
// change of a game they call `gameChanged`, which pushes it live.
// Files here are picked up by the build on their own (league.cmake).

#include "league_model.h"
#include "support/fake_server.h"

#include <QObject>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <optional>

class FakeLeague : public QObject {
    Q_OBJECT
public:
    using Reply = FakeServer::Reply;
    using Request = FakeServer::Request;

    // Who may call a route. A role that may not gets 403 with a German {"error"}.
    enum class Access {
        Public, // no login needed (health, login)
        Member, // any logged-in user
        Writer, // any logged-in user but "demo"
    };

    struct Call {
        const Request &request;
        QList<int> args;               // the {…} parts of the route's pattern, in order
        const league::User *user;      // none on public routes without a token
        league::LeagueData &data;
        FakeLeague &league;

        int arg(int i) const { return args.value(i); }
        QJsonObject body() const { return request.json().toObject(); }
        // A whole number member of the body; none when absent, null or no whole number.
        std::optional<int> integer(const QString &key) const;
        bool is(const char *role) const { return user && user->role == QLatin1String(role); }
    };
    using Handler = std::function<Reply(Call &)>;

    explicit FakeLeague(quint16 port = 0, QObject *parent = nullptr);
    ~FakeLeague() override;

    league::LeagueData &data() { return m_data; }
    const league::LeagueData &data() const { return m_data; }
    // The HTTP server under the league; replaced by restart(). Routes set on it
    // directly go before the league's own and vanish with a restart.
    FakeServer &server() { return *m_server; }
    quint16 port() const { return m_port; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // A route below "/api": `pattern` is a path such as "/games/{id}/visits/{seq}/correct",
    // each {…} a whole number (a path with anything else there is not found).
    // A later route for the same path goes first.
    void route(const QByteArray &method, const QString &pattern, Handler handler, Access access = Access::Member);
    // Only these roles may call it.
    void route(const QByteArray &method, const QString &pattern, const QStringList &roles, Handler handler);

    // Replies.
    static Reply ok(const QJsonValue &value, int status = 200) { return Reply::json(value, status); }
    static Reply refuse(int status, const QString &message) { return Reply::error(status, message); }
    static Reply notFound(const QString &what) { return Reply::error(404, what + QStringLiteral(" nicht gefunden")); }
    static Reply forbidden() { return Reply::error(403, QStringLiteral("Dafür fehlt dir die Berechtigung.")); }

    // Logins. Every token handed out stays valid, across restarts too, until
    // forgetTokens(): then each is refused with 401, as after a logout everywhere.
    QString tokenFor(int userId);
    std::optional<int> userOfToken(const QString &token) const;
    void forgetTokens() { m_tokens.clear(); }

    // The game payload as GET /games/<id> gives it (an empty object for an unknown id).
    QJsonObject payload(int gameId) const;
    // The same as the reply's text.
    QByteArray payloadText(int gameId) const;
    // After a game changed: its status and its fixture's, then the live push.
    void gameChanged(int gameId);
    // Pushes a message to the live channels "/ws?<kind>=<id>".
    void push(const QString &kind, int id, const QJsonObject &message);

    // Another device at work: a visit, or a result entered by hand, applied
    // and pushed as if it came through the API. The refusal's text, or none.
    std::optional<QString> enterVisitElsewhere(int gameId, int score, std::optional<int> darts = std::nullopt);
    void enterResultByHand(int gameId, int homeLegs, int awayLegs);

    // Fault switches. Each rule takes the next `count` matching requests
    // (count < 0: until cleared); the oldest rule with count left decides.
    enum class Fault {
        Drop,        // the connection breaks before a full answer
        Stall,       // no answer at all; with stallMs or a gate, the request is carried out and answered that late
        ServerError, // 500 with an HTML body
        Refuse,      // `status` with {"error": `message`}
        Portal,      // 200 with a web page in place of JSON, as a captive portal answers
        WrongShape,  // 200 with a JSON list where an object belongs
    };
    struct FaultRule {
        // Written as {fault, count, method, path, applied, stallMs}, any tail left out.
        FaultRule(Fault fault = Fault::Drop, int count = 1, QByteArray method = {}, QString path = {},
                  bool applied = false, int stallMs = 0)
            : fault(fault), count(count), method(std::move(method)), path(std::move(path)), applied(applied),
              stallMs(stallMs) {}
        Fault fault;
        int count;
        QByteArray method; // empty: any
        QString path;      // a pattern for the whole path below "/api"; empty: any
        bool applied;      // the request is carried out, only its answer goes wrong
        int stallMs;
        QString gate; // a stall answered once the server opens this gate
        int status = 500; // Refuse
        QString message;  // Refuse
    };
    // A refusal of the next `count` requests that match, with the server's own status and message.
    static FaultRule refusal(int status, const QString &message, int count, QByteArray method, QString path) {
        FaultRule rule(Fault::Refuse, count, std::move(method), std::move(path));
        rule.status = status;
        rule.message = message;
        return rule;
    }
    void addFault(const FaultRule &rule);
    void clearFaults() { m_faults.clear(); }
    int faultsLeft() const;

    void dropSockets();  // live sockets end without a word
    void stop();         // nothing listens on the port any more
    void start();        // listens again on the same port
    void restart();      // stop and start: the same data, every connection gone
    bool isRunning() const { return bool(m_server); }

    // Every API request the league handled, across restarts, in order.
    const QList<Request> &calls() const { return m_calls; }
    int callCount(const QByteArray &method, const QString &pathPattern) const;
    void clearCalls() { m_calls.clear(); }

Q_SIGNALS:
    void gameUpdated(int gameId);

private:
    struct Route {
        QByteArray method;
        QRegularExpression pattern;
        Access access;
        QStringList roles;
        Handler handler;
    };
    void install();
    Reply dispatch(const Request &request);
    Reply handle(const Request &request);
    void pushText(const QString &kind, int id, const QByteArray &text);

    league::LeagueData m_data;
    std::unique_ptr<FakeServer> m_server;
    quint16 m_port = 0;
    QList<Route> m_routes;
    QList<FaultRule> m_faults;
    QHash<QString, int> m_tokens;
    int m_tokenCount = 0;
    QList<Request> m_calls;
};
