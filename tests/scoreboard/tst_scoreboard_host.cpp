// The scoreboard beside the app, as the Linux host's switch runs it: the real
// app module in the host window, the scoreboard entry in a second window, and
// a local game's board states travelling from the app through the host to
// the scoreboard, which is read back item by item.

#include "boards.h"

#include "support/test_env.h"

#include "host/host_window.cpp"

#include "core/clock.h"
#include "scoreboard/external_display.h"
#include "scoreboard/game_display.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_app_state.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/local_game/local_summary_screen.h"
#include "support/silent_clips.h"
#include "support/ui_script.h"
#include "session/session.h"
#include "ui/theme.h"

#include <QQuickItem>
#include <QTest>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

} // namespace

class TestScoreboardHost : public QObject {
    Q_OBJECT
    TestEnv m_env;
    std::unique_ptr<ScoreboardWindow> m_board;
    std::unique_ptr<HostWindow> m_host;

    ScoreboardAppState *shown() const { return scoreboardStateOf(m_board->engine()); }
    QString text(const QString &name) const {
        QQuickItem *i = findItem(m_board->engine()->view()->contentItem(), name);
        return i ? i->property("text").toString() : QStringLiteral("<%1 missing>").arg(name);
    }
    Session *session() const { return m_host->engine()->view()->rootObject()->property("session").value<Session *>(); }

private slots:
    void initTestCase() {
        m_board = std::make_unique<ScoreboardWindow>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        m_host = std::make_unique<HostWindow>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        m_host->setDisplayListener([this](const QVariant &json) { m_board->update(json); });
        QVERIFY(createWindows(*m_host, m_board.get())); // as the host's switch does
        QTRY_VERIFY(session()->ready());
    }

    // On one screen the app and the scoreboard stand side by side in its free
    // area, neither over the other, and the app stays a normal window.
    void windowsStandSideBySide() {
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QWindow *app = m_host->engine()->view();
        QWindow *board = m_board->engine()->view();
        QTRY_VERIFY(app->opacity() > 0.99); // its first frame is up
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY(area.contains(app->frameGeometry()));
        QTRY_VERIFY(area.contains(board->frameGeometry()));
        QVERIFY(!app->frameGeometry().intersects(board->frameGeometry()));
        QVERIFY(!m_host->fullscreen());
        QVERIFY(!app->windowStates().testFlag(Qt::WindowFullScreen));
        QVERIFY(!board->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(app->width() > board->width());
    }

    void besideLayout_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1080);
        QTest::newRow("below a panel") << QRect(0, 32, 1280, 688);
        QTest::newRow("portrait") << QRect(0, 0, 1080, 1920);
        QTest::newRow("low and wide") << QRect(0, 0, 2560, 400);
    }
    void besideLayout() {
        QFETCH(QRect, area);
        const BesideLayout beside = ::besideLayout(area);
        QVERIFY(area.contains(beside.app));
        QVERIFY(area.contains(beside.board));
        QVERIFY(!beside.app.intersects(beside.board));
        QVERIFY(beside.app.width() > beside.board.width());
        QVERIFY(qAbs(beside.board.width() * 9 - beside.board.height() * 16) <= 16);
    }

    void idleUntilABoardIsPublished() {
        QVERIFY(shown());
        QVERIFY(shown()->idle());
        QVERIFY(findItem(m_board->engine()->view()->contentItem(), QStringLiteral("scoreboardIdle"))->isVisible());
    }

    // Every visit of a local game reaches the scoreboard as the local scorer
    // publishes it, then its summary, then nothing.
    void localGameTravelsToTheScoreboard() {
        ManualClock clock; // the win countdown is stepped below
        LocalGame game(true, 2, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 301);
        game.recompute();
        // No audio device in the test: the caller's clips are played by nobody.
        auto scorer = std::make_unique<LocalScorerScreenState>(LocalScorerGame{game, std::nullopt, std::nullopt, silentClips()});
        std::optional<LocalGame> summarised;
        UiScript ui;
        ui.answer = [&summarised](const UiScript::Asked &a) -> QVariant {
            if (a.file == QLatin1String("CheckoutDartsDialog.qml")) return a.properties.value(QStringLiteral("minimum"));
            if (a.kind == QLatin1String("dialog")) return true;
            // The summary page shows its board without an owner and stays until the test has looked.
            const LocalGame finished = *a.properties.value(QStringLiteral("summary")).value<LocalSummary>().game;
            summarised = finished;
            ExternalDisplay::show(summaryBoard(finished));
            return UiScript::held();
        };
        scorer->setSession(session());
        scorer->setInteraction(&ui);
        scorer->start();

        // True once the scoreboard shows exactly what the scorer publishes now.
        const auto arrived = [&]() {
            return QTest::qWaitFor([&]() { return shown()->shown() == std::optional<BoardState>(scorer->board()); }, 5000);
        };
        scorer->begin();
        QVERIFY(arrived());
        QCOMPARE(text(QStringLiteral("board-title")), scorer->board().title);

        // Leg 1: Anna 100 140 61 (checked out); leg 2: Jörg 100 96 41, Anna 140 20.
        for (int score : {100, 60, 140, 45, 61, 100, 140, 96, 20, 41}) {
            scorer->enterScore(score);
            QVERIFY2(arrived(), qPrintable(QString::number(score)));
        }
        const BoardState &now = *shown()->shown();
        QCOMPARE(now.sides.size(), 2);
        QCOMPARE(now.sides[0].score, QStringLiteral("141"));
        QCOMPARE(now.sides[1].history->last(), (ThrowEntry{9, 41, 64, false, false}));
        QCOMPARE(now.sides[0].legs, std::optional<int>(1));
        QVERIFY(now.sides[0].active && now.sides[1].startsLeg);
        // Both sides carry a history: the two-sided board, read back from its items.
        QVERIFY(findItem(m_board->engine()->view()->contentItem(), QStringLiteral("board-kb")));
        QCOMPARE(text(QStringLiteral("kbSide-0-rest")), QStringLiteral("141"));
        QCOMPARE(text(QStringLiteral("kbSide-1-name-0")), QStringLiteral("Jörg Müller"));
        QCOMPARE(text(QStringLiteral("kbBoard-legs-left")), QStringLiteral("1"));

        scorer->enterScore(141); // Anna checks out: 2 : 0
        clock.advance(5 * LocalScorerScreenState::winTickMs);
        QVERIFY(summarised.has_value());
        QTRY_VERIFY(shown()->shown() && shown()->shown()->summary);
        QTRY_COMPARE(text(QStringLiteral("board-headline")), QStringLiteral("Sieg für Anna Berg"));
        QCOMPARE(text(QStringLiteral("board-subline")), QStringLiteral("2 : 0 Legs · 301 Double Out · Breaks 1 : 0"));
        QCOMPARE(text(QStringLiteral("board-row-0-cell-0")), QStringLiteral("2"));

        // "done": the scorer clears the display and closes its page (no result
        // of its own); nothing else is registered, so the scoreboard goes idle.
        ui.finishPage(QStringLiteral("done"));
        QTRY_VERIFY(ui.log.contains(QStringLiteral("close")));
        QTRY_VERIFY(shown()->idle());
        QVERIFY(findItem(m_board->engine()->view()->contentItem(), QStringLiteral("scoreboardIdle"))->isVisible());
        scorer.reset();
        QVERIFY(shown()->idle());
    }

    void paletteOfTheAppReachesTheScoreboard() {
        ExternalDisplay::show(boards::waiting(3));
        QTRY_VERIFY(!shown()->idle());
        QCoro::waitFor(session()->setPalette(QStringLiteral("light")));
        QTRY_COMPARE(shown()->palette(), QStringLiteral("light"));
        QCOMPARE(Theme::ownFor(m_board->engine()->view()->engine())->palette(), QStringLiteral("light"));
        QCOMPARE(text(QStringLiteral("board-badge-text")), QStringLiteral("BOARD 3"));
    }

    // A scoreboard that starts late asks with "ready" and gets the board that is up.
    void lateScoreboardGetsTheCurrentBoard() {
        ScoreboardWindow late(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        late.update(QString::fromUtf8(boards::cards(3).encode(QStringLiteral("dark"))));
        QVERIFY(late.create(QSize(640, 360)));
        ScoreboardAppState *state = scoreboardStateOf(late.engine());
        QTRY_VERIFY(state->shown() && state->shown()->title == boards::cards(3).title);
        QCOMPARE(state->palette(), QStringLiteral("dark"));
    }

    void cleanupTestCase() {
        ExternalDisplay::clear();
        m_host.reset();
        m_board.reset();
    }
};

QTEST_MAIN(TestScoreboardHost)
#include "tst_scoreboard_host.moc"
