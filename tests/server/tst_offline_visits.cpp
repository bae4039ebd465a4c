// The offline queue of league visits: checks, the shown view, the store and
// the reconciliation with the server's copy.

#include "core/preferences.h"
#include "core/tasks.h"
#include "rules/x01_replay.h"
#include "server/offline_visits.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <qcoro/qcorotask.h>

namespace {

// The player is JSON null and the defaults describe a plain visit of three darts, so a call spells
// out just what its test is about.
QJsonObject rec(int seq, int leg, const char *side, int score, int darts = 3, bool bust = false, bool checkout = false) {
    return {{"seq", seq},     {"legNo", leg},   {"side", side}, {"playerId", QJsonValue()},
            {"score", score}, {"darts", darts}, {"bust", bust}, {"checkout", checkout}};
}

// A visit as the queue holds it: the record plus a "body" member. Odd numbers are home and even
// ones away, which fits a leg that home starts, so queued(12, 60) is an away visit and queued(13,
// 100) a home one.
QJsonObject queued(int seq, int score) {
    QJsonObject r = rec(seq, 1, seq % 2 ? "home" : "away", score);
    r.insert("body", QJsonObject{{"score", score}});
    return r;
}

// A running game on the server with the given visits.
QJsonObject serverPayload(const QJsonArray &visits, QJsonObject game = {}) {
    game.insert("id", 7);
    // A start score given by the caller stays, while the id, the single leg and the home start are
    // overwritten. Tests use this for short games, such as 40 left for a one-dart checkout.
    if (!game.contains("startScore")) game.insert("startScore", 501);
    game.insert("legsToWin", 1);
    game.insert("firstStarter", "home");
    return localGamePayload(game, visits);
}

QList<int> seqs(const QList<QJsonObject> &records) {
    QList<int> list;
    for (const QJsonObject &r : records) list.append(r["seq"].toInt());
    return list;
}

// A missing key reads as empty text here, so tests that care whether the key exists ask contains()
// instead.
QString stored(const QString &key) { return Preferences::instance()->getText(key).value_or(QString()); }

} // namespace

class TestOfflineVisits : public QObject {
    Q_OBJECT
    TestEnv env;

private slots:
    // Most tests queue for game 7 and so share one key in the store. Without a new store for each
    // test, one would restore what another saved.
    void init() { env.freshStore(); }

    void addChecksAndQueues() {
        OfflineVisits q(7);
        QJsonObject game{{"homePlayerIds", QJsonArray{7}}, {"awayPlayerIds", QJsonArray{8}}};
        const QJsonObject payload = serverPayload({}, game);
        // add() returns the error text, or nothing when the visit was queued, so the negation
        // means success.
        QVERIFY(!q.add(payload, std::nullopt, std::nullopt, 60));
        const QJsonObject r = q.queue().last();
        // QJsonObject writes its members sorted by name, hence the alphabetical order. No darts
        // were given: the record falls back to 3 and the body leaves them out. The player 7 comes
        // from the home list of the game.
        QCOMPARE(QJsonDocument(r).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"body":{"playerId":7,"score":60},"bust":false,"checkout":false,"darts":3,"legNo":1,)"
                            R"("playerId":7,"score":60,"seq":1,"side":"home"})"));
        // Given darts and player travel in the body.
        const QJsonObject shown = q.view(payload);
        // The second visit is checked against the view, which already holds the first one. That is
        // why it gets number 2 and the away side, although the server's copy is still empty.
        QVERIFY(!q.add(shown, 3, 9, 100));
        QCOMPARE(q.queue().last()["body"].toObject(), (QJsonObject{{"score", 100}, {"darts", 3}, {"playerId", 9}}));
        QCOMPARE(q.queue().last()["seq"].toInt(), 2);
        QCOMPARE(q.queue().last()["side"].toString(), QStringLiteral("away"));
    }

    void addRefuses_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("darts");
        QTest::addColumn<QString>("error");
        // No double is worth 3, so one dart cannot finish. Two can, with a single 1 and then
        // double 1.
        QTest::newRow("too few darts") << 3 << 3 << 1 << "Für 3 Rest braucht es mindestens 2 Dart(s).";
        // 0 darts stands for "not given" and becomes an empty optional in the test. The score
        // itself is refused: 180 can be thrown with three darts, 179 cannot.
        QTest::newRow("impossible") << 501 << 179 << 0 << "179 ist mit drei Darts nicht möglich.";
    }
    void addRefuses() {
        QFETCH(int, start);
        QFETCH(int, score);
        QFETCH(int, darts);
        QFETCH(QString, error);
        OfflineVisits q(7);
        const QJsonObject payload = serverPayload({}, {{"startScore", start}});
        QCOMPARE(q.add(payload, darts ? std::optional<int>(darts) : std::nullopt, std::nullopt, score), std::optional<QString>(error));
        // A refused visit must leave no trace, or it would be shown and saved with the others.
        QVERIFY(q.queue().isEmpty());
    }

    void addToAFinishedGame() {
        OfflineVisits q(7);
        // Home takes out the 40 with one dart. As one leg wins the game, there is no turn left to
        // add to.
        const QJsonObject payload = serverPayload({rec(1, 1, "home", 40, 1, false, true)}, {{"startScore", 40}});
        QCOMPARE(q.add(payload, 1, std::nullopt, 20), std::optional<QString>(QStringLiteral("Spiel ist beendet")));
        // A payload without any game state gets the same answer as a finished game, not a crash or
        // a queued visit.
        QCOMPARE(q.add(QJsonObject(), 1, std::nullopt, 20), std::optional<QString>(QStringLiteral("Spiel ist beendet")));
    }

    void viewReplaysTheQueue() {
        OfflineVisits q(7);
        const QJsonObject server = serverPayload({rec(1, 1, "home", 100)});
        // With nothing queued the view equals the server's payload.
        QCOMPARE(q.view(server), server);
        QVERIFY(!q.add(server, std::nullopt, std::nullopt, 60));
        QVERIFY(!q.add(q.view(server), std::nullopt, std::nullopt, 140));
        const QJsonObject shown = q.view(server);
        QCOMPARE(shown["lastSeq"].toInt(), 3);
        // Home threw 100 on the server and 140 in the queue: 501 - 100 - 140 = 261. Away has the
        // queued 60: 501 - 60 = 441. The last number is 3, one from the server and two queued.
        QCOMPARE(shown["state"]["current"]["remaining"]["home"].toInt(), 261);
        QCOMPARE(shown["state"]["current"]["remaining"]["away"].toInt(), 441);
        for (const QJsonValue &v : shown["allVisits"].toArray()) QVERIFY(!v.toObject().contains("body"));
    }

    // A view stands on the replay of the server's copy, taken on as the copy
    // goes on. Whatever the copy does next (goes on, is read anew, has a visit
    // below corrected or taken back, swaps the starter), the view is the
    // replay of the copy's whole list and the queue.
    void viewFollowsTheServersCopy() {
        QJsonArray visits;
        // Visits 1 to 6 are leg 1, 7 to 12 leg 2, 13 to 18 leg 3, and 19 and 20 open leg 4. Every
        // sixth visit carries the checkout flag. The scores need not add up to 501, since the test
        // compares two replays of the same list.
        for (int s = 1; s <= 20; ++s) visits.append(rec(s, (s - 1) / 6 + 1, s % 2 ? "home" : "away", s % 6 ? 60 : 41, 3, false, s % 6 == 0));
        QJsonObject game{{"id", 7}, {"startScore", 501}, {"legsToWin", 9}, {"firstStarter", "home"}};
        QList<QJsonArray> copies;
        copies << visits;
        visits.append(rec(21, 4, "away", 100));
        // The second entry has the same content but was parsed anew, so it shares no storage with
        // the first. A view that recognises a known copy must give the same result for both.
        copies << visits << QJsonDocument::fromJson(QJsonDocument(visits).toJson()).array();
        // Index 19 is visit 20, which lies below the newest visit 21. Its score goes from 60 to 26
        // while the length of the list stays 21, so the length alone does not show the change.
        QJsonObject corrected = visits[19].toObject();
        corrected["score"] = 26;
        visits[19] = corrected;
        copies << visits;
        // Takes visit 21 back. The list is then as long as the first copy again, but with the
        // corrected visit 20 in it.
        visits.removeLast();
        copies << visits;
        // One object goes through all copies and both starters. Anything it keeps from the copy
        // before must not show in the next view, which a new object per round could not test.
        OfflineVisits q(7);
        for (const QJsonArray &copy : std::as_const(copies)) {
            for (const bool awayFirst : {false, true}) {
                game["firstStarter"] = awayFirst ? "away" : "home";
                const QJsonObject server = localGamePayload(game, copy);
                const int next = server["lastSeq"].toInt() + 1;
                // Three queues per copy: one visit that follows on, two that follow on, and visit
                // 5, whose number the copy already holds. The view has to append that one too,
                // just as the whole list below does.
                for (const QList<int> &seqs : {QList<int>{next}, QList<int>{next, next + 1}, QList<int>{5}}) {
                    q.queue().clear();
                    // The expected list is parsed anew and replayed in one go, so it owes nothing
                    // to the storage of the copy or to earlier rounds.
                    QJsonArray whole = QJsonDocument::fromJson(QJsonDocument(copy).toJson()).array();
                    for (const int seq : seqs) {
                        q.queue().append(queued(seq, 45));
                        whole.append(OfflineVisits::visitOnly(q.queue().last()));
                    }
                    QCOMPARE(gamePayloadJson(q.view(server)).toJson(), gamePayloadJson(localGamePayload(game, whole)).toJson());
                }
            }
        }
    }

    void supported() {
        QVERIFY(OfflineVisits::supported(serverPayload({})));
        // The payload needs both parts: here the list of visits is missing, in the next line
        // "game" is not an object, and in the last there is no payload at all.
        QVERIFY(!OfflineVisits::supported(QJsonObject{{"game", QJsonObject{}}}));
        QVERIFY(!OfflineVisits::supported(QJsonObject{{"game", 1}, {"allVisits", QJsonArray{}}}));
        QVERIFY(!OfflineVisits::supported(QJsonValue()));
    }

    void reconcile_data() {
        QTest::addColumn<QJsonObject>("server");
        QTest::addColumn<QList<int>>("keep");
        QTest::addColumn<QList<int>>("lost");
        // Visit 11 is home's, so the next one to throw is 12 for away, which is where the queue of
        // the test begins.
        const QJsonArray eleven = [] {
            QJsonArray a;
            for (int s = 1; s <= 11; ++s) a.append(rec(s, 1, s % 2 ? "home" : "away", 20));
            return a;
        }();
        // The server's visit 12 matches the queued one in side and score, so it counts as
        // delivered. In twelveOther the same number holds 45 instead of 60, which is a conflict.
        QJsonArray twelveSame = eleven;
        twelveSame.append(rec(12, 1, "away", 60));
        QJsonArray twelveOther = eleven;
        twelveOther.append(rec(12, 1, "away", 45));
        QJsonArray both = twelveSame;
        both.append(rec(13, 1, "home", 100));
        QJsonObject manual = serverPayload(eleven);
        // The whole game object is replaced, so the manual flag alone decides this row. The
        // finished row does the same with the state.
        manual["game"] = QJsonObject{{"manual", true}};
        QJsonObject finished = serverPayload(eleven);
        finished["state"] = QJsonObject{{"finished", true}};
        QJsonObject noGame = serverPayload(eleven);
        noGame.remove("game");
        QTest::newRow("both pending") << serverPayload(eleven) << QList<int>{12, 13} << QList<int>{};
        QTest::newRow("first delivered") << serverPayload(twelveSame) << QList<int>{13} << QList<int>{};
        QTest::newRow("conflict") << serverPayload(twelveOther) << QList<int>{} << QList<int>{12, 13};
        QTest::newRow("all delivered") << serverPayload(both) << QList<int>{} << QList<int>{};
        QTest::newRow("manual result") << manual << QList<int>{} << QList<int>{12, 13};
        QTest::newRow("finished") << finished << QList<int>{} << QList<int>{12, 13};
        // Without a game object there is nothing to judge by, so the queue is kept rather than
        // given up.
        QTest::newRow("no game object") << noGame << QList<int>{12, 13} << QList<int>{};
        // Someone else threw 12: our 12 no longer fits, and 13 cannot go either.
        QJsonArray twelveAway = eleven;
        // Number and score equal the queued visit 12, and the side alone differs. That is enough
        // to make it somebody else's visit.
        twelveAway.append(rec(12, 1, "home", 60));
        QTest::newRow("other device") << serverPayload(twelveAway) << QList<int>{} << QList<int>{12, 13};
    }
    void reconcile() {
        QFETCH(QJsonObject, server);
        QFETCH(QList<int>, keep);
        QFETCH(QList<int>, lost);
        // Each row is judged against this same queue: 12 for away with 60, then 13 for home with
        // 100.
        const QList<QJsonObject> queue{queued(12, 60), queued(13, 100)};
        const ReconcileResult r = reconcileQueue(queue, server);
        QCOMPARE(seqs(r.keep), keep);
        QCOMPARE(seqs(r.lost), lost);
    }

    // A conflict behind pending visits loses those pending visits too, in the open.
    void conflictLosesEarlierPendingVisits() {
        QJsonArray server;
        for (int s = 1; s <= 11; ++s) server.append(rec(s, 1, s % 2 ? "home" : "away", 20));
        // The server ends at 11, so 12 and 13 would still fit, but 14 is missing before 15. The
        // queue is then given up as a whole instead of being sent in part.
        const QList<QJsonObject> queue{queued(12, 60), queued(13, 100), queued(15, 45)};
        const ReconcileResult r = reconcileQueue(queue, serverPayload(server));
        QVERIFY(r.keep.isEmpty());
        QCOMPARE(seqs(r.lost), (QList<int>{12, 13, 15}));
    }

    void saveAndRestore() {
        OfflineVisits q(7);
        q.queue() = {queued(1, 60), queued(2, 45)};
        QCoro::waitFor(q.save());
        // Written with the members in the order of a visit record, "body" last.
        QVERIFY(stored(q.key()).startsWith(R"([{"seq":1,"legNo":1,"side":"home","playerId":null,"score":60,"darts":3,"bust":false,"checkout":false,"body":{"score":60}},)"));
        // A second object for the same game finds the visits through the key, which is made from
        // the game's id.
        OfflineVisits again(7);
        const RestoreReport report = QCoro::waitFor(again.restore());
        QVERIFY(!report.anyLost());
        QCOMPARE(again.queue(), q.queue());
        // Saving an empty queue removes the key instead of writing an empty list.
        q.queue().clear();
        QCoro::waitFor(q.save());
        QVERIFY(!Preferences::instance()->contains(q.key()));
        QCOMPARE(q.key(), QStringLiteral("offlineVisits_7"));
    }

    void damagedStoreIsReported_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("lost");
        QTest::addColumn<bool>("unreadable");
        const QString good = QString::fromUtf8(QJsonDocument(queued(3, 81)).toJson(QJsonDocument::Compact));
        const QString other = QString::fromUtf8(QJsonDocument(queued(4, 45)).toJson(QJsonDocument::Compact));
        // Nothing can be named from this text, so the list of lost visits is empty. The unreadable
        // flag alone makes anyLost() true.
        QTest::newRow("not json") << "[{\"seq\":" << 0 << 0 << true;
        // Cut short while it was written: the whole visits in it can still be named.
        QTest::newRow("cut short") << "[" + good + "," + other + ",{\"seq\":5,\"side\":\"ho" << 0 << 2 << true;
        // This is valid JSON, but a queue is stored as a list, so the text counts as unreadable.
        QTest::newRow("an object") << "{}" << 0 << 0 << true;
        // The list itself can be read, so its entries are judged one by one: the good visit is
        // kept, while the bare number and the object with nothing but a score are lost.
        QTest::newRow("mixed") << "[" + good + ",5,{\"score\":60}]" << 1 << 2 << false;
        QTest::newRow("clean") << "[" + good + "]" << 1 << 0 << false;
    }
    void damagedStoreIsReported() {
        QFETCH(QString, text);
        QFETCH(int, kept);
        QFETCH(int, lost);
        QFETCH(bool, unreadable);
        OfflineVisits q(7);
        Preferences::instance()->writeText(q.key(), text);
        const RestoreReport report = QCoro::waitFor(q.restore());
        QCOMPARE(q.queue().size(), kept);
        QCOMPARE(report.lost.size(), lost);
        QCOMPARE(report.unreadableText, unreadable);
        QCOMPARE(report.anyLost(), unreadable || lost > 0);
        // In the mixed row a lost entry may be a bare 5 without a score, so the check is limited
        // to unreadable texts.
        for (const QJsonValue &visit : report.lost)
            if (unreadable) QVERIFY(visit[QLatin1String("score")].isDouble()); // named by their scores
        // The stored text stays until the next save, which writes the queue.
        QCOMPARE(stored(q.key()), text);
        QCoro::waitFor(q.save());
        // After the save a queue with nothing kept leaves no key. Otherwise the store holds just
        // the kept visits, and reading them again reports no loss.
        QCOMPARE(Preferences::instance()->contains(q.key()), kept > 0);
        if (kept > 0) {
            RestoreReport again;
            QCOMPARE(OfflineVisits::decode(stored(q.key()), again), q.queue());
            QVERIFY(!again.anyLost());
        }
    }

    void valueOfAnotherTypeIsReported() {
        OfflineVisits q(7);
        Preferences::instance()->writeInt(q.key(), 12);
        QVERIFY(QCoro::waitFor(q.restore()).unreadableText);
        // The restore reports the foreign value but leaves it in place.
        QCOMPARE(Preferences::instance()->getInt(q.key()), std::optional<qint64>(12));
    }

    // A visit queued while the store is still being read is neither dropped
    // by the restore nor lost to the stored queue.
    void restoreKeepsVisitsQueuedMeanwhile() {
        {
            OfflineVisits earlier(7);
            earlier.queue() = {queued(1, 60)};
            QCoro::waitFor(earlier.save());
        }
        // Drops the open store, so the restore below has to obtain it again and can be held while
        // it does.
        Preferences::resetForTests();
        Preferences::holdObtainForTests(true);
        OfflineVisits q(7);
        // A QCoro task starts running at once, so the restore is already waiting for the store
        // when the next visit is queued.
        QCoro::Task<RestoreReport> restoring = q.restore();
        q.queue().append(queued(2, 45));
        // The save is started without being awaited and waits behind the same hold. The stored
        // result must contain both visits, whichever of the two coroutines goes on first.
        detach(q.save());
        Preferences::holdObtainForTests(false);
        QCoro::waitFor(std::move(restoring));
        // The stored visit comes before the one queued meanwhile, so the numbers stay in order.
        QCOMPARE(seqs(q.queue()), (QList<int>{1, 2}));
        RestoreReport report;
        // Nobody awaits the detached save, so the stored text is polled until it has arrived.
        QTRY_COMPARE(seqs(OfflineVisits::decode(stored(q.key()), report)), (QList<int>{1, 2}));
    }

    // A save still waiting for the store when the owner goes finishes safely.
    void saveOutlivesTheQueue() {
        Preferences::resetForTests();
        Preferences::holdObtainForTests(true);
        auto q = std::make_unique<OfflineVisits>(8);
        q->queue() = {queued(1, 60)};
        QCoro::Task<> saving = q->save();
        // The save is still suspended here. From now on it must work with what it holds itself,
        // since the queue object is gone.
        q.reset();
        Preferences::holdObtainForTests(false);
        QCoro::waitFor(std::move(saving));
        QVERIFY(stored(QStringLiteral("offlineVisits_8")).contains("\"seq\":1"));
    }

    // The process is killed right after a visit was queued; the next start finds it.
    void survivesAKill() {
        // Starts this same program again. The variable set below sends main() into queueChild(),
        // and the shared APPDATA lets both processes use one store.
        QProcess child;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("APPDATA", env.appData());
        e.insert("QUILLON_QUEUE_CHILD", "1");
        child.setProcessEnvironment(e);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(10000));
        // The line is printed after the save completed, so the kill cannot come before the visit
        // was stored.
        QCOMPARE(child.readLine().trimmed(), QByteArray("queued"));
        child.kill();
        QVERIFY(child.waitForFinished());
        // Shows that the child was ended by the kill. Had it left by itself, for instance with
        // code 2, the exit would be a normal one.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The store opened by this process is dropped, so the restore reads what the child wrote.
        Preferences::resetForTests();
        OfflineVisits q(21);
        QVERIFY(!QCoro::waitFor(q.restore()).anyLost());
        QCOMPARE(q.queue().size(), 1);
        QCOMPARE(q.queue()[0]["score"].toInt(), 100);
        QCOMPARE(q.queue()[0]["body"].toObject()["score"].toInt(), 100);
    }
};

// The child of survivesAKill: queues one visit the way the scorer does (the
// save done off the event loop's thread), says so once the save completed, and
// waits to be killed.
static int queueChild(QCoreApplication &app) {
    auto *q = new OfflineVisits(21);
    const QJsonObject payload =
        localGamePayload(QJsonObject{{"id", 21}, {"startScore", 501}, {"legsToWin", 1}, {"firstStarter", "home"}}, {});
    // A refused visit ends the child without its "queued" line, and the parent's wait for output
    // then fails.
    if (q->add(payload, std::nullopt, std::nullopt, 100)) return 2;
    QCoro::waitFor(q->save());
    std::fputs("queued\n", stdout);
    // Output to a pipe is buffered. Without the flush the line would stay in the child while the
    // event loop runs, and the parent would wait in vain.
    std::fflush(stdout);
    return app.exec();
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // This must come before the tests are run. Otherwise the child would run them too, reach
    // survivesAKill and start further children.
    if (qEnvironmentVariableIsSet("QUILLON_QUEUE_CHILD")) return queueChild(app);
    TestOfflineVisits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_offline_visits.moc"
