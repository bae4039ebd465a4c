// A long evening at a board: a driver program scores several games through
// the online scorer against the fake league while the league drops
// connections, stalls past the time-outs, answers 500 with a web page, gets
// visits from another device and restarts, and the driver itself is killed
// (SIGKILL) and started again mid-queue. Afterwards the server holds every
// visit exactly once and in order, and every visit entered and not on the
// server was named by the loss dialog.
//
// The short form runs in the suite; QUILLON_SOAK_GAMES=60 enters over 1000 visits.

#include "scorer_rig.h"

#include "rules/x01.h"
#include "server/live_channel.h"
#include "support/league/league_x01.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace scorer;

namespace {

// ---- The driver: the scorer as a person at the board uses it ----

void say(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Answers like a person who knows the game: the fewest darts, yes to every
// question, "Fertig" on the summary, and waits for the queue when leaving.
class DriverUi : public Interaction {
public:
    int closed = 0;
    QCoro::Task<std::optional<QVariant>> showDialog(QString file, QVariantMap properties) override {
        if (file == QLatin1String("CheckoutDartsDialog.qml")) co_return properties.value("minimum");
        if (file == QLatin1String("ThrowerDialog.qml")) co_return properties.value("players").toList().value(0).toMap().value("id");
        if (file == QLatin1String("SyncWaitDialog.qml")) {
            const QPointer<SyncWait> wait = properties.value("wait").value<SyncWait *>();
            if (!wait) co_return std::nullopt;
            wait->begin();
            const bool empty = co_await qCoro(wait.data(), &SyncWait::finished);
            co_return QVariant(empty);
        }
        if (file == QLatin1String("ScorerMessageDialog.qml")) {
            const QString text = properties.value("text").toString();
            const QStringList blocks = text.split(QStringLiteral("\n\n"));
            say(QStringLiteral("lost %1 %2").arg(properties.value("name").toString(), blocks.size() > 1 ? blocks[1] : QString()));
        }
        co_return QVariant(true);
    }
    QCoro::Task<QString> push(QString, QVariantMap) override { co_return QStringLiteral("done"); }
    QCoro::Task<QString> replace(QString, QVariantMap) override { co_return QString(); }
    void close(const QString &) override { ++closed; }
    void closeAbove() override {}
    void closeAll() override {}
    bool isCurrent() const override { return true; }
    void toast(const QString &, bool) override {}
};

// A score for the rest: a checkout when one is at hand, else a visit that
// leaves a finishable rest.
int pick(QRandomGenerator &rng, int rest) {
    if (rest <= 170 && minCheckoutDarts(rest, true) && rng.bounded(3) == 0) return rest;
    const int top = std::min(180, rest - 2);
    for (int tries = 0; tries < 50; ++tries) {
        const int score = int(rng.bounded(std::min(top, 100) + 1));
        if (isPossibleScore(score) && rest - score >= 2) return score;
    }
    return 0;
}

int driver() {
    ScorerTimings t = testTimings();
    t.pollMs = 300;
    t.flushTimeoutMs = 400;
    t.directTimeoutMs = 400;
    t.flushWaitMs = 2000;

    Session session;
    if (!settle(session.restore()).ok()) return 3;
    // The league may be down or faulty right now: try again, as a person would.
    for (int tries = 0; !session.loggedIn(); ++tries) {
        if (tries == 200) return 4;
        if (!settle(session.login(qEnvironmentVariable("SOAK_URL"), qEnvironmentVariable("SOAK_LOGIN"),
                                  qEnvironmentVariable("SOAK_PASSWORD"), false))
                 .ok())
            QTest::qWait(50);
    }
    QRandomGenerator rng(qEnvironmentVariable("SOAK_SEED").toUInt());
    const QStringList games = qEnvironmentVariable("SOAK_GAMES").split(QLatin1Char(','));
    const QJsonObject players = QJsonDocument::fromJson(qgetenv("SOAK_PLAYERS")).object();
    for (const QString &gameText : games) {
        ScorerArgs args;
        args.timings = t;
        args.gameId = gameText.toInt();
        args.fixtureId = qEnvironmentVariableIntValue("SOAK_FIXTURE");
        args.players = ScorerArgs::playersFrom(QVariant(players));
        args.homeTeamName = QStringLiteral("Heim");
        args.awayTeamName = QStringLiteral("Gast");
        DriverUi ui;
        DriverUi *seen = &ui;
        say(QStringLiteral("open %1").arg(args.gameId));
        ScorerScreenState s;
        s.setSession(&session);
        s.setInteraction(&ui);
        s.setArgs(args);
        s.start();
        // The first load may meet a fault: the poll does not retry a screen without a game.
        while (!s.loaded()) {
            if (!QTest::qWaitFor([&] { return s.loaded(); }, 1000) && !s.loaded()) settle(s.feed().load());
        }
        for (const QJsonObject &v : s.queue().visits())
            say(QStringLiteral("queued %1 %2 %3").arg(args.gameId).arg(v.value("seq").toInt()).arg(v.value("score").toInt()));
        while (seen->closed == 0) {
            if (s.finished()) {
                // The countdown, the summary and the wait for the queue close the page.
                if (!s.summaryOpen() && !s.ending().countdownRunning()) settle(s.ending().leave());
                QTest::qWait(5);
                continue;
            }
            if (s.busy() || !s.hasTurn()) {
                QTest::qWait(5);
                continue;
            }
            const int score = pick(rng, s.turnRest());
            const int seq = s.game().lastSeq() + 1;
            say(QStringLiteral("entering %1 %2 %3").arg(args.gameId).arg(seq).arg(score));
            const int before = s.queue().size();
            settle(s.sender().submit(score));
            if (s.queue().size() > before || s.game().lastSeq() >= seq)
                say(QStringLiteral("entered %1 %2 %3").arg(args.gameId).arg(seq).arg(score));
            // A person needs a moment for the next visit.
            QTest::qWait(int(rng.bounded(20, 60)));
        }
        say(QStringLiteral("finished %1").arg(args.gameId));
    }
    say(QStringLiteral("done"));
    return 0;
}

// ---- The evening, seen from the server ----

int soakGames() { return qEnvironmentVariableIsSet("QUILLON_SOAK_GAMES") ? qEnvironmentVariableIntValue("QUILLON_SOAK_GAMES") : 4; }
int soakLimitMs(int games) { return 60000 + games * 20000; }

struct Entry {
    int seq = 0;
    int score = 0;
    bool sure = false; // the entry was stored before the driver said so
    int round = 0;     // loss reports before it
};

struct GameLog {
    QList<Entry> entries;
    int round = 0;
    QList<int> lost;         // scores named by loss dialogs, in order
    QSet<int> injectedSeqs;  // visits of the other device
};

} // namespace

class TestScorerSoak : public QObject {
    Q_OBJECT
    TestEnv env;

private slots:
    void evening() {
        const int gameCount = soakGames();
        const quint32 seed = qEnvironmentVariableIsSet("QUILLON_SOAK_SEED") ? quint32(qEnvironmentVariableIntValue("QUILLON_SOAK_SEED")) : 20261215u;
        QRandomGenerator rng(seed);
        FakeLeague league;
        const DemoLeague ids = seedDemoLeague(league.data());
        league::LeagueData &data = league.data();
        const int fixture = data.addFixture(ids.homeTeam, ids.awayTeam, ids.league, 9);
        QList<int> games;
        QStringList gameTexts;
        for (int i = 0; i < gameCount; ++i) {
            const int g = data.addGame(fixture, QStringLiteral("single"), 1, {ids.homePlayers[0]}, {ids.awayPlayers[0]}, 1);
            data.games[g].firstStarter = i % 2 ? QStringLiteral("away") : QStringLiteral("home");
            data.settle(g);
            games << g;
            gameTexts << QString::number(g);
        }
        QJsonObject players;
        for (const int id : {ids.homePlayers[0], ids.awayPlayers[0]})
            players.insert(QString::number(id), data.playerJson(data.players[id]));
        const league::User &user = data.users[ids.homeCaptain];

        QTemporaryDir driverData;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("APPDATA", driverData.path());
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("QUILLON_SOAK_DRIVER", "1");
        e.insert("SOAK_URL", league.baseUrl());
        e.insert("SOAK_LOGIN", user.login);
        e.insert("SOAK_PASSWORD", user.password);
        e.insert("SOAK_GAMES", gameTexts.join(QLatin1Char(',')));
        e.insert("SOAK_FIXTURE", QString::number(fixture));
        e.insert("SOAK_PLAYERS", QString::fromUtf8(QJsonDocument(players).toJson(QJsonDocument::Compact)));

        QHash<int, GameLog> logs;
        int entered = 0, kills = 0, faults = 0, injected = 0, restarts = 0, outages = 0, current = 0;
        bool done = false;
        QProcess child;
        QByteArray pending;
        auto launch = [&] {
            e.insert("SOAK_SEED", QString::number(rng.generate()));
            child.setProcessEnvironment(e);
            child.start(QCoreApplication::applicationFilePath(), {});
            return child.waitForStarted();
        };
        // What the driver says; true for a visit it has just entered.
        auto take = [&](const QString &line) {
            const QStringList w = line.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("done")) done = true;
            if (w[0] == QLatin1String("open")) current = w.value(1).toInt();
            if (w[0] == QLatin1String("lost") && qEnvironmentVariableIsSet("QUILLON_SOAK_TRACE")) qInfo("%s", qPrintable(line));
            if (w[0] == QLatin1String("lost")) {
                // "lost <name> <scores, …>": visits of the game being played.
                for (const QString &score : line.section(QLatin1Char(' '), 2).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                    bool ok = false;
                    const int n = score.toInt(&ok);
                    if (ok) logs[current].lost.append(n);
                }
                ++logs[current].round;
            }
            if (w.size() < 4 || !QStringList{"entering", "entered", "queued"}.contains(w[0])) return false;
            GameLog &log = logs[w[1].toInt()];
            const int seq = w[2].toInt(), score = w[3].toInt();
            const bool sure = w[0] != QLatin1String("entering");
            // The same visit told again (stored, or restored after a restart) since the last loss.
            const auto same = std::find_if(log.entries.begin(), log.entries.end(), [&](const Entry &x) {
                return x.seq == seq && x.score == score && x.round == log.round;
            });
            if (same != log.entries.end())
                same->sure = same->sure || sure;
            else
                log.entries.append({seq, score, sure, log.round});
            if (w[0] != QLatin1String("entered")) return false;
            ++entered;
            return true;
        };

        QElapsedTimer clock;
        clock.start();
        QVERIFY(launch());
        const int limitMs = soakLimitMs(gameCount);
        while (!done && clock.elapsed() < limitMs) {
            if (child.state() == QProcess::NotRunning) break;
            QTest::qWait(1);
            pending += child.readAllStandardOutput();
            for (int nl = pending.indexOf('\n'); nl >= 0; nl = pending.indexOf('\n')) {
                const QString line = QString::fromUtf8(pending.left(nl)).trimmed();
                pending.remove(0, nl + 1);
                if (!take(line) || done) continue;
                switch (rng.bounded(40)) {
                case 0:
                case 1:
                    league.addFault({FakeLeague::Fault::Drop, int(rng.bounded(1, 3)), "", QString(), rng.bounded(2) == 0});
                    ++faults;
                    break;
                case 2:
                    league.addFault({FakeLeague::Fault::Stall, 1, "POST", QStringLiteral("/games/\\d+/visits"), rng.bounded(2) == 0, 900});
                    ++faults;
                    break;
                case 3:
                case 4:
                    league.addFault({FakeLeague::Fault::ServerError, int(rng.bounded(1, 3)), "POST", QStringLiteral("/games/\\d+/visits")});
                    ++faults;
                    break;
                case 5: {
                    // Another device enters a visit at this board.
                    league::Game &g = data.games[current];
                    const auto turn = league::currentTurn(g);
                    if (turn && turn->rest() > 60 && !league.enterVisitElsewhere(current, 20)) {
                        logs[current].injectedSeqs.insert(g.lastSeq());
                        ++injected;
                    }
                    break;
                }
                case 6:
                    league.restart();
                    ++restarts;
                    break;
                case 7:
                    league.stop();
                    QTest::qWait(int(rng.bounded(100, 400)));
                    league.start();
                    ++outages;
                    break;
                case 8:
                case 9:
                    // Killed mid-queue and started again.
                    child.kill();
                    QVERIFY(child.waitForFinished(5000));
                    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
                    pending += child.readAllStandardOutput();
                    ++kills;
                    QVERIFY(launch());
                    break;
                default:
                    break;
                }
            }
        }
        QVERIFY2(done, qPrintable(QStringLiteral("not done after %1 ms (%2 visits entered, driver %3): %4")
                                      .arg(clock.elapsed())
                                      .arg(entered)
                                      .arg(child.state() == QProcess::NotRunning ? QStringLiteral("ended %1").arg(child.exitCode()) : QStringLiteral("running"))
                                      .arg(QString::fromUtf8(child.readAllStandardError().right(2000)))));
        QVERIFY(child.waitForFinished(5000));
        QCOMPARE(child.exitCode(), 0);

        int onServer = 0, named = 0;
        for (const int id : games) {
            const league::Game &g = data.games[id];
            const GameLog &log = logs[id];
            // A game ends on the server unless its last visits were reported lost.
            if (log.lost.isEmpty()) QCOMPARE(g.status, QStringLiteral("finished"));
            if (qEnvironmentVariableIsSet("QUILLON_SOAK_TRACE")) {
                QStringList e, v;
                for (const Entry &x : log.entries) e << QStringLiteral("%1:%2%3").arg(x.seq).arg(x.score).arg(x.sure ? "" : "?");
                for (const league::Visit &x : g.visits)
                    v << QStringLiteral("%1:%2%3").arg(x.seq).arg(x.score).arg(log.injectedSeqs.contains(x.seq) ? "*" : "");
                qInfo("game %d entered %s", id, qPrintable(e.join(' ')));
                qInfo("game %d server  %s", id, qPrintable(v.join(' ')));
            }
            // Every visit on the server is one the driver entered (or the other device's), once, in order.
            int at = 0;
            QList<Entry> missing;
            for (const league::Visit &v : g.visits) {
                QCOMPARE(v.seq, int(&v - g.visits.constData()) + 1);
                if (log.injectedSeqs.contains(v.seq)) continue;
                // The same visit entered again after a loss report is the one the server holds:
                // the latest entry of it, the earlier ones were named lost.
                int match = -1;
                for (int i = at; i < log.entries.size(); ++i)
                    if (log.entries[i].seq == v.seq && log.entries[i].score == v.score) match = i;
                QVERIFY2(match >= 0,
                         qPrintable(QStringLiteral("game %1: visit %2 (%3) was never entered here").arg(id).arg(v.seq).arg(v.score)));
                while (at < match) missing.append(log.entries[at++]);
                ++at;
                ++onServer;
            }
            while (at < log.entries.size()) missing.append(log.entries[at++]);
            // Whatever was entered and is not there was named, in order.
            int n = 0;
            for (const Entry &m : missing) {
                if (!m.sure) continue;
                while (n < log.lost.size() && log.lost[n] != m.score) ++n;
                QVERIFY2(n < log.lost.size(), qPrintable(QStringLiteral("game %1: visit %2 (%3) lost without a word").arg(id).arg(m.seq).arg(m.score)));
                ++n;
                ++named;
            }
        }
        qInfo("soak: %d games, %d visits entered, %d on the server, %d named lost; %d faults, %d from another device, "
              "%d restarts, %d outages, %d kills; %lld ms",
              gameCount, entered, onServer, named, faults, injected, restarts, outages, kills, qint64(clock.elapsed()));
        QVERIFY(entered > gameCount * 5);
    }
};

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsSet("QUILLON_SOAK_DRIVER")) {
        QGuiApplication app(argc, argv);
        return driver();
    }
    // The long form outlasts the test runner's own watchdog; the evening keeps its own limit.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(soakLimitMs(soakGames()) + 60000));
    QGuiApplication app(argc, argv);
    TestScorerSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scorer_soak.moc"
