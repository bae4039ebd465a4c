// Which board the scoreboard shows: a screen's board over the idle boards,
// the newest idle board, owners by identity, the palette, and one hand-over
// per distinct board JSON. With views: game screens and idle boards let go
// as soon as their page is popped, and the root view sets the palette.

#include "support/view_harness.h"

#include "scoreboard/display_idle.h"
#include "scoreboard/external_display.h"
#include "scoreboard/game_display.h"

#include <QQmlEngine>
#include <QTest>

namespace {

BoardState board(const QString &title) {
    BoardState b;
    b.title = title;
    return b;
}

// The title of every board JSON handed over, "-" for none.
QStringList s_sent;

// Resets the shared static state and counts hand-overs from zero. Tests with a ViewHarness call it
// again once the harness is up, so whatever building the views did is not in the list.
void record() {
    ExternalDisplay::resetForTests();
    s_sent.clear();
    ExternalDisplay::setTransport([](const std::optional<QString> &json) {
        // The JSON goes back through the real reader, so text it refuses would be recorded as an
        // empty title and not as "-".
        s_sent.append(json ? readBoardJson(json->toUtf8()).board.value_or(BoardState{}).title : QStringLiteral("-"));
    });
}

QString currentTitle() {
    const auto c = ExternalDisplay::current();
    return c ? c->title : QStringLiteral("-");
}

} // namespace

// A game screen's state as the screens write it.
class TestGameState : public QObject, public GameDisplay {
    Q_OBJECT
public:
    // QObject is the first base and is therefore fully built when GameDisplay receives this.
    // Swapping the bases would pass on an object not yet constructed.
    explicit TestGameState(QObject *parent = nullptr) : QObject(parent), GameDisplay(this) {}
    Q_INVOKABLE void publish(const QString &title) { showOnBoard(board(title)); }
};

class TestExternalDisplay : public QObject {
    Q_OBJECT
private slots:
    // Registered once for the whole run; the QML snippets below reach the type through "import
    // QuillonTest".
    void initTestCase() { qmlRegisterType<TestGameState>("QuillonTest", 1, 0, "TestGameState"); }
    void init() { record(); }
    // The display outlives the test object, so the last recording transport is removed here.
    void cleanupTestCase() { ExternalDisplay::resetForTests(); }

    void nothingToShowSendsNothing() {
        QVERIFY(!ExternalDisplay::current());
        ExternalDisplay::clear();
        // The address serves only as an owner that never registered anything; removing it must
        // change nothing.
        ExternalDisplay::removeIdle(&s_sent);
        ExternalDisplay::setPalette(QStringLiteral("dark"));
        QVERIFY(s_sent.isEmpty());
        QVERIFY(!ExternalDisplay::lastJson());
    }

    void shownBoardOutranksIdleBoards() {
        // Owners are told apart by address alone, so the values of these two variables never
        // matter.
        int a = 0, b = 0;
        ExternalDisplay::setIdle(&a, board(QStringLiteral("A")));
        ExternalDisplay::setIdle(&b, board(QStringLiteral("B")));
        QCOMPARE(currentTitle(), QStringLiteral("B"));
        // Setting a board again for a known owner also makes it the newest, so A2 moves ahead of
        // B.
        ExternalDisplay::setIdle(&a, board(QStringLiteral("A2")));
        QCOMPARE(currentTitle(), QStringLiteral("A2"));
        ExternalDisplay::show(board(QStringLiteral("Spiel")));
        // A change below the shown board sends nothing.
        ExternalDisplay::setIdle(&b, board(QStringLiteral("B2")));
        QCOMPARE(currentTitle(), QStringLiteral("Spiel"));
        // Withdrawing the shown board uncovers the newest idle board with its latest content, B2,
        // which was set while it was covered.
        ExternalDisplay::clear();
        QCOMPARE(currentTitle(), QStringLiteral("B2"));
        // One entry per owner: removing A once leaves only B.
        ExternalDisplay::removeIdle(&b);
        QCOMPARE(currentTitle(), QStringLiteral("A2"));
        ExternalDisplay::removeIdle(&a);
        // B2 is handed over once, after clear() and not when it was set under "Spiel". The final
        // "-" is the empty hand-over that tells the receiver nothing is left.
        QCOMPARE(s_sent, (QStringList{"A", "B", "A2", "Spiel", "B2", "A2", "-"}));
    }

    void clearRespectsTheOwner() {
        int a = 0, b = 0;
        ExternalDisplay::show(board(QStringLiteral("B")), &b);
        // A foreign owner cannot withdraw the board of another. A board shown without an owner,
        // however, can be withdrawn by anyone, and clear() without an owner withdraws any board;
        // the steps below go through both.
        ExternalDisplay::clear(&a);
        QCOMPARE(currentTitle(), QStringLiteral("B"));
        ExternalDisplay::clear(&b);
        QCOMPARE(currentTitle(), QStringLiteral("-"));
        ExternalDisplay::show(board(QStringLiteral("Zusammenfassung")));
        ExternalDisplay::clear(&a);
        QCOMPARE(currentTitle(), QStringLiteral("-"));
        ExternalDisplay::show(board(QStringLiteral("B")), &b);
        ExternalDisplay::clear();
        QCOMPARE(currentTitle(), QStringLiteral("-"));
    }

    void equalBoardsAndPalettes() {
        ExternalDisplay::show(board(QStringLiteral("X")));
        ExternalDisplay::show(board(QStringLiteral("X"))); // a new object, the same text
        ExternalDisplay::setPalette(QStringLiteral("blue")); // unchanged
        QCOMPARE(s_sent.size(), 1);
        QVERIFY(ExternalDisplay::lastJson()->endsWith(QStringLiteral(R"(,"palette":"blue"})")));
        // The palette is part of the JSON text, so a new one makes the same board distinct and it
        // is sent again.
        ExternalDisplay::setPalette(QStringLiteral("light"));
        QCOMPARE(s_sent, (QStringList{"X", "X"}));
        QCOMPARE(*ExternalDisplay::lastJson(),
                 QStringLiteral(R"({"title":"X","sides":[],"footerHighlight":false,"palette":"light"})"));
        QCOMPARE(ExternalDisplay::instance()->paletteName(), QStringLiteral("light"));
    }

    // The last call wins, with or without an owner.
    void showOnBoardReplacesABoardWithoutOwner() {
        TestGameState state;
        ExternalDisplay::show(board(QStringLiteral("Zusammenfassung")));
        state.publish(QStringLiteral("Spiel"));
        QCOMPARE(currentTitle(), QStringLiteral("Spiel"));
        // GameDisplay is the second base, so its address inside the object differs from that of
        // the state itself. The cast picks the one the display knows as owner.
        QCOMPARE(ExternalDisplay::owner(), static_cast<const GameDisplay *>(&state));
    }

    void stateGoneWithdrawsItsBoardOnly() {
        int other = 0;
        {
            // The end of the scope destroys the state, and that alone has to withdraw its board.
            TestGameState state;
            state.publish(QStringLiteral("Spiel"));
        }
        QCOMPARE(currentTitle(), QStringLiteral("-"));
        {
            TestGameState state;
            state.publish(QStringLiteral("Spiel"));
            // The state has lost its claim to another owner by now, so its destruction must leave
            // this board standing.
            ExternalDisplay::show(board(QStringLiteral("Anderes")), &other);
        }
        QCOMPARE(currentTitle(), QStringLiteral("Anderes"));
    }

    // A popped game page publishes nothing during its closing animation.
    void poppedGamePageLetsGoAtOnce() {
        ViewHarness h;
        record();
        int idle = 0;
        ExternalDisplay::setIdle(&idle, board(QStringLiteral("Warten")));
        QQuickItem *page = h.showQml("import QtQuick\nimport QtQuick.Controls\nimport QuillonTest\n"
                                     "Page { property alias logic: logic\n TestGameState { id: logic } }");
        QVERIFY(page);
        auto *state = page->property("logic").value<TestGameState *>();
        QVERIFY(state);
        state->publish(QStringLiteral("Spiel"));
        QCOMPARE(currentTitle(), QStringLiteral("Spiel"));
        // Becomes null when the page is deleted, which separates "popped" from "gone" in the
        // checks below.
        QPointer<QQuickItem> alive(page);
        h.back();
        QVERIFY(alive); // still on screen, sliding out
        QVERIFY(state->leftPage());
        QCOMPARE(currentTitle(), QStringLiteral("Warten"));
        // The state object still exists here and can be called, but once its page has left, what
        // it publishes is dropped. "Spiel 2" is therefore absent from the list of hand-overs too.
        state->publish(QStringLiteral("Spiel 2"));
        QCOMPARE(currentTitle(), QStringLiteral("Warten"));
        QTRY_VERIFY(!alive);
        QCOMPARE(s_sent, (QStringList{"Warten", "Spiel", "Warten"}));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A page pushed over a game page does not end its claim.
    void coveredGamePageKeepsPublishing() {
        ViewHarness h;
        record();
        QQuickItem *page = h.showQml("import QtQuick\nimport QtQuick.Controls\nimport QuillonTest\n"
                                     "Page { property alias logic: logic\n TestGameState { id: logic } }");
        auto *state = page->property("logic").value<TestGameState *>();
        state->publish(QStringLiteral("Spiel"));
        QVERIFY(h.showQml("import QtQuick\nimport QtQuick.Controls\nPage {}"));
        // Leaving is tied to being popped, not to being visible, so this update from under the top
        // page still reaches the board.
        state->publish(QStringLiteral("Spiel 2"));
        QVERIFY(!state->leftPage());
        QCOMPARE(currentTitle(), QStringLiteral("Spiel 2"));
        h.back();
        QVERIFY(!state->leftPage());
        VERIFY_NO_QML_WARNINGS(h);
    }

    void idleViewsRegisterWhileShown() {
        ViewHarness h;
        record();
        // The idle board is bound to the page's own property, so the test can change it from
        // outside through setProperty().
        const QByteArray idlePage = "import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                                    "Page { property var board\n property alias idleView: d\n"
                                    " DisplayIdle { id: d; objectName: 'displayIdle'; anchors.fill: parent; idle: board } }";
        QQuickItem *first = h.showQml(idlePage, {{QStringLiteral("board"), board(QStringLiteral("Liga")).toVariant()}});
        QVERIFY(first);
        QCOMPARE(currentTitle(), QStringLiteral("Liga"));
        // The same board again, as a new value: nothing is sent.
        first->setProperty("board", board(QStringLiteral("Liga")).toVariant());
        QCOMPARE(s_sent, QStringList{"Liga"});
        first->setProperty("board", board(QStringLiteral("Liga 2")).toVariant());
        QCOMPARE(currentTitle(), QStringLiteral("Liga 2"));

        QQuickItem *second = h.showQml(idlePage, {{QStringLiteral("board"), board(QStringLiteral("Boardbereich")).toVariant()}});
        QVERIFY(second);
        QCOMPARE(currentTitle(), QStringLiteral("Boardbereich"));
        QPointer<QQuickItem> alive(second);
        // The second page gives up its idle board at once, while its item is still alive, and the
        // first page's board is uncovered.
        h.back();
        QVERIFY(alive);
        QCOMPARE(currentTitle(), QStringLiteral("Liga 2"));
        QTRY_VERIFY(!alive);
        h.back();
        QTRY_COMPARE(currentTitle(), QStringLiteral("-"));
        // "Liga 2" stands here twice because coming back to it is a new hand-over, whereas setting
        // the equal "Liga" board again added none.
        QCOMPARE(s_sent, (QStringList{"Liga", "Liga 2", "Boardbereich", "Liga 2", "-"}));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void rootViewSetsThePalette() {
        // A board has to be up before the palette changes, since without one nothing is sent and
        // lastJson() would stay empty. For the same reason record() is not repeated after the
        // harness here.
        ExternalDisplay::show(board(QStringLiteral("X")));
        ViewHarness h(QSize(800, 600), QStringLiteral("dark"));
        QCOMPARE(ExternalDisplay::palette(), QStringLiteral("dark"));
        h.setPalette(QStringLiteral("light"));
        // The change may need a turn of the event loop to reach the display, so it is polled; the
        // palette given at construction is expected at once.
        QTRY_COMPARE(ExternalDisplay::palette(), QStringLiteral("light"));
        QVERIFY(ExternalDisplay::lastJson()->endsWith(QStringLiteral(R"("palette":"light"})")));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

// The view tests need an application object with window support, so the GUI-less main of the board
// JSON test would not do here.
QTEST_MAIN(TestExternalDisplay)
#include "tst_external_display.moc"
