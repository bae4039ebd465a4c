// The scoreboard app as it runs on its own screen: what arrives on the
// display channel, what it shows of it, and its pages at any size in every
// palette. With QUILLON_SHOTS set to a folder, each page is saved there.

#include "boards.h"
#include "scoreboard_rig.h"

#include "core/clock.h"

#include "support/view_harness.h"

#include "scoreboard/scoreboard_view_state.h"
#include "ui/theme.h"

#include <QDir>
#include <QQmlEngine>

namespace {

// The default palette is blue, so a board built here names a palette even when the caller gives
// none. A test that needs JSON without one has to call encode() with no argument itself, as
// paletteTravelsWithTheBoards does.
QString json(const BoardState &board, const QString &palette = QStringLiteral("blue")) {
    return QString::fromUtf8(board.encode(palette));
}

// Gives "<idle>" while no board is up instead of reading an empty optional. QTRY_COMPARE can
// therefore poll it before the first board arrives, and a failed comparison prints something
// readable.
QString title(ScoreboardRig &rig) {
    const auto &shown = rig.state()->shown();
    return shown ? shown->title : QStringLiteral("<idle>");
}

// Looks up the theme that belongs to the QML engine of the rig's view. Theme::instance() is
// another object, and paletteTravelsWithTheBoards relies on the two being separate.
Theme *themeOf(ScoreboardRig &rig) { return Theme::ownFor(rig.view()->engine()); }

} // namespace

// Tests that run the app build their own ScoreboardRig, so a board left up by one does not reach
// the next. A rig is fed in three ways: the answer to "ready" given to its constructor, update()
// with a raw argument as it arrives on the channel, or show() with a BoardState. The picture
// folder is read from the environment once, when the object is built, and an empty value means no
// pictures.
class TestScoreboardApp : public QObject {
    Q_OBJECT
    QString m_shots = qEnvironmentVariable("QUILLON_SHOTS");

private slots:
    void withoutHostStaysIdleQuietly() {
        ScoreboardRig rig(QSize(1280, 720));
        QVERIFY(rig.started());
        rig.settle();
        QVERIFY(rig.shown(QStringLiteral("scoreboardIdle")));
        QVERIFY(rig.shown(QStringLiteral("idle-wordmark")));
        // The text wordmark is what stands in when pictures are missing (see
        // missingImagesFallBack), so its absence shows that the real wordmark picture was found.
        QVERIFY(!rig.shown(QStringLiteral("idle-wordmark-text")));
        QVERIFY(rig.state()->idle());
        VERIFY_SCOREBOARD_QUIET();
    }

    void readyReplyIsShown() {
        // The second argument is the answer the rig gives to "ready". It comes in through the
        // event loop, which is why the call count and the title are polled with QTRY_COMPARE
        // instead of being read once.
        ScoreboardRig rig(QSize(1280, 720), QVariant(json(boards::waiting(3), QStringLiteral("light"))));
        QTRY_COMPARE(rig.readyCalls(), 1);
        QTRY_COMPARE(title(rig), QStringLiteral("Liga"));
        QCOMPARE(rig.state()->palette(), QStringLiteral("light"));
        rig.settle();
        QCOMPARE(rig.text(QStringLiteral("board-badge-text")), QStringLiteral("BOARD 3"));
        VERIFY_SCOREBOARD_QUIET();
    }

    // An update that comes before the answer to "ready" is shown first; the
    // answer, coming later, wins.
    void laterOfUpdateAndReadyWins() {
        // The last argument makes the rig hold its answer to "ready" until release(). That fixes
        // the order: ready is asked, the update is shown, and only then does the answer arrive.
        ScoreboardRig rig(QSize(1280, 720), QVariant(json(boards::waiting(7))), true, true);
        QTRY_COMPARE(rig.readyCalls(), 1);
        QVERIFY(rig.update(json(boards::cards(2))).isSuccess());
        // No polling is needed here: once update() has returned, the board is already in the
        // state. The released answer further down does need it.
        QCOMPARE(title(rig), boards::cards(2).title);
        rig.release();
        QTRY_COMPARE(title(rig), QStringLiteral("Liga"));
        VERIFY_SCOREBOARD_QUIET();
    }

    void paletteTravelsWithTheBoards() {
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        QTRY_COMPARE(rig.readyCalls(), 1);
        // Read before the first update, so that the comparison at the end would notice a palette
        // that had leaked from the boards into the app-wide theme.
        const QString appPalette = Theme::instance()->palette();
        QVERIFY(rig.update(json(boards::cards(2), QStringLiteral("light"))).isSuccess());
        QCOMPARE(themeOf(rig)->palette(), QStringLiteral("light"));
        QVERIFY(!themeOf(rig)->dark());
        // A board without a palette keeps it; so does the idle logo.
        BoardState plain = boards::cards(3);
        // Encoded directly, because json() would put "blue" into the text and the case of a board
        // without a palette would not be tested.
        QVERIFY(rig.update(QString::fromUtf8(plain.encode())).isSuccess());
        QCOMPARE(themeOf(rig)->palette(), QStringLiteral("light"));
        // A null argument is a valid update that takes the board away. It succeeds and leaves the
        // state idle, unlike the arguments in refusedUpdatesKeepTheBoard, which come back as
        // errors.
        QVERIFY(rig.update(QVariant()).isSuccess());
        QVERIFY(rig.state()->idle());
        rig.settle();
        QVERIFY(rig.shown(QStringLiteral("scoreboardIdle")));
        QCOMPARE(themeOf(rig)->palette(), QStringLiteral("light"));
        // The app's own theme beside it is not touched.
        QCOMPARE(Theme::instance()->palette(), appPalette);
        VERIFY_SCOREBOARD_QUIET();
    }

    // Text that is no board JSON is refused, logged, and changes nothing.
    void refusedUpdatesKeepTheBoard_data() {
        // The expected code tells how far an argument got. Strings reach the board reader and fail
        // there with "board", while values that are not strings are turned away before that with
        // "argument".
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("code");
        QTest::newRow("array") << QVariant(QStringLiteral(R"([{"title":"X"}])")) << "board";
        QTest::newRow("malformed") << QVariant(QStringLiteral(R"({"title":"X",)")) << "board";
        // This text is well-formed JSON and fails only because legs is a string. It also names the
        // dark palette, so the check for "light" below proves that a refused board does not get
        // its palette applied either.
        QTest::newRow("wrong type") << QVariant(QStringLiteral(R"({"title":"X","sides":[{"legs":"2"}],"palette":"dark"})")) << "board";
        QTest::newRow("number") << QVariant(42) << "argument";
        // The string inside the list does not help: an argument has to be the text itself, not a
        // list holding it.
        QTest::newRow("list") << QVariant(QVariantList{QStringLiteral("{}")}) << "argument";
    }
    void refusedUpdatesKeepTheBoard() {
        QFETCH(QVariant, argument);
        QFETCH(QString, code);
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        QVERIFY(rig.update(json(boards::twoSided(), QStringLiteral("light"))).isSuccess());
        // Cleared after the good board and before the bad one, so that the count of exactly one
        // warning below belongs to the refusal alone.
        ScoreboardRig::clearWarnings();
        const engine::MethodResult r = rig.update(argument);
        QCOMPARE(int(r.kind), int(engine::MethodResult::Kind::Error));
        QCOMPARE(r.errorCode, code);
        QCOMPARE(title(rig), boards::twoSided().title);
        QCOMPARE(rig.state()->palette(), QStringLiteral("light"));
        QCOMPARE(ScoreboardRig::warnings().size(), 1);
        // The log line is German; "verworfen" means discarded. Changing the wording of that
        // message breaks this check.
        QVERIFY2(ScoreboardRig::warnings().first().contains(QLatin1String("verworfen")), qPrintable(ScoreboardRig::warnings().first()));
    }

    // Boards past the reader's bounds ended the scoreboard (and with it the
    // scorer that runs it in its process) or held it for minutes: they are
    // refused like any other bad board, and the board shown stays.
    void oversizedBoardsAreRefused_data() {
        QTest::addColumn<int>("sides");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("legsToWin");
        // Each row goes over one bound and keeps the other two values small, so a refusal can be
        // traced to a single limit. The last row uses the largest 32-bit int.
        QTest::newRow("1000 sides") << 1000 << 4 << 1;
        QTest::newRow("10 MB name") << 2 << 10'000'000 << 1;
        QTest::newRow("two billion leg circles") << 2 << 4 << 2147483647;
    }
    void oversizedBoardsAreRefused() {
        QFETCH(int, sides);
        QFETCH(int, nameLength);
        QFETCH(int, legsToWin);
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        QVERIFY(rig.show(boards::twoSided()).isSuccess());
        BoardState huge = boards::cards(sides);
        huge.sides[0].name = QString(nameLength, QLatin1Char('n'));
        // Writes to the second side, so each row of the table needs at least two sides. The long
        // name goes on the first side.
        huge.sides[1].legsToWin = legsToWin;
        ScoreboardRig::clearWarnings();
        const engine::MethodResult r = rig.show(huge);
        QCOMPARE(int(r.kind), int(engine::MethodResult::Kind::Error));
        QCOMPARE(r.errorCode, QStringLiteral("board"));
        QCOMPARE(title(rig), boards::twoSided().title);
        // The title check reads the state; this one reads the page, so the two-sided board must
        // also still be drawn.
        QVERIFY(rig.shown(QStringLiteral("board-kb")));
        QCOMPARE(ScoreboardRig::warnings().size(), 1);
        QVERIFY(ScoreboardRig::warnings().first().contains(QLatin1String("Board-JSON")));
    }

    // The largest boards the reader takes are drawn, and quietly.
    void largestBoardsShowQuietly() {
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        const QString longest(BoardLimits::textLength, QLatin1Char('W'));
        // The first side takes the longest name, the longest score and the most leg circles at
        // once, on a board that already has the most sides. If a limit in BoardLimits is raised,
        // this test grows with it.
        BoardState many = boards::cards(BoardLimits::sides);
        many.title = longest;
        many.footer = longest;
        many.sides[0].name = longest;
        many.sides[0].score = longest;
        many.sides[0].legsToWin = BoardLimits::legs;
        QVERIFY(rig.show(many).isSuccess());
        // Cards count from 0, so the last one has the index sides - 1. Finding it shows that no
        // side was dropped.
        QVERIFY(rig.shown(QStringLiteral("board-card-%1").arg(BoardLimits::sides - 1)));

        BoardState two = boards::twoSided();
        QList<ThrowEntry> history;
        // An entry starts with the darts thrown so far, the points of the visit and the rest.
        // Three darts a visit without scoring give {3, 0, 501}, {6, 0, 501} and so on, so the rest
        // never runs out however long the history is.
        for (int i = 1; i <= BoardLimits::history; ++i) history.append({3 * i, 0, 501, false, false});
        two.sides[0].history = history;
        two.sides[1].name = longest;
        QVERIFY(rig.show(two).isSuccess());
        QVERIFY(rig.shown(QStringLiteral("board-kb")));
        VERIFY_SCOREBOARD_QUIET();
    }

    // Statistics that come and go between boards: no tile ever reads past
    // the labels, and each side shows as many tiles as it has statistics.
    void statisticsComeAndGoQuietly_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("all go") << 6 << 0;
        QTest::newRow("all come") << 0 << 6;
        QTest::newRow("fewer") << 6 << 2;
        QTest::newRow("more") << 2 << 5;
    }
    void statisticsComeAndGoQuietly() {
        QFETCH(int, before);
        QFETCH(int, after);
        const auto withStats = [](int n) {
            BoardState b = boards::twoSided();
            // mid(0, n) keeps the first n statistics and yields an empty list for 0, so the sides
            // differ from the fixture only in how many statistics they have.
            for (BoardSide &side : b.sides) side.stats = side.stats.mid(0, n);
            return b;
        };
        ScoreboardRig rig(QSize(1920, 1080), QVariant());
        // mid() quietly returns fewer entries when the list is shorter. Without this check, a
        // fixture with fewer than six statistics would make the rows test less than their numbers
        // say.
        QCOMPARE(withStats(6).sides[0].stats.size(), 6);
        QVERIFY(rig.show(withStats(before)).isSuccess());
        QVERIFY(rig.show(withStats(after)).isSuccess());
        int tiles = 0;
        const BoardState shown = withStats(after); // the loop must not range over a temporary's member
        for (const auto &[label, value] : shown.sides[0].stats)
            tiles += rig.shown(QStringLiteral("kbSide-0-stat-") + label) ? 1 : 0;
        QCOMPARE(tiles, after);
        // The loop above looks only for labels that should be there. In the row "all go" it has
        // none to look for and counts 0 whatever is drawn, so this check for the sixth label is
        // what catches a tile left over from the earlier board.
        QCOMPARE(rig.shown(QStringLiteral("kbSide-0-stat-") + withStats(6).sides[0].stats.last().first), after == 6);
        VERIFY_SCOREBOARD_QUIET();
    }

    // Each tile's figures stand on its own plate, whatever the number of
    // statistics: rows of three, a last row of fewer and wider tiles.
    void statisticsOnTheirPlates_data() {
        QTest::addColumn<int>("count");
        // The counts cover the shapes of the last row: 6 fills two rows, 5 leaves two tiles in the
        // last, 4 leaves one, and 1 is a single row with one tile.
        for (const int n : {6, 5, 4, 1}) QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void statisticsOnTheirPlates() {
        QFETCH(int, count);
        BoardState b = boards::twoSided();
        for (BoardSide &side : b.sides) side.stats = side.stats.mid(0, count);
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        QVERIFY(rig.show(b).isSuccess());
        // Returns the item's rectangle in scene coordinates, so that plates and figures with
        // different parents can be compared. A missing item gives an empty rectangle, which the
        // isEmpty() check below reports under the statistic's label.
        const auto rect = [&](const QString &name) {
            QQuickItem *i = rig.find(name);
            return i ? i->mapRectToScene(QRectF(0, 0, i->width(), i->height())) : QRectF();
        };
        QList<QRectF> plates;
        for (const auto &[label, value] : b.sides[0].stats) {
            const QString name = QStringLiteral("kbSide-0-stat-") + label;
            const QRectF plate = rect(name), figure = rect(name + QStringLiteral("-value"));
            QVERIFY2(!plate.isEmpty() && !figure.isEmpty(), qPrintable(label));
            // Half a pixel of slack on each side absorbs rounding from the scaled layout without
            // letting a figure visibly leave its plate.
            QVERIFY2(plate.adjusted(-0.5, -0.5, 0.5, 0.5).contains(figure), qPrintable(label));
            QCOMPARE(rig.text(name + QStringLiteral("-value")), value);
            // Compares the plate with those placed before it, so each pair is checked once.
            // QRectF::intersects() is false for rectangles that merely share an edge, so plates
            // may touch.
            for (const QRectF &other : std::as_const(plates)) QVERIFY2(!other.intersects(plate), qPrintable(label));
            plates.append(plate);
        }
        // A row's tiles share its width: the last row's fewer ones are wider.
        const int last = (count - 1) / 3 * 3;
        // last is the index of the first tile in the last row: for 5 tiles (5 - 1) / 3 * 3 = 3.
        // Tiles 0 to 2 are then compared with tile 0, and tiles 3 and 4 with tile 3. For a single
        // tile it is 0 and the tile is compared with itself.
        for (int i = 0; i < count; ++i)
            QCOMPARE(qRound(plates[i].width()), qRound(plates[i < last ? 0 : last].width()));
        // Only a last row that is not full has wider tiles. With fewer than three statistics there
        // is no full row above to compare with, so the first condition passes before the widths
        // are read.
        if (count % 3) QVERIFY(count < 3 || plates[last].width() > plates[0].width());
        VERIFY_SCOREBOARD_QUIET();
    }

    void otherMethodsChangeNothing() {
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        QVERIFY(rig.update(json(boards::cards(2))).isSuccess());
        // Taking a board away is done with a null update, not with a method of its own. An unknown
        // method is answered with NotImplemented, and the board stays up.
        QCOMPARE(int(rig.call(QStringLiteral("clear")).kind), int(engine::MethodResult::Kind::NotImplemented));
        QCOMPARE(title(rig), boards::cards(2).title);
    }

    void missingImagesFallBack() {
        // The third argument is false here, which runs the app without its pictures. The wordmarks
        // then turn into text, while the board's icon is simply left out and the title stands
        // alone.
        ScoreboardRig rig(QSize(1280, 720), QVariant(), false);
        rig.settle();
        QVERIFY(rig.shown(QStringLiteral("idle-wordmark-text")));
        QCOMPARE(rig.text(QStringLiteral("idle-wordmark-text")), QStringLiteral("QUILLON"));
        rig.show(boards::cards(2));
        QVERIFY(!rig.shown(QStringLiteral("board-icon")));
        QCOMPARE(rig.text(QStringLiteral("board-title")), boards::cards(2).title);
        rig.show(boards::waiting(std::nullopt));
        QVERIFY(rig.shown(QStringLiteral("board-wordmark-text")));
    }

    void scale() {
        // A page of 1920 × 1080 is the measure for scale 1. 300 × 200 is under a fifth of that
        // either way and is held at 0.3; 10000 × 8000 is more than five times as large and is held
        // at 3.
        QCOMPARE(ScoreboardViewState::scaleFor(1920, 1080), 1.0);
        QCOMPARE(ScoreboardViewState::scaleFor(3840, 2160), 2.0);
        QCOMPARE(ScoreboardViewState::scaleFor(300, 200), 0.3);
        QCOMPARE(ScoreboardViewState::scaleFor(10000, 8000), 3.0);
        // In portrait the short side is measured against 1080, giving 720 / 1080, about 0.67.
        // Measuring the width against 1920 would give 0.375 and a page far too small.
        QCOMPARE(ScoreboardViewState::scaleFor(720, 1280), 720.0 / 1080);
    }

    void pageChoice() {
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        // This board has both a summary and a message, so it would fit two pages; the summary
        // takes precedence. The same rig then moves on to the waiting and live pages, which also
        // checks that switching between them logs nothing.
        BoardState both = boards::summary();
        both.message = QStringLiteral("Nächstes Spiel");
        rig.show(both);
        QVERIFY(rig.shown(QStringLiteral("board-summary")));
        rig.show(boards::waiting(2));
        QVERIFY(rig.shown(QStringLiteral("board-waiting")));
        rig.show(boards::cards(2));
        QVERIFY(rig.shown(QStringLiteral("board-live")));
        VERIFY_SCOREBOARD_QUIET();
    }

    // Where the cards go, by the shape of the page and the number of sides.
    void cardLayout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("sides");
        QTest::addColumn<QString>("rows"); // the cards' rows, top to bottom, as counts
        // In landscape three sides already wrap into two columns, and a third column comes with
        // five. In portrait two cards stack.
        QTest::newRow("portrait two") << QSize(1080, 1920) << 2 << "1 1";
        QTest::newRow("landscape one") << QSize(1920, 1080) << 1 << "1";
        QTest::newRow("landscape two") << QSize(1920, 1080) << 2 << "2";
        QTest::newRow("landscape three") << QSize(1920, 1080) << 3 << "2 1";
        QTest::newRow("landscape four") << QSize(1920, 1080) << 4 << "2 2";
        QTest::newRow("landscape five") << QSize(1920, 1080) << 5 << "3 2";
        QTest::newRow("square seven") << QSize(1000, 1000) << 7 << "3 3 1";
    }
    void cardLayout() {
        QFETCH(QSize, size);
        QFETCH(int, sides);
        QFETCH(QString, rows);
        ScoreboardRig rig(size, QVariant());
        rig.show(boards::cards(sides));
        // QMap keeps its keys sorted, so reading the values in order gives the rows from top to
        // bottom. Five cards with three at the upper y and two at the lower one become "3 2".
        // Rounding y keeps the cards of a row under one key.
        QMap<int, int> perRow; // y → cards
        qreal width = -1;
        for (int i = 0; i < sides; ++i) {
            QQuickItem *c = rig.find(QStringLiteral("board-card-%1").arg(i));
            QVERIFY(c);
            perRow[qRound(c->mapToScene({0, 0}).y())]++;
            // Every card has the same width, the free places of the last row stay empty.
            if (width < 0) width = c->width();
            QCOMPARE(c->width(), width);
        }
        QStringList counts;
        for (int n : perRow) counts.append(QString::number(n));
        QCOMPARE(counts.join(QLatin1Char(' ')), rows);
        VERIFY_SCOREBOARD_QUIET();
    }

    // The visits table of the two-sided board: no figure cut in a 960 × 540
    // window, where the table is narrower than its base width; a new leg
    // shows the empty line, and its first visit the row.
    void visitsTable() {
        ScoreboardRig rig(QSize(960, 540), QVariant());
        BoardState b = boards::twoSided();
        rig.show(b);
        QVERIFY(rig.shown(QStringLiteral("board-kb")));
        QCOMPARE(rig.text(QStringLiteral("kb-rest-1-0")), QStringLiteral("441"));
        QQuickItem *table = rig.find(QStringLiteral("kbHistoryTable"));
        // In the item names the first number is the side and the last is the visit. The darts
        // column is shared by both sides and carries only the visit.
        for (const char *name : {"kb-rest-0-0", "kb-score-0-0", "kb-rest-1-0", "kb-score-1-0", "kb-darts-0"}) {
            QQuickItem *text = rig.find(QString::fromLatin1(name));
            QVERIFY2(text, name);
            const QRectF r = text->mapRectToItem(table, QRectF(0, 0, text->width(), text->height()));
            // Checks that the text item lies within the table. That alone is not enough, because a
            // text can be wider than its item; the next check compares the drawn content with the
            // item's own width.
            QVERIFY2(r.left() >= -0.5 && r.right() <= table->width() + 0.5, name);
            QVERIFY2(text->property("contentWidth").toReal() <= text->width() + 0.5, name);
        }
        // The histories are emptied, not reset. An empty list still counts as a history and keeps
        // the two-sided board up, whereas a side without one would switch the page to cards, as
        // twoSidedBoard shows.
        b.sides[0].history = QList<ThrowEntry>();
        b.sides[1].history = QList<ThrowEntry>();
        rig.show(b);
        QVERIFY(rig.shown(QStringLiteral("kbHistory-empty")));
        QVERIFY(!rig.shown(QStringLiteral("kbHistory-list")));
        // Only the first side has thrown, a visit of 60 with three darts, while the other history
        // stays empty. One visit on either side is enough to replace the empty line with the list.
        b.sides[0].history = ThrowEntry::fromVisits(501, {{false, false, 3, 60}});
        rig.show(b);
        QVERIFY(!rig.shown(QStringLiteral("kbHistory-empty")));
        QVERIFY(rig.shown(QStringLiteral("kbHistory-list")));
        QCOMPARE(rig.text(QStringLiteral("kb-score-0-0")), QStringLiteral("60"));
        VERIFY_SCOREBOARD_QUIET();
    }

    // Two sides with histories: the keyboard board in landscape, stacked cards in portrait.
    void twoSidedBoard() {
        ScoreboardRig rig(QSize(1920, 1080), QVariant());
        rig.show(boards::twoSided());
        QVERIFY(rig.shown(QStringLiteral("board-kb")));
        QVERIFY(!rig.find(QStringLiteral("board-card-0")));
        QCOMPARE(rig.text(QStringLiteral("kbBoard-title")), QStringLiteral("Best of 5"));
        QCOMPARE(rig.text(QStringLiteral("kbSide-1-name-0")), QStringLiteral("Jörg Müller"));
        QCOMPARE(rig.text(QStringLiteral("kbSide-0-rest")), QStringLiteral("180"));
        QCOMPARE(rig.text(QStringLiteral("kbBoard-legs-left")), QStringLiteral("1"));
        QVERIFY(rig.shown(QStringLiteral("kbSide-0-starter")));
        QVERIFY(rig.find(QStringLiteral("kb-score-1-2")));
        // The two-sided board has a scale of its own: it is 1.6 on a page of this size, for which
        // scaleFor() gives 1.
        QCOMPARE(rig.find(QStringLiteral("board-kb"))->property("boardScale").toReal(), 1.6);

        // Without legs to win: legs score for one leg, no title.
        BoardState single = boards::twoSided();
        // Resetting the value on the first side alone is enough, though the second side still has
        // its own.
        single.sides[0].legsToWin.reset();
        rig.show(single);
        QVERIFY(!rig.shown(QStringLiteral("kbBoard-title")));
        QCOMPARE(rig.find(QStringLiteral("board-kb"))->property("legsToWin").toInt(), 1);

        // One side without a history: two cards side by side.
        BoardState half = boards::twoSided();
        half.sides[1].history.reset();
        rig.show(half);
        // The page that was left may be gone or merely hidden, and either is accepted. shown() is
        // asked only if the item still exists.
        QVERIFY(!rig.find(QStringLiteral("board-kb")) || !rig.shown(QStringLiteral("board-kb")));
        QCOMPARE(rig.find(QStringLiteral("board-card-0"))->y(), rig.find(QStringLiteral("board-card-1"))->y());

        ScoreboardRig portrait(QSize(1080, 1920), QVariant());
        portrait.show(boards::twoSided());
        QVERIFY(!portrait.find(QStringLiteral("board-kb")) || !portrait.shown(QStringLiteral("board-kb")));
        QVERIFY(portrait.find(QStringLiteral("board-card-1"))->y() > portrait.find(QStringLiteral("board-card-0"))->y());
        VERIFY_SCOREBOARD_QUIET();
    }

    void sideCard() {
        ScoreboardRig rig(QSize(1920, 1080), QVariant());
        // The three cards are set up to differ: the first has one leg of three, the second has no
        // legs to win, and the third has won. The checks below read each case from its own card.
        BoardState b = boards::cards(3);
        b.sides[0].legsToWin = 3;
        b.sides[0].legs = 1;
        b.sides[0].caption = QStringLiteral("Sv Blau-Weiß");
        b.sides[1].legsToWin.reset();
        b.sides[2].won = true;
        rig.show(b);
        // The card's text is upper-cased as a string, so "ß" becomes "SS" and the caption grows by
        // one letter.
        QCOMPARE(rig.text(QStringLiteral("board-card-0-caption")), QStringLiteral("SV BLAU-WEISS"));
        QCOMPARE(rig.find(QStringLiteral("board-card-0-leg-0"))->property("color").value<QColor>(), QColor::fromRgba(kBrandGreen));
        // With one leg of three, circle 0 is filled, circles 1 and 2 exist but have no fill, and
        // there is no circle 3.
        QCOMPARE(rig.find(QStringLiteral("board-card-0-leg-1"))->property("color").value<QColor>().alpha(), 0);
        QVERIFY(rig.find(QStringLiteral("board-card-0-leg-2")));
        QVERIFY(!rig.find(QStringLiteral("board-card-0-leg-3")));
        QVERIFY(!rig.shown(QStringLiteral("board-card-1-legs")));
        QVERIFY(!rig.find(QStringLiteral("board-card-1-leg-0")));
        // Rest colours: finish green, bogey red, won green.
        QCOMPARE(rig.find(QStringLiteral("board-card-0-score"))->property("color").value<QColor>(), QColor::fromRgba(kBrandGreen));
        // The second side has 169 left, a bogey number: no three darts can check it out, hence the
        // red.
        QCOMPARE(rig.find(QStringLiteral("board-card-1-score"))->property("color").value<QColor>(), QColor::fromRgba(kBogeyRed));
        QCOMPARE(rig.find(QStringLiteral("board-card-2-score"))->property("color").value<QColor>(), QColor::fromRgba(kBrandGreen));
        QCOMPARE(rig.text(QStringLiteral("board-card-1-score")), QStringLiteral("169"));
        QCOMPARE(rig.text(QStringLiteral("board-card-1-stat-2")), QStringLiteral("56.3"));
        // The active side is tinted and framed thick; the winner framed thick too.
        QQuickItem *active = rig.find(QStringLiteral("board-card-1"));
        QQuickItem *idle = rig.find(QStringLiteral("board-card-0"));
        // Polled, so that a border still growing to its full width gets time. The bounds 5.9 and
        // 2.1 leave a little room around a thick frame of 6 and a thin one of 2.
        QTRY_VERIFY(active->property("border").value<QObject *>()->property("width").toReal() > 5.9);
        QVERIFY(idle->property("border").value<QObject *>()->property("width").toReal() < 2.1);
        QCOMPARE(rig.find(QStringLiteral("board-footer"))->property("color").value<QColor>(), QColor::fromRgba(kBrandGreen));
        VERIFY_SCOREBOARD_QUIET();
    }

    void waitingPage_data() {
        QTest::addColumn<BoardState>("board");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<qreal>("wordmarkHeight");
        QTest::addColumn<bool>("matchup");
        QTest::addColumn<qreal>("qr");
        // The sizes are those at scale 1, since the page is 1920 × 1080. The wordmark is 150 high
        // when there is no badge and 110 when there is one.
        QTest::newRow("board") << boards::waiting(4) << true << 110.0 << false << 190.0;
        QTest::newRow("no board") << boards::waiting(std::nullopt) << false << 150.0 << false << 190.0;
        // A matchup needs exactly two names. It shrinks the QR code from 190 to 150, while three
        // names leave the page as it is without a matchup.
        QTest::newRow("matchup") << boards::waiting(4, QStringList{"Anna Berg", "Jörg Müller"}) << true << 110.0 << true << 150.0;
        QTest::newRow("three names") << boards::waiting(4, QStringList{"A", "B", "C"}) << true << 110.0 << false << 190.0;
    }
    void waitingPage() {
        QFETCH(BoardState, board);
        QFETCH(bool, badge);
        QFETCH(qreal, wordmarkHeight);
        QFETCH(bool, matchup);
        QFETCH(qreal, qr);
        ScoreboardRig rig(QSize(1920, 1080), QVariant());
        rig.show(board);
        QCOMPARE(rig.shown(QStringLiteral("board-badge")), badge);
        QCOMPARE(rig.find(QStringLiteral("board-wordmark"))->height(), wordmarkHeight);
        QCOMPARE(rig.shown(QStringLiteral("board-matchup")), matchup);
        if (matchup) QCOMPARE(rig.text(QStringLiteral("board-matchup-1")), QStringLiteral("Jörg Müller"));
        QCOMPARE(rig.find(QStringLiteral("site-qr"))->width(), qr);
        // Reads the message without testing for it, so a board added to the table must have one.
        QCOMPARE(rig.text(QStringLiteral("board-message")), *board.message);
        QCOMPARE(rig.shown(QStringLiteral("board-dots")), board.dots);
        QCOMPARE(rig.shown(QStringLiteral("board-hint")), board.hint.has_value());
        VERIFY_SCOREBOARD_QUIET();
    }

    // Each dot is lit for 500 ms in turn, left to right, stepped by the
    // clock: two frames a second, none in between.
    void dotsTakeTurns() {
        // Declared before the rig, so that it is in place when the page starts its dots and
        // outlives the view that uses it.
        ManualClock clock;
        ScoreboardRig rig(QSize(1280, 720), QVariant());
        rig.show(boards::waiting(1));
        QVERIFY(rig.find(QStringLiteral("board-dots")));
        const auto lit = [&]() {
            QString out;
            for (int i = 0; i < 3; ++i) out += rig.find(QStringLiteral("board-dot-%1").arg(i))->property("lit").toBool() ? '1' : '0';
            return out;
        };
        QCOMPARE(lit(), QStringLiteral("100"));
        // The steps add up: at 499 ms the first dot is still lit, at 500 the second takes over, at
        // 999 it is still lit, at 1000 the third follows, and at 1500 the turn returns to the
        // first. The pairs around each change pin it to the exact millisecond.
        for (const auto &[ms, expected] : QList<QPair<int, QString>>{{499, "100"}, {1, "010"}, {499, "010"}, {1, "001"}, {500, "100"}}) {
            clock.advance(ms);
            QCOMPARE(lit(), expected);
        }
        // After the last step the first dot is the lit one, so the second shows the dim colour.
        const QColor dim = rig.find(QStringLiteral("board-dot-1"))->property("color").value<QColor>();
        QCOMPARE(dim.alpha(), 70);
    }

    void summaryPage() {
        ScoreboardRig rig(QSize(1920, 1080), QVariant());
        rig.show(boards::summary());
        QCOMPARE(rig.text(QStringLiteral("board-headline")), QStringLiteral("Sieg für Anna Berg"));
        QCOMPARE(rig.text(QStringLiteral("board-subline")), QStringLiteral("3 : 1 Legs · 501 Double Out · Breaks 2 : 1"));
        QCOMPARE(rig.text(QStringLiteral("board-row-0-name")), QStringLiteral("Anna Berg"));
        // Anna has the most legs: column 0 is hers, in green and bold.
        QQuickItem *legs = rig.find(QStringLiteral("board-row-0-cell-0"));
        QCOMPARE(legs->property("text").toString(), QStringLiteral("3"));
        QCOMPARE(legs->property("color").value<QColor>(), QColor::fromRgba(kBrandGreen));
        QCOMPARE(legs->property("font").value<QFont>().weight(), 800);
        QQuickItem *other = rig.find(QStringLiteral("board-row-1-cell-0"));
        QCOMPARE(other->property("font").value<QFont>().weight(), 600);
        QVERIFY(other->property("color").value<QColor>() != QColor::fromRgba(kBrandGreen));
        // Legs count from 0, so this is the fourth, the last of a match that ended 3 : 1.
        QVERIFY(rig.shown(QStringLiteral("board-leg-3")));
        QCOMPARE(rig.text(QStringLiteral("board-leg-1-detail")), QStringLiteral("  12 Darts  · Break"));
        // The table fits the page without scrolling.
        QQuickItem *table = rig.find(QStringLiteral("board-table"));
        QVERIFY(table->mapToScene({0, table->height() * table->scale()}).y() <= 1080);
        VERIFY_SCOREBOARD_QUIET();
    }

    // Every page in every palette at both sizes, as pictures when asked for.
    void pages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<BoardState>("board");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QSize>("size");
        const QList<QPair<QString, BoardState>> pages{{"live-two", boards::twoSided(false)},
                                                      {"live-two-sided", boards::twoSided()},
                                                      {"live-one", boards::cards(1)},
                                                      {"live-three", boards::cards(3)},
                                                      {"live-five", boards::cards(5)},
                                                      {"waiting-board", boards::waiting(4)},
                                                      {"waiting-none", boards::waiting(std::nullopt)},
                                                      {"waiting-matchup", boards::waiting(4, QStringList{"Anna Berg", "Jörg Müller"})},
                                                      {"summary", boards::summary()}};
        // Nine pages, three palettes and two sizes make 54 rows. The row name holds all three, for
        // example "summary dark 1920x1080", so a single case can be run by name.
        for (const char *palette : {"dark", "blue", "light"})
            for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)})
                for (const auto &[name, board] : pages)
                    QTest::addRow("%s %s %dx%d", qPrintable(name), palette, size.width(), size.height())
                        << name << board << QString::fromLatin1(palette) << size;
    }
    void pages() {
        QFETCH(QString, name);
        QFETCH(BoardState, board);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ScoreboardRig rig(size, QVariant());
        QVERIFY(rig.show(board, palette).isSuccess());
        QCOMPARE(themeOf(rig)->palette(), palette);
        // The pictures are an extra and are not compared with anything. Without a folder the wait
        // is skipped as well, and the test checks only that the board is accepted, the palette
        // applied and nothing logged.
        if (!m_shots.isEmpty()) {
            QDir().mkpath(m_shots);
            QTest::qWait(400); // only for pictures: let the card fades end
            rig.grab().save(QStringLiteral("%1/scoreboard-%2-%3-%4x%5.png").arg(m_shots, name, palette).arg(size.width()).arg(size.height()));
        }
        VERIFY_SCOREBOARD_QUIET();
    }

    void idleInEveryPalette() {
        for (const char *palette : {"dark", "blue", "light"})
            for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
                ScoreboardRig rig(size, QVariant());
                // The board is shown only to bring the palette in. The null update after it
                // carries none, and the idle page keeps the palette of the last board.
                rig.show(boards::cards(1), QString::fromLatin1(palette));
                rig.update(QVariant());
                rig.settle();
                QVERIFY(rig.shown(QStringLiteral("idle-wordmark")));
                QCOMPARE(rig.find(QStringLiteral("idle-wordmark"))->width(), size.width() / 2.0);
                if (!m_shots.isEmpty())
                    rig.grab().save(QStringLiteral("%1/scoreboard-idle-%2-%3x%4.png")
                                        .arg(m_shots, QLatin1String(palette))
                                        .arg(size.width())
                                        .arg(size.height()));
            }
        VERIFY_SCOREBOARD_QUIET();
    }

    // Inside the main window the same view follows the app's theme.
    void viewInTheAppShell() {
        // This runs in the app's own harness, not in a rig, and the board is handed over as a
        // QVariant property instead of JSON on the channel.
        ViewHarness h(QSize(1280, 720), QStringLiteral("light"));
        QQuickItem *page = h.showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                                     "Page { id: p; property var board\n ScoreboardView { anchors.fill: parent; board: p.board } }",
                                     {{QStringLiteral("board"), boards::waiting(5).toVariant()}});
        QVERIFY(page);
        QVERIFY(h.waitFor(QStringLiteral("board-badge")));
        QCOMPARE(h.text(QStringLiteral("board-badge-text")), QStringLiteral("BOARD 5"));
        // The expected colour comes from Theme::instance(), the app-wide theme, where the tests
        // with a rig look at the theme of the rig's own engine.
        QCOMPARE(h.color(QStringLiteral("board-message")), Theme::instance()->onSurface());
        VERIFY_NO_QML_WARNINGS(h);
    }
};

// The test class has Q_OBJECT but is defined in a .cpp, so the meta-object code that moc generates
// must be included after it. Without that include the program does not link.
QTEST_MAIN(TestScoreboardApp)
#include "tst_scoreboard_app.moc"
