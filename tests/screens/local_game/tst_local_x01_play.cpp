// A whole local game as a person plays it in the app shell: set up 301
// single out against a computer opponent with taps, throw with the keys, hear
// the caller, see the summary and finish.

#include "caller/clip_player.h"
#include "core/clock.h"
#include "scoreboard/external_display.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/local_game/local_setup_screen_state.h"
#include "screens/local_game/local_summary_screen_state.h"
#include "support/await.h"
#include "support/view_harness.h"
#include "ui/interaction.h"
#include "ui/toast_host.h"

#include <QTest>

namespace {

QStringList g_clips;

class RecordedClips : public ClipPlayer {
public:
    void play(const QString &path) override {
        g_clips << path.section(QLatin1Char('/'), -1).chopped(4);
        QMetaObject::invokeMethod(this, &ClipPlayer::ended, Qt::QueuedConnection);
    }
    void stop() override {}
    void release() override {}
};

// The setup's way into the scorer: the page opens with the game the setup
// made, its bots on a fixed seed and its caller recorded.
class RecordingInteraction : public ViewInteraction {
public:
    using ViewInteraction::ViewInteraction;
    QCoro::Task<QString> push(QString file, QVariantMap properties) override {
        if (file == LocalScorerScreen::page()) {
            LocalScorerGame opened = properties.value(QStringLiteral("game")).value<LocalScorerGame>();
            opened.seed = 11;
            opened.clips = []() -> ClipPlayer * { return new RecordedClips; };
            properties = LocalScorerScreen::pageProperties(std::move(opened));
        }
        return ViewInteraction::push(std::move(file), std::move(properties));
    }
};

} // namespace

class TestLocalX01Play : public QObject {
    Q_OBJECT

    static void typeKeys(ViewHarness &h, const QString &digits) {
        for (const QChar c : digits) h.key(KeyId(c.unicode()));
        h.key(Keys::enter);
    }

    // A tap while a page still slides in or out goes nowhere.
    static bool tapWhenIdle(ViewHarness &h, const QString &name) {
        QQuickItem *stack = h.find(QStringLiteral("navigator"));
        if (stack && !QTest::qWaitFor([stack]() { return !stack->property("busy").toBool(); }, 3000)) return false;
        return h.tap(name);
    }

private slots:
    void setUpPlayAndFinish() {
        ManualClock clock; // the bot's darts and the win countdown, stepped below
        ViewHarness h(QSize(1280, 720));
        QQuickItem *setupPage = h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                                          "Page { background: null; LocalSetupScreen { anchors.fill: parent } }");
        QVERIFY(setupPage);
        auto *setup = setupPage->findChild<LocalSetupScreenState *>();
        QVERIFY(setup);
        RecordingInteraction ui(setup->view());
        setup->setInteraction(&ui);

        // The form: the second person goes, a computer opponent comes, 301 single out, one leg.
        QVERIFY(h.tap(QStringLiteral("remove-1")));
        QTRY_VERIFY(!h.find(QStringLiteral("name-1")));
        QVERIFY(h.tap(QStringLiteral("add-bot")));
        QVERIFY(h.tap(QStringLiteral("bot-kreisklasse")));
        QVERIFY(h.waitFor(QStringLiteral("bot-seat-1")));
        QVERIFY(h.tap(QStringLiteral("start-301")));
        QVERIFY(h.tap(QStringLiteral("out-single")));
        QVERIFY(h.tap(QStringLiteral("legs")));
        QVERIFY(h.tap(QStringLiteral("legs-1")));
        QVERIFY(tapWhenIdle(h, QStringLiteral("start-game")));

        // The scorer, at the keyboard.
        QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
        auto *scorerPage = h.find(QStringLiteral("localScorerScreen"));
        QVERIFY(scorerPage);
        auto *scorer = scorerPage->property("logic").value<LocalScorerScreenState *>();
        QVERIFY(scorer);
        QCOMPARE(scorer->game().players, (QStringList{"Spieler 1", "Kreisklassen-Kalle"}));
        QCOMPARE(scorer->game().modeLabel(), QStringLiteral("301 Single Out"));
        QCOMPARE(scorer->game().legsToWin, 1);
        QCOMPARE(h.text(QStringLiteral("scorer-title")), QStringLiteral("301 Single Out"));
        QCOMPARE(h.session()->lastLocalSetup(),
                 (QStringList{"name:Spieler 1", "bot:kreisklasse", "mode:301", "do:0", "mo:0", "di:0", "legs:1"}));

        typeKeys(h, QStringLiteral("180"));
        QCOMPARE(scorer->game().remaining()[0], 121);
        // The bot answers dart by dart, then it is the person's turn again.
        QTRY_VERIFY(scorer->botVisit());
        clock.advance(3 * h.session()->botDartDelay());
        QCOMPARE(scorer->botDartsShown(), 3);
        clock.advance(h.session()->botDartDelay());
        QVERIFY(scorer->game().visits.size() == 2 && !scorer->botVisit());
        QCOMPARE(scorer->game().turn(), 0);
        QVERIFY(!scorer->game().winner());

        typeKeys(h, QStringLiteral("121")); // three darts at least: no question
        QVERIFY(scorer->game().winner() == 0);

        // After the countdown, the summary with its own board.
        clock.advance(4 * LocalScorerScreenState::winTickMs);
        QVERIFY(!scorer->summaryShown());
        clock.advance(LocalScorerScreenState::winTickMs);
        QVERIFY(h.waitFor(QStringLiteral("summary-done")));
        QCOMPARE(h.text(QStringLiteral("summary-headline")), QStringLiteral("Sieg für Spieler 1"));
        QVERIFY(scorer->summaryShown());
        // The scoreboard shows the summary's board, not the scorer's.
        const auto board = ExternalDisplay::current();
        QVERIFY(board && board->summary);
        QCOMPARE(ExternalDisplay::owner(), nullptr);
        QVERIFY(g_clips.contains(QStringLiteral("game_on")));
        QVERIFY(g_clips.contains(QStringLiteral("score_180")));
        QCOMPARE(g_clips.last(), QStringLiteral("game_shot_match"));
        h.shoot(QStringLiteral("play-summary"));

        // "Fertig" closes the summary and the scorer: back at the setup.
        QVERIFY(tapWhenIdle(h, QStringLiteral("summary-done")));
        QTRY_VERIFY(!h.find(QStringLiteral("localScorerScreen")));
        QTRY_COMPARE(h.navigator()->depth(), 0);
        QVERIFY(!ExternalDisplay::current()); // the summary's board went with it
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestLocalX01Play)
#include "tst_local_x01_play.moc"
