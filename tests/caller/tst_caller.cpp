// The voice caller: which clips a visit calls, and how they are played.

#include "caller/caller.h"
#include "caller/caller_player.h"
#include "caller/media_clip_player.h"
#include "core/clock.h"
#include "rules/local_game.h"
#include "rules/x01.h"
#include "session/session.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Records what the caller asks of the audio player; a test ends each clip.
class FakeClipPlayer : public ClipPlayer {
    Q_OBJECT
public:
    QStringList played; // asset paths in the order started
    int stops = 0;
    int releases = 0;
    bool endAtOnce = false;   // a clip so short it ends inside play()
    bool endOnStop = false;   // stopping reports the end, as the real player does

    void play(const QString &assetPath) override {
        // Recorded before the signal, because a handler of ended() may start the next clip inside
        // this call, and the list must keep the order of starting.
        played << assetPath;
        if (endAtOnce) emit ended();
    }
    void stop() override {
        ++stops;
        if (endOnStop) emit ended();
    }
    // Counts without emitting ended(), so a chain whose player was released has to finish by its
    // time-out.
    void release() override { ++releases; }
    // Ends a clip from outside. It does not check that one is running, so a test can also send an
    // end that comes late.
    void finishClip() { emit ended(); }
};

// "score_60" becomes "caller/de/score_60.mp3"; the folder matches the language that Rig gives its
// caller.
QString clipPath(const QString &clip) { return QStringLiteral("caller/de/") + clip + QStringLiteral(".mp3"); }

// A game whose seats start at the given rests (seat 0's rest is the common
// start score), with the visits added in turn.
LocalGame playedGame(const QList<int> &starts, const QList<int> &scores, bool doubleOut = true,
                     bool masterOut = false, bool doubleIn = false, int legsToWin = 1) {
    QStringList players;
    QList<std::optional<int>> handicap;
    // Each seat gets an explicit start, seat 0 included: {501, 40} gives a common start of 501 and
    // the handicaps 501 and 40. The list must not be empty, since first() is read below.
    for (int i = 0; i < starts.size(); ++i) {
        players << QStringLiteral("Spieler %1").arg(i + 1);
        handicap << starts[i];
    }
    LocalGame game(doubleOut, legsToWin, players, starts.first(), {}, doubleIn, handicap, masterOut);
    game.recompute();
    for (int score : scores) game.add(score);
    return game;
}

QStringList clipPaths(const QStringList &clips) {
    QStringList paths;
    for (const QString &c : clips) paths << clipPath(c);
    return paths;
}

} // namespace

// Checks the caller in three layers: the free functions that choose clips from a LocalGame, the
// CallerPlayer chain on a fake player with a hand-driven clock, and the MediaClipPlayer on real
// files. The chain tests build a Rig, call say() and then end clips by hand or advance the clock.
// Tests on the real player wait on the event loop instead.
class TestCaller : public QObject {
    Q_OBJECT

    // A caller on a fake player; `made` counts how often the factory ran.
    struct Rig {
        // Turns null when the player is deleted, which is how tests see that the caller got rid of
        // it.
        QPointer<FakeClipPlayer> fake;
        int made = 0;
        // Declared last, so it is destroyed first, while the members its factory writes to still
        // exist.
        std::unique_ptr<CallerPlayer> caller;
        Rig() {
            // The factory captures the Rig's address, so a Rig must stay where it was built. The
            // player it returns is not deleted here; that is left to the caller.
            caller = std::make_unique<CallerPlayer>(QStringLiteral("de"), [this]() -> ClipPlayer * {
                ++made;
                fake = new FakeClipPlayer;
                return fake;
            });
        }
        // Empty before the first clip and also after the player was deleted, so read it before
        // disposing.
        QStringList played() const { return fake ? fake->played : QStringList(); }
    };

    // A clip's time-out runs on it; a test that never steps it has clips that
    // wait for their end for ever.
    std::unique_ptr<ManualClock> clock;

private slots:
    // Runs before each test function and each data row, so no time carries over. No test passes
    // the clock to a CallerPlayer, so it has to exist before one is built.
    void init() { clock = std::make_unique<ManualClock>(); }
    void cleanup() { clock.reset(); }

    // In each row the scores go to the seats in turn, and `clips` is what is expected after the
    // last of them. With two seats and one score, seat 0 has thrown and seat 1 is next.
    void clipsAfterAVisit_data() {
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<QString>("out"); // "single", "double" or "master"
        QTest::addColumn<bool>("doubleIn");
        QTest::addColumn<int>("legsToWin");
        QTest::addColumn<QStringList>("clips");
        using L = QList<int>;
        const QString d = QStringLiteral("double");
        QTest::newRow("score, then the next seat's rest") << L{501, 40} << L{60} << d << false << 1
                                                           << QStringList{"score_60", "require_40"};
        // 50 - 60 is below zero, so the visit counts nothing and the score itself is not called.
        // The next seat's 40 is called all the same.
        QTest::newRow("bust says no score") << L{50, 40} << L{60} << d << false << 1
                                            << QStringList{"no_score", "require_40"};
        // 41 - 40 leaves 1, which no double can finish, so with double out this is a bust too.
        QTest::newRow("leaving one busts") << L{41, 100} << L{40} << d << false << 1
                                           << QStringList{"no_score", "require_100"};
        QTest::newRow("score of 0") << L{501, 40} << L{0} << d << false << 1 << QStringList{"no_score", "require_40"};
        // 169 is below 170 but cannot be finished with three darts on a double, so the call stops
        // after the score.
        QTest::newRow("bogey rest is not called") << L{501, 169} << L{60} << d << false << 1
                                                  << QStringList{"score_60"};
        QTest::newRow("rest above 170") << L{501, 171} << L{180} << d << false << 1 << QStringList{"score_180"};
        QTest::newRow("highest finish") << L{501, 170} << L{26} << d << false << 1
                                        << QStringList{"score_26", "require_170"};
        // With a single seat the next thrower is the same one: 101 - 61 = 40.
        QTest::newRow("one seat hears its own rest") << L{101} << L{61} << d << false << 1
                                                     << QStringList{"score_61", "require_40"};
        // Two legs are needed, so this ends a leg and not the game. The other seat's 100 is left
        // out, although it could be finished.
        QTest::newRow("leg won") << L{40, 100} << L{40} << d << false << 2 << QStringList{"game_shot"};
        QTest::newRow("game won") << L{40, 100} << L{40} << d << false << 1 << QStringList{"game_shot_match"};
        // Each 40 clears a rest of 40, so three visits are three legs, and with two needed the
        // third decides the game.
        QTest::newRow("last leg of three") << L{40, 40} << L{40, 40, 40} << d << false << 2
                                           << QStringList{"game_shot_match"};
        // 101 - 100 leaves 1, which is no bust with single out, so the score is called; there is
        // just no call for a rest of 1.
        QTest::newRow("single out, rest 1") << L{101} << L{100} << QStringLiteral("single") << false << 1
                                            << QStringList{"score_100"};
        QTest::newRow("single out, rest 3") << L{101} << L{98} << QStringLiteral("single") << false << 1
                                            << QStringList{"score_98", "require_3"};
        // 219 - 60 leaves 159, which three darts finish only on a treble (60 + 60 + 39). Master
        // out allows that, yet the rest is not called.
        QTest::newRow("master out only finish is not called") << L{219} << L{60} << QStringLiteral("master")
                                                              << false << 1 << QStringList{"score_60"};
        QTest::newRow("master out, rest 3") << L{63} << L{60} << QStringLiteral("master") << false << 1
                                            << QStringList{"score_60", "require_3"};
        // Seat 1 has 40 left but has not opened its score yet, so it cannot finish and its rest is
        // not called.
        QTest::newRow("double in, next seat not in") << L{501, 40} << L{60} << d << true << 1
                                                     << QStringList{"score_60"};
        // Seat 1 scored in the second visit, 100 - 60 = 40, so it is in by the time seat 0's
        // second 60 is called.
        QTest::newRow("double in, next seat in") << L{501, 100} << L{60, 60, 60} << d << true << 1
                                                 << QStringList{"score_60", "require_40"};
        QTest::newRow("no visits") << L{501, 40} << L{} << d << false << 1 << QStringList{};
    }
    void clipsAfterAVisit() {
        QFETCH(QList<int>, starts);
        QFETCH(QList<int>, scores);
        QFETCH(QString, out);
        QFETCH(bool, doubleIn);
        QFETCH(int, legsToWin);
        QFETCH(QStringList, clips);
        const bool masterOut = out == QLatin1String("master");
        // Master out is passed with doubleOut set as well; only "single" turns it off.
        const LocalGame game =
            playedGame(starts, scores, out != QLatin1String("single"), masterOut, doubleIn, legsToWin);
        // Makes sure the game took each visit; otherwise the clips below would belong to a
        // different visit than the row means.
        QCOMPARE(game.visits.size(), scores.size());
        QCOMPARE(callerAfterVisit(game), clips);
    }

    void noRequireOnceTheGameIsWon() {
        // Seat 1 still has 40 left here, so the empty result comes from the win and not from a
        // rest that cannot be called.
        const LocalGame game = playedGame({40, 40}, {40});
        QVERIFY(game.winner());
        QCOMPARE(callerRequire(game), QStringList{});
        QCOMPARE(callerRequire(playedGame({32, 501}, {})), QStringList{QStringLiteral("require_32")});
    }

    // Every clip the caller can name ships with the app, and nothing else does.
    void everyCallableClipIsRendered() {
        // The clips that carry no number; the loops below add the numbered ones by asking the
        // caller itself.
        QSet<QString> callable{QStringLiteral("game_on"), QStringLiteral("game_shot"),
                               QStringLiteral("game_shot_match"), QStringLiteral("no_score")};
        for (int score = 1; score <= 180; ++score) {
            if (!isPossibleScore(score)) continue;
            // From 501 even 180 leaves 321, too high for a finish, so this loop adds score clips
            // and no rests.
            const QStringList clips = callerAfterVisit(playedGame({501}, {score}));
            QCOMPARE(clips.value(0), QStringLiteral("score_%1").arg(score));
            callable += QSet<QString>(clips.begin(), clips.end());
        }
        for (const QString &out : {QStringLiteral("single"), QStringLiteral("double"), QStringLiteral("master")}) {
            // Runs past 170 on purpose: a rest called above the highest finish would upset the
            // total below.
            for (int rest = 0; rest <= 200; ++rest) {
                const QStringList clips =
                    callerRequire(playedGame({rest}, {}, out != QLatin1String("single"), out == QLatin1String("master")));
                callable += QSet<QString>(clips.begin(), clips.end());
            }
        }
        // 4 clips without a number. 171 scores: 1 to 180 without the nine that three darts cannot
        // make (163, 166, 169, 172, 173, 175, 176, 178, 179). 162 rests: 2 to 170 without 159,
        // 162, 163, 165, 166, 168 and 169. Single and master out add no rests of their own.
        QCOMPARE(callable.size(), 4 + 171 + 162);

        // Checks the source assets and the copy in the build folder, so a stale copy fails as
        // well.
        for (const QString &assets : {QStringLiteral(QUILLON_SOURCE_DIR "/assets"),
                                      QStringLiteral(QUILLON_BIN_DIR "/data/app_assets")}) {
            const QDir folder(assets + QStringLiteral("/caller/de"));
            QSet<QString> shipped;
            for (const QString &file : folder.entryList({QStringLiteral("*.mp3")}, QDir::Files)) {
                shipped << file.chopped(4);
                // Each file is an MPEG audio stream: a frame sync or an ID3 tag up front.
                QFile f(folder.filePath(file));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QByteArray head = f.read(3);
                // A frame sync is eleven set bits: 0xff, then a byte whose top three bits are set,
                // as in 0xfb & 0xe0 == 0xe0. The uchar casts matter where char is signed, and the
                // size check keeps a truncated file from being read past its end.
                QVERIFY2(head == "ID3" || (head.size() == 3 && uchar(head[0]) == 0xff && (uchar(head[1]) & 0xe0) == 0xe0),
                         qPrintable(file));
            }
            // First the files that nothing calls, then the calls that have no file. A missing
            // folder gives an empty `shipped` and fails the second check.
            QCOMPARE(shipped - callable, QSet<QString>());
            QCOMPARE(callable - shipped, QSet<QString>());
        }
    }

    void assetPathOfAClip() {
        QCOMPARE(CallerPlayer::assetPath(QStringLiteral("de"), QStringLiteral("score_60")),
                 QStringLiteral("caller/de/score_60.mp3"));
    }

    void playsClipsOneAfterAnother() {
        Rig rig;
        QVERIFY(!rig.caller->hasPlayer()); // made on first use only
        rig.caller->say({QStringLiteral("score_60"), QStringLiteral("require_40")});
        QCOMPARE(rig.made, 1);
        // Only the first clip has started; the second waits for the end of this one.
        QCOMPARE(rig.played(), clipPaths({QStringLiteral("score_60")}));
        QVERIFY(rig.caller->busy());
        rig.fake->finishClip();
        QCOMPARE(rig.played(), clipPaths({QStringLiteral("score_60"), QStringLiteral("require_40")}));
        rig.fake->finishClip();
        QVERIFY(!rig.caller->busy());
        QVERIFY(rig.caller->queue().isEmpty());

        // The player is kept for the next call.
        rig.caller->say({QStringLiteral("no_score")});
        QCOMPARE(rig.made, 1);
        QCOMPARE(rig.played().last(), clipPath(QStringLiteral("no_score")));
    }

    void secondCallReplacesWhatIsStillQueued() {
        Rig rig;
        rig.caller->say({QStringLiteral("score_60"), QStringLiteral("require_40")});
        // Replaces the waiting require_40, so three ends in all finish the chain: score_60,
        // no_score and require_32.
        rig.caller->say({QStringLiteral("no_score"), QStringLiteral("require_32")});
        // The clip being played is not cut, and no second chain starts.
        QCOMPARE(rig.played(), clipPaths({QStringLiteral("score_60")}));
        rig.fake->finishClip();
        rig.fake->finishClip();
        rig.fake->finishClip();
        QCOMPARE(rig.played(), clipPaths({QStringLiteral("score_60"), QStringLiteral("no_score"),
                                          QStringLiteral("require_32")}));
        QVERIFY(!rig.caller->busy());
    }

    void emptyCallIsIgnored() {
        Rig rig;
        rig.caller->say({});
        QVERIFY(!rig.caller->hasPlayer());
        QVERIFY(!rig.caller->busy());

        rig.caller->say({QStringLiteral("score_1"), QStringLiteral("require_2")});
        rig.caller->say({});
        // The queue holds what is still to come, without the running score_1. An empty call leaves
        // it alone, unlike a new call with clips.
        QCOMPARE(rig.caller->queue(), QStringList{QStringLiteral("require_2")});
    }

    void clipThatEndsInsidePlayIsNotMissed() {
        Rig rig;
        rig.caller->say({QStringLiteral("game_on")});
        // Set after game_on has started, so that clip still waits for finishClip(). The one end
        // sent below must then carry the chain through three clips that each end inside their own
        // play().
        rig.fake->endAtOnce = true;
        rig.caller->say({QStringLiteral("score_26"), QStringLiteral("require_100"), QStringLiteral("no_score")});
        rig.fake->finishClip();
        QCOMPARE(rig.played(), clipPaths({QStringLiteral("game_on"), QStringLiteral("score_26"),
                                          QStringLiteral("require_100"), QStringLiteral("no_score")}));
        QVERIFY(!rig.caller->busy());
    }

    void clipWithoutEndGivesWayAfterTheTimeout() {
        Rig rig;
        rig.caller->say({QStringLiteral("score_45"), QStringLiteral("require_81")});
        QCOMPARE(rig.played().size(), 1);
        // One millisecond short of the limit nothing may move on; the next step reaches it
        // exactly.
        clock->advance(CallerPlayer::endTimeoutMs - 1);
        QCOMPARE(rig.played().size(), 1);
        clock->advance(1);
        QCOMPARE(rig.played().size(), 2);
        QVERIFY(rig.caller->busy());
        // The second clip gets a full time-out of its own, counted from its start.
        clock->advance(CallerPlayer::endTimeoutMs);
        QVERIFY(!rig.caller->busy());
        // A late end of the timed-out clip must not skip anything.
        rig.caller->say({QStringLiteral("no_score"), QStringLiteral("require_40")});
        rig.fake->finishClip();
        rig.fake->finishClip();
        // mid(2) skips the two clips that timed out above.
        QCOMPARE(rig.played().mid(2), clipPaths({QStringLiteral("no_score"), QStringLiteral("require_40")}));
    }

    void factoryWithoutPlayerStillEndsTheChain() {
        CallerPlayer caller(QStringLiteral("de"), [] { return nullptr; });
        caller.say({QStringLiteral("score_1"), QStringLiteral("no_score")});
        QVERIFY(caller.busy());
        // Without a player nothing reports an end, so each of the two clips uses up one whole
        // time-out.
        clock->advance(2 * CallerPlayer::endTimeoutMs);
        QVERIFY(!caller.busy());
    }

    void stopSilencesAndLetsTheChainRunOut() {
        Rig rig;
        rig.caller->say({QStringLiteral("score_100"), QStringLiteral("require_40")});
        rig.caller->stop();
        QCOMPARE(rig.fake->stops, 1);
        QVERIFY(rig.caller->queue().isEmpty());
        // The chain still waits for the stopped clip's end; what is said
        // meanwhile follows it.
        QVERIFY(rig.caller->busy());
        rig.caller->say({QStringLiteral("game_on")});
        // game_on is queued but not started, because the stopped clip has not reported its end
        // yet.
        QCOMPARE(rig.played().size(), 1);
        rig.fake->finishClip();
        QCOMPARE(rig.played(), clipPaths({QStringLiteral("score_100"), QStringLiteral("game_on")}));
    }

    void stopOnARealPlayerEndsTheChain() {
        Rig rig;
        rig.caller->say({QStringLiteral("score_100"), QStringLiteral("require_60")});
        // The end now arrives inside stop(). The queue has to be empty by then, or that end would
        // start require_60.
        rig.fake->endOnStop = true;
        rig.caller->stop();
        QVERIFY(!rig.caller->busy());
        QCOMPARE(rig.played().size(), 1);
    }

    void stopBeforeAnyClipMakesNoPlayer() {
        Rig rig;
        // Neither call may run the factory just to have something to stop or release.
        rig.caller->stop();
        rig.caller->dispose();
        QCOMPARE(rig.made, 0);
    }

    void disposeReleasesThePlayer() {
        Rig rig;
        rig.caller->say({QStringLiteral("score_60"), QStringLiteral("require_40")});
        QPointer<FakeClipPlayer> fake = rig.fake;
        rig.caller->dispose();
        QCOMPARE(fake->releases, 1);
        QVERIFY(!rig.caller->hasPlayer());
        QVERIFY(rig.caller->queue().isEmpty());
        // Deletion may wait for the event loop, so the check spins it instead of looking once.
        QTRY_VERIFY_WITH_TIMEOUT(fake.isNull(), 2000);
        // The released clip never reports its end: the time-out ends the chain.
        QVERIFY(rig.caller->busy());
        clock->advance(CallerPlayer::endTimeoutMs);
        QVERIFY(!rig.caller->busy());
        rig.caller.reset(); // a second release must not happen
    }

    void callerGoingAwayMidClipIsSafe() {
        Rig rig;
        rig.caller->say({QStringLiteral("score_60"), QStringLiteral("require_40")});
        QPointer<FakeClipPlayer> fake = rig.fake;
        // Destroys the caller with one clip running and one queued; the player must go with it.
        rig.caller.reset();
        QTRY_VERIFY_WITH_TIMEOUT(fake.isNull(), 2000);
    }

    void missingClipReportsItsEnd() {
        MediaClipPlayer player(QDir::tempPath() + QStringLiteral("/no-such-assets"));
        QSignalSpy ended(&player, &ClipPlayer::ended);
        player.play(clipPath(QStringLiteral("score_60")));
        QCOMPARE(ended.size(), 0); // reported from the event loop, not inside play
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 2000);
        player.stop();
        QCOMPARE(ended.size(), 1); // one end per clip

    }

    // The default player makes a MediaClipPlayer on the assets folder set at
    // start-up; clips it cannot find do not hold up the chain.
    void defaultPlayerSkipsMissingClips() {
        CallerPlayer::setAssetsDir(QStringLiteral(QUILLON_BIN_DIR "/data/app_assets"));
        CallerPlayer caller;
        caller.say({QStringLiteral("no_such_clip"), QStringLiteral("no_other_clip")});
        QVERIFY(caller.hasPlayer());
        QVERIFY(caller.busy());
        // The manual clock is not advanced here, so the chain can end only through the ends the
        // player reports, not by time-out.
        QTRY_VERIFY_WITH_TIMEOUT(!caller.busy(), 2000);
        caller.dispose();
        QVERIFY(!caller.hasPlayer());
        // The folder is static and shared by later callers, so it is put back to empty for the
        // tests that follow.
        CallerPlayer::setAssetsDir(QString());
    }

    void lateReportDoesNotEndTheNextClip() {
        MediaClipPlayer player(QStringLiteral(QUILLON_BIN_DIR "/data/app_assets"));
        QSignalSpy ended(&player, &ClipPlayer::ended);
        player.play(clipPath(QStringLiteral("no_such_clip"))); // its end is still on its way
        // stop() reports the end at once, while the report queued by play() is still pending and
        // must then count for nothing.
        player.stop();
        QCOMPARE(ended.size(), 1);
        // Read right after the late report, before anything the new clip reports.
        int endsAfterTheLateReport = -1;
        // Queued behind the late report, and events posted to one object arrive in order, so this
        // reads the count just after it. Had that report ended the new clip, the value would be 2;
        // -1 means it has not been read yet.
        QMetaObject::invokeMethod(&player, [&] { endsAfterTheLateReport = int(ended.size()); }, Qt::QueuedConnection);
        player.play(clipPath(QStringLiteral("game_shot_match")));
        QTRY_VERIFY(endsAfterTheLateReport >= 0);
        QCOMPARE(endsAfterTheLateReport, 1);
        // The new clip ends once: by its own end (at once without an audio device) or by stop.
        player.stop();
        QCOMPARE(ended.size(), 2);
    }

    // The committed clips are audio Qt Multimedia can read, of a spoken length.
    void renderedClipsDecode() {
        const QString assets = QStringLiteral(QUILLON_BIN_DIR "/data/app_assets");
        MediaClipPlayer picksBackend(assets); // the media backend is chosen as in the app
        QMediaPlayer media;
        for (const QString &clip : {QStringLiteral("game_on"), QStringLiteral("score_180"),
                                    QStringLiteral("require_170"), QStringLiteral("game_shot_match")}) {
            media.setSource(QUrl::fromLocalFile(assets + QLatin1Char('/') + clipPath(clip)));
            QTRY_VERIFY2_WITH_TIMEOUT(media.mediaStatus() == QMediaPlayer::LoadedMedia, qPrintable(clip), 5000);
            // Durations are in milliseconds. The lower bound catches clips that load but are all
            // but empty, the upper one clips far too long for a call.
            QVERIFY2(media.duration() >= 400 && media.duration() <= 4000,
                     qPrintable(clip + QLatin1Char(' ') + QString::number(media.duration())));
        }
    }

    void realClipPlaysThroughQtMultimedia() {
        const QString assets = QStringLiteral(QUILLON_BIN_DIR "/data/app_assets");
        MediaClipPlayer player(assets);
        if (QMediaDevices::audioOutputs().isEmpty()) {
            QSKIP("No audio output device on this machine; the real playback cannot be heard here.");
        }
        QSignalSpy ended(&player, &ClipPlayer::ended);
        // Real time, hiding the manual clock of the same name, since the playback under test runs
        // in real time.
        QElapsedTimer clock;
        clock.start();
        player.play(clipPath(QStringLiteral("game_on")));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 6000);
        // The clip lasts about a second; a failed playback ends at once.
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
        player.release();
    }
};

QTEST_MAIN(TestCaller)
#include "tst_caller.moc"
