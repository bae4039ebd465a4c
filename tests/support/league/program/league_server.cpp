// The fake league as a program, to try the league screens in the real app:
// a seeded league on 127.0.0.1, by default on the port the login screen
// assumes for a local name, so "localhost" reaches it.

#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/league_world.h"
#include "support/league/league_tournament.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTextStream>
#include <cstdio>

// Reads the options, checks the port, fills an in-memory league with demo data and then serves it
// from the Qt event loop until the process ends. The seeding calls build on each other: the first
// returns the ids in `demo`, which the later ones take to extend the same data. Faults, the extra
// route and the redirect are added before the loop starts, so they hold from the first request on.
// A bad port ends with exit code 2, an occupied one with 1.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Testliga zum Ausprobieren der Liga-Seiten (kein Server für den Spielbetrieb)"));
    options.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port auf 127.0.0.1 (Vorgabe 8080)"),
                                        QStringLiteral("port"), QStringLiteral("8080"));
    options.addOption(portOption);
    const QCommandLineOption nullsOption(QStringLiteral("nulls"),
                                         QStringLiteral("Leere Angaben als null senden, wie ein anders gebauter Server"));
    options.addOption(nullsOption);
    const QCommandLineOption visitErrorsOption(QStringLiteral("visit-errors"),
                                               QStringLiteral("Die nächsten n Aufnahmen mit 500 ablehnen"), QStringLiteral("n"));
    options.addOption(visitErrorsOption);
    const QCommandLineOption loginRedirectOption(QStringLiteral("login-redirect"),
                                                 QStringLiteral("Die Anmeldung mit 307 an diese Adresse umleiten"), QStringLiteral("url"));
    options.addOption(loginRedirectOption);
    options.process(app);

    bool ok = false;
    const uint port = options.value(portOption).toUInt(&ok);
    // The range is checked on the full uint before the cast to quint16, which would turn 65537
    // into port 1. Port 0 is refused because it asks the system for an arbitrary free port.
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "Ungültiger Port: %s\n", qPrintable(options.value(portOption)));
        return 2;
    }
    {
        QTcpServer probe; // FakeServer ends the process when it cannot listen; say why first
        if (!probe.listen(QHostAddress::LocalHost, quint16(port))) {
            std::fprintf(stderr, "Port %u ist belegt: %s\n", port, qPrintable(probe.errorString()));
            return 1;
        }
    }

    // The probe's block has ended here, so its destructor has released the port before the league
    // listens on it.
    FakeLeague league{quint16(port)};
    const DemoLeague demo = seedDemoLeague(league.data());
    const QStringList moreLogins = seedLeagueWorld(league.data(), demo);
    // The evening is seeded first, although it stands last: its result is an argument of the
    // training call.
    seedDemoTraining(league.data(), demo, seedDemoEvening(league.data(), demo));
    if (options.isSet(nullsOption)) seedNullMembers(league.data(), demo);
    // A missing or unreadable number converts to 0, so no rule is added; a negative one is skipped
    // too.
    if (const int n = options.value(visitErrorsOption).toInt(); n > 0)
        league.addFault(FakeLeague::refusal(500, QStringLiteral("Datenbank nicht erreichbar"), n, "POST",
                                            QStringLiteral("/games/\\d+/visits")));
    // To try a login the server no longer takes: `curl -X POST <base>/api/dev/forget-logins`.
    league.route("POST", QStringLiteral("/dev/forget-logins"), [](FakeLeague::Call &call) {
        call.league.forgetTokens();
        return FakeLeague::ok(QJsonObject{{QStringLiteral("ok"), true}});
    }, FakeLeague::Access::Public);
    // Registered on the HTTP server itself, so the path carries the "/api" that `league.route`
    // paths leave out.
    if (options.isSet(loginRedirectOption))
        league.server().on("POST", QStringLiteral("/api/auth/login"),
                           FakeServer::Reply::empty(307).header("Location", options.value(loginRedirectOption).toUtf8()));

    QTextStream out(stdout);
    out << "Testliga läuft auf " << league.baseUrl() << "\n";
    out << "Im Anmeldefenster lange auf das Logo tippen und als Server „localhost"
        << (port == 8080 ? QString() : QStringLiteral(":%1").arg(port)) << "“ eintragen.\n";
    out << "Anmeldungen:\n";
    for (const QString &login : demo.logins + moreLogins) out << "  " << login << "\n";
    out << "Heute: " << league.data().teams.value(demo.homeTeam).name << " – " << league.data().teams.value(demo.awayTeam).name
        << " im " << demo.venue << ", Spiele auf Board 1 und 2.\n";
    out << "Alle Anmeldungen verwerfen: POST " << league.baseUrl() << "/api/dev/forget-logins\n";
    out << "Turnier: Nordstadt Winter-Cup auf Board 1 und 2; Training mit den Spielern von DC Nordstadt.\n";
    // The event loop blocks from here on, so without the flush the text could stay in the stream's
    // buffer until the program ends.
    out.flush();
    return app.exec();
}
