// The scoreboard beside the app, as the Linux host's switch runs it: the real
// app module in the host window, the scoreboard entry in a second window, and
// a local game's board states travelling from the app through the host to
// the scoreboard, which is read back item by item.

#include "boards.h"

#include "support/test_env.h"

#include "host/host_window.cpp"

#include "scoreboard/external_display.h"
#include "scoreboard/game_display.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_app_state.h"
#include "session/session.h"
#include "ui/theme.h"

#include <QQuickItem>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

QString fixed(double v) { return QString::number(v, 'f', 1); }

// The board a two-seat local scorer publishes after every change.
BoardState scorerBoard(const LocalGame &g) {
    BoardState b;
    b.title = g.modeLabel() + QStringLiteral(" · First to ") + QString::number(g.legsToWin);
    const std::optional<int> winner = g.winner();
    b.info = winner ? QStringLiteral("Spiel beendet") : QStringLiteral("Leg ") + QString::number(g.legNo());
    const int starter = (g.starterOffset + g.legNo() - 1) % g.seats();
    for (int seat = 0; seat < g.seats(); ++seat) {
        QList<ScoredVisit> game, leg;
        for (const LocalVisit &v : g.visits)
            if (v.seat == seat) game.append({v.bust, v.checkout, v.darts, v.score});
        for (const LocalVisit &v : g.legVisits(seat)) leg.append({v.bust, v.checkout, v.darts, v.score});
        const PlayerStat &stat = g.stats()[seat];
        const QString average = stat.darts ? fixed(stat.points * 3.0 / stat.darts) : QStringLiteral("–");
        BoardSide s;
        s.name = g.players[seat];
        s.score = QString::number(g.remaining()[seat]);
        s.active = !winner && g.turn() == seat;
        s.won = winner == seat;
        s.legs = g.legsWon()[seat];
        s.legsToWin = g.legsToWin;
        s.stats = kbStats(average, game, leg);
        s.history = ThrowEntry::fromVisits(g.startScore, leg);
        s.startsLeg = !winner && starter == seat;
        s.mark = winner ? RestMark::None : restMark(g.remaining()[seat], g.doubleOut);
        b.sides.append(s);
    }
    if (winner) b.footer = QStringLiteral("Sieg für ") + g.players[*winner];
    else if (const QStringList *route = g.suggestion()) b.footer = QStringLiteral("Finish: ") + route->join(QStringLiteral("  ·  "));
    b.footerHighlight = b.footer.has_value();
    return b;
}

} // namespace

// The scorer's claim on the display, as the game screens make it.
class ScorerState : public QObject, public GameDisplay {
public:
    ScorerState() : GameDisplay(this) {}
    using GameDisplay::showOnBoard;
};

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
        Theme::setTransitionMs(0);
        m_board = std::make_unique<ScoreboardWindow>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        m_host = std::make_unique<HostWindow>(engine::EngineProject{}, QStringLiteral(QUILLON_BIN_DIR));
        m_host->setDisplayListener([this](const QVariant &json) { m_board->update(json); });
        QVERIFY(m_host->create(QStringLiteral("Quillon"), QPoint(10, 10), QSize(1280, 720)));
        QVERIFY(m_board->create(QSize(1280, 720)));
        QTRY_VERIFY(session()->ready());
    }

    void idleUntilABoardIsPublished() {
        QVERIFY(shown());
        QVERIFY(shown()->idle());
        QVERIFY(findItem(m_board->engine()->view()->contentItem(), QStringLiteral("scoreboardIdle"))->isVisible());
    }

    // Every visit of a local game reaches the scoreboard as the scorer publishes it.
    void localGameTravelsToTheScoreboard() {
        LocalGame g(true, 2, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 301);
        g.recompute();
        auto scorer = std::make_unique<ScorerState>();
        // True once the scoreboard shows exactly the published board.
        const auto publish = [&]() {
            const BoardState board = scorerBoard(g);
            scorer->showOnBoard(board);
            return QTest::qWaitFor([&]() { return shown()->shown() == std::optional<BoardState>(board); }, 5000);
        };
        QVERIFY(publish());
        QCOMPARE(text(QStringLiteral("board-title")), QStringLiteral("301 Double Out · First to 2"));
        const QList<int> visits{100, 60, 140, 45, 61, 100, 140, 96, 20, 41};
        for (int score : visits) {
            g.add(score, 3);
            QVERIFY2(publish(), qPrintable(QString::number(score)));
        }
        // Leg 1 went to Anna (100 140 61); in leg 2 Jörg has 100 96 41, Anna 140 20.
        const BoardState &now = *shown()->shown();
        QCOMPARE(now.info, std::optional<QString>(QStringLiteral("Leg 2")));
        QCOMPARE(now.sides[0].history->size(), 2);
        QCOMPARE(now.sides[1].history->last(), (ThrowEntry{9, 41, 64, false, false}));
        QCOMPARE(now.sides[1].legs, std::optional<int>(0));
        QVERIFY(now.sides[0].active && now.sides[1].startsLeg);
        QCOMPARE(text(QStringLiteral("board-footer")), QStringLiteral("Finish: ") + suggestFinish(141)->join(QStringLiteral("  ·  ")));

        g.add(141, 3); // Anna checks out: 2 : 0
        QVERIFY(publish());
        QCOMPARE(shown()->shown()->footer, std::optional<QString>(QStringLiteral("Sieg für Anna Berg")));

        // The summary without an owner replaces the scorer's board.
        ExternalDisplay::show(summaryBoard(g));
        QTRY_VERIFY(shown()->shown() && shown()->shown()->summary);
        QTRY_COMPARE(text(QStringLiteral("board-headline")), QStringLiteral("Sieg für Anna Berg"));
        QCOMPARE(text(QStringLiteral("board-subline")), QStringLiteral("2 : 0 Legs · 301 Double Out · Breaks 1 : 0"));
        QCOMPARE(text(QStringLiteral("board-row-0-cell-0")), QStringLiteral("2"));

        // The summary closes with "done" and the scorer goes: the scoreboard is idle again.
        ExternalDisplay::clear();
        scorer.reset();
        QTRY_VERIFY(shown()->idle());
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
