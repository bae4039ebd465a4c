// What the result pages of the training games say: headlines, sublines,
// tiles and the lists of attempts, rounds and turns, and the sizes of the
// Half-It score sheet; and, scripted, what a game does with its result
// page's answer and with leaving.

#include "screens/halfit_screen/halfit_summary_state.h"
#include "screens/training_screen/bobs27_summary_state.h"
#include "screens/training_screen/bobs27_screen_state.h"
#include "screens/training_screen/finish121_summary_state.h"
#include "support/scripted_screen.h"

#include <QTest>

namespace {

// Joins each tile's label and value into one "label=value" string, so a whole row of tiles
// compares as a single string list. A missing key gives an empty part rather than an error, and
// then shows up as a mismatch.
QStringList tileTexts(const QVariantList &tiles) {
    QStringList out;
    for (const QVariant &t : tiles) {
        const QVariantMap m = t.toMap();
        out << m.value("label").toString() + "=" + m.value("value").toString();
    }
    return out;
}

// A missed visit still costs three darts. The tests below use three such visits as one failed
// attempt, so misses(9) means three failed attempts at the same target.
QList<FinishVisit> misses(int n) { return QList<FinishVisit>(n, FinishVisit{0, 3}); }

} // namespace

// Two kinds of test share this class. The first two methods drive a live Bobs27ScreenState through
// ScriptedScreen, which supplies the answers and logs pages, dialogs and closing. The others build
// a summary state directly from a finished or partly played game and compare its texts and
// numbers. Where a method has a partner ending in _data, Qt Test runs it once per row, and the
// values of a row must follow the order of the added columns.
class TestTrainingSummaries : public QObject {
    Q_OBJECT
private slots:
    // Five misses end a Bob's 27 below 0; the result page's answer decides what follows.
    void resultAnswerDecides_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after"); // the log line after the page, "" for none
        QTest::addColumn<int>("rounds");
        // Four rounds is below the five that ended the game, so this is the one row in which the
        // game must be running again afterwards.
        QTest::newRow("undo takes the last round back") << "undo" << "" << 4;
        QTest::newRow("again replaces the game") << "again" << "replace Bobs27Screen.qml" << 5;
        QTest::newRow("done leaves every page") << "done" << "closeAll" << 5;
        // An empty answer stands for leaving the page without choosing a button. It must not be
        // mixed up with an empty "after", which means that nothing more is logged.
        QTest::newRow("back arrow counts as done") << "" << "closeAll" << 5;
    }
    void resultAnswerDecides() {
        QFETCH(QString, answer);
        QFETCH(QString, after);
        QFETCH(int, rounds);
        ScriptedScreen s;
        Bobs27ScreenState game;
        s.start(game);
        // The answer has to be queued before the fifth miss, because that miss opens the result
        // page.
        s.ui.answers = {answer};
        // The score starts at 27 and each miss takes off the value of the double: 27 - 2 - 4 - 6 -
        // 8 - 10 = -3. The fifth round is therefore the first to fall below 0.
        for (int i = 0; i < 5; ++i) game.submit(0);
        // The page may open only once the event loop runs, so this polls instead of checking at
        // once.
        QTRY_VERIFY(!s.ui.log.isEmpty());
        QCOMPARE(s.ui.log.first(), QStringLiteral("page Bobs27Summary.qml"));
        QCOMPARE(s.ui.log.mid(1), after.isEmpty() ? QStringList() : QStringList{after});
        const Bobs27Result shown = s.ui.lastPage("Bobs27Summary.qml").properties.value("result").value<Bobs27Result>();
        // The page's result keeps all five rounds even in the undo row, where the game itself is
        // back to four. The parentheses matter: QList<int>{5, 0} would be a list of the two
        // numbers 5 and 0.
        QCOMPARE(shown.game.hits, QList<int>(5, 0));
        QVERIFY(!shown.newRecord);
        QCOMPARE(game.roundsPlayed(), rounds);
        QCOMPARE(game.isFinished(), rounds == 5);
    }

    // A running game asks before it closes; a finished one closes at once.
    void leavingAsksOnlyWhileRunning() {
        ScriptedScreen s;
        Bobs27ScreenState game;
        s.start(game);
        // One answer for each leave() call: the first refuses and the game stays open, the second
        // agrees. That is why the log holds two dialogs but only one close.
        s.ui.answers = {false, true};
        game.leave();
        game.leave();
        // The extra parentheses keep the macro from splitting the list at its commas.
        QTRY_COMPARE(s.ui.log, (QStringList{"dialog ConfirmDialog.qml: Spiel beenden?", "dialog ConfirmDialog.qml: Spiel beenden?", "close"}));
        s.ui.log.clear();
        // A held page stays open without an answer, so leave() can be called while the result page
        // is still showing.
        s.ui.answers = {UiScript::held()};
        for (int i = 0; i < 5; ++i) game.submit(0);
        QTRY_COMPARE(s.ui.heldPages(), 1);
        game.leave();
        // Compared without waiting: the close must already be logged when leave() returns, and no
        // dialog may come before it.
        QCOMPARE(s.ui.log, (QStringList{"page Bobs27Summary.qml", "close"}));
        // Ends the held page while the game and the script still exist; both are destroyed at the
        // end of this method.
        s.ui.finishPage("done");
    }

    void finish121_data() {
        QTest::addColumn<QList<FinishVisit>>("visits");
        QTest::addColumn<int>("previous"); // 0 for none
        QTest::addColumn<bool>("newRecord");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("subline");
        QTest::addColumn<QStringList>("tiles");

        QTest::newRow("nothing checked, first training")
            << misses(9) << 0 << false << "Kein Ziel gecheckt" << "0 Ziele gecheckt"
            << QStringList{"Höchstes Ziel=–", "Gecheckt=0 von 3", "Checkout-Quote=0 %", "Ø Darts je Checkout=–"};
        // Same visits as the row above; only the earlier record changes the subline, from the
        // count of checked targets to the record.
        QTest::newRow("nothing checked, a record stands")
            << misses(9) << 130 << false << "Kein Ziel gecheckt" << "Rekord: 130"
            << QStringList{"Höchstes Ziel=–", "Gecheckt=0 von 3", "Checkout-Quote=0 %", "Ø Darts je Checkout=–"};
        // The first visit checks 121 with three darts, then three attempts at 122 fail: 1 of 4 is
        // 25 %. Failed attempts do not enter the average, which stays at 3.0 darts.
        QTest::newRow("one target checked")
            << QList<FinishVisit>{{121, 3}} + misses(9) << 0 << false << "Bis 121 geschafft" << "1 Ziel gecheckt"
            << QStringList{"Höchstes Ziel=121", "Gecheckt=1 von 4", "Checkout-Quote=25 %", "Ø Darts je Checkout=3.0"};
        // 121 at once, 122 in the second visit (3 + 2 darts), then three failed attempts at 123.
        const QList<FinishVisit> two{{121, 3}, {60, 3}, {62, 2}};
        // The average counts the darts of the two checked targets only: (3 + 5) / 2 = 4.0.
        QTest::newRow("two of five below the record")
            << two + misses(9) << 140 << false << "Bis 122 geschafft" << "Rekord: 140"
            << QStringList{"Höchstes Ziel=122", "Gecheckt=2 von 5", "Checkout-Quote=40 %", "Ø Darts je Checkout=4.0"};
        // The record flag alone turns the headline into the record text. The game is the same as
        // in the row above.
        QTest::newRow("new record")
            << two + misses(9) << 0 << true << "Neuer Rekord: 122!" << "2 Ziele gecheckt"
            << QStringList{"Höchstes Ziel=122", "Gecheckt=2 von 5", "Checkout-Quote=40 %", "Ø Darts je Checkout=4.0"};
        // Two of three: 66.7 rounds to 67; an average of 4.5 keeps its half.
        QTest::newRow("two of three")
            << QList<FinishVisit>{{121, 3}, {62, 3}, {60, 2}} + misses(3) << 0 << false << "Bis 122 geschafft"
            << "2 Ziele gecheckt"
            << QStringList{"Höchstes Ziel=122", "Gecheckt=2 von 3", "Checkout-Quote=67 %", "Ø Darts je Checkout=4.0"};
        // 121 takes 3 darts and 122 takes 3 + 3, so the average is 9 / 2 = 4.5. No attempt failed,
        // which gives 2 of 2.
        QTest::newRow("half a dart")
            << QList<FinishVisit>{{121, 3}, {62, 3}, {60, 3}} << 0 << false << "Bis 122 geschafft" << "2 Ziele gecheckt"
            << QStringList{"Höchstes Ziel=122", "Gecheckt=2 von 2", "Checkout-Quote=100 %", "Ø Darts je Checkout=4.5"};
    }
    void finish121() {
        QFETCH(QList<FinishVisit>, visits);
        QFETCH(int, previous);
        QFETCH(bool, newRecord);
        // The table writes a missing record as 0, but the page expects an empty optional, so 0 is
        // translated here.
        const Finish121SummaryState page(Finish121Game(121, 3, visits), previous ? std::optional(previous) : std::nullopt,
                                         newRecord);
        QCOMPARE(page.title(), QStringLiteral("121 · Ergebnis"));
        QTEST(page.headline(), "headline");
        QTEST(page.subline(), "subline");
        QCOMPARE(page.trophy(), newRecord);
        QTEST(tileTexts(page.tiles()), "tiles");
    }

    void finish121ListsClosedAttemptsOnly() {
        // Checked at once, a failed 122, then 122 with 2 darts in its second visit, and one open visit.
        const Finish121SummaryState page(Finish121Game(121, 3, QList<FinishVisit>{{121, 3}} + misses(3) +
                                                                   QList<FinishVisit>{{60, 3}, {62, 2}, {20, 3}}),
                                         std::nullopt, false);
        QStringList texts;
        QList<bool> checked;
        for (const QVariant &a : page.attempts()) {
            texts << a.toMap().value("text").toString();
            checked << a.toMap().value("checked").toBool();
        }
        // The failed attempt shows its target without a dart count, and 122 comes up again after
        // it. The last visit, 20 points at 123, neither checks nor ends its attempt, so no fourth
        // entry appears.
        QCOMPARE(texts, QStringList({"121 · 3 Darts", "122", "122 · 5 Darts"}));
        QCOMPARE(checked, QList<bool>({true, false, true}));
    }

    void bobs27_data() {
        QTest::addColumn<QList<int>>("hits");
        QTest::addColumn<int>("previous");
        QTest::addColumn<bool>("newRecord");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("subline");
        QTest::addColumn<QStringList>("tiles");
        // Going below 0 takes precedence in the subline: the record of 300 is passed in but not
        // mentioned.
        QTest::newRow("busted after D5")
            << QList<int>(5, 0) << 300 << false << "Unter 0 bei D5" << "Alle 21 Doppel schaffst du beim nächsten Mal"
            << QStringList{"Endstand=-3", "Runden=5 von 21", "Trefferquote=0 %", "Treffer=0"};
        // One hit in every round adds each double once: 27 + 2 * (1 + ... + 20) + 50 = 497. The
        // rate is 21 hits out of 63 darts, 33 %.
        QTest::newRow("below the record")
            << QList<int>(21, 1) << 500 << false << "497 Punkte" << "Rekord: 500"
            << QStringList{"Endstand=497", "Runden=21 von 21", "Trefferquote=33 %", "Treffer=21"};
        QTest::newRow("first training") << QList<int>(21, 1) << 0 << false << "497 Punkte" << "Alle 21 Doppel gespielt"
                                        << QStringList{"Endstand=497", "Runden=21 von 21", "Trefferquote=33 %", "Treffer=21"};
        QTest::newRow("new record") << QList<int>(21, 1) << 0 << true << "Neuer Rekord: 497!" << "Alle 21 Doppel gespielt"
                                    << QStringList{"Endstand=497", "Runden=21 von 21", "Trefferquote=33 %", "Treffer=21"};
    }
    void bobs27() {
        QFETCH(QList<int>, hits);
        QFETCH(int, previous);
        QFETCH(bool, newRecord);
        const Bobs27SummaryState page(Bobs27Game(hits), previous ? std::optional(previous) : std::nullopt, newRecord);
        QCOMPARE(page.title(), QStringLiteral("Bob's 27 · Ergebnis"));
        QTEST(page.headline(), "headline");
        QTEST(page.subline(), "subline");
        QCOMPARE(page.trophy(), newRecord);
        QTEST(tileTexts(page.tiles()), "tiles");
    }

    void bobs27ListsEveryRound() {
        const Bobs27SummaryState page(Bobs27Game({3, 0, 1}), std::nullopt, false);
        QStringList texts;
        for (const QVariant &r : page.rounds()) {
            const QVariantMap m = r.toMap();
            texts << m.value("label").toString() + " " + m.value("hits").toString() + " " +
                         m.value("score").toString() + (m.value("hit").toBool() ? " hit" : " miss");
        }
        // The score is the running total after the round: 27 + 3 * 2 = 33, then 33 - 4 = 29, then
        // 29 + 6 = 35.
        QCOMPARE(texts, QStringList({"D1 3× 33 hit", "D2 0× 29 miss", "D3 1× 35 hit"}));
    }

    void halfItHeadlines_data() {
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QList<int>>("bull"); // every other turn misses
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("subline");
        QTest::addColumn<QVariantList>("winners");
        // A lone player wins even with 0 points.
        QTest::newRow("one player") << QStringList{"Anna"} << QList<int>{0} << "Sieg für Anna" << "mit 0 Punkten"
                                    << QVariantList{true};
        QTest::newRow("winner") << QStringList{"Anna", "Ben"} << QList<int>{25, 50} << "Sieg für Ben"
                                << "mit 50 Punkten" << QVariantList{false, true};
        // Players level at the top share the win: the headline joins their names and each of them
        // gets a winner flag.
        QTest::newRow("tie") << QStringList{"Anna", "Ben", "Cem"} << QList<int>{50, 50, 25}
                             << "Unentschieden: Anna & Ben" << "mit 50 Punkten" << QVariantList{true, true, false};
    }
    void halfItHeadlines() {
        QFETCH(QStringList, players);
        QFETCH(QList<int>, bull);
        HalfItGame game(players);
        // Eight rounds of misses for everybody. Half of 0 is still 0, so the ninth round, Bull,
        // alone decides the totals.
        for (int i = 0; i < 8 * players.size(); ++i) game.add(0);
        for (int p : bull) game.add(p);
        const HalfItSummaryState page(game);
        QTEST(page.headline(), "headline");
        QTEST(page.subline(), "subline");
        QTEST(page.winnerFlags(), "winners");
    }

    void halfItSheet() {
        HalfItGame game({"Anna", "Ben"});
        // Turns alternate between Anna and Ben, so each pair is one round. Anna scores in rounds
        // 1, 3 and 9, Ben only in round 2.
        const QList<int> turns{45, 0, 0, 32, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0};
        for (int p : turns) game.add(p);
        const HalfItSummaryState page(game);
        const QVariantList rounds = page.rounds();
        QCOMPARE(rounds.size(), 9);
        // Gives one cell as "points total", with both indexes counted from 0. A scoring turn shows
        // its points with a plus sign, a miss shows ½.
        auto cell = [&](int round, int player) {
            const QVariantMap c = rounds[round].toMap().value("cells").toList()[player].toMap();
            return c.value("points").toString() + " " + c.value("total").toString();
        };
        QCOMPARE(rounds[0].toMap().value("label").toString(), QStringLiteral("15"));
        QCOMPARE(rounds[8].toMap().value("label").toString(), QStringLiteral("Bull"));
        QCOMPARE(cell(0, 0), QStringLiteral("+45 45"));
        QCOMPARE(cell(0, 1), QStringLiteral("½ 0"));
        // Halving rounds up: 45 / 2 = 22.5 becomes 23.
        QCOMPARE(cell(1, 0), QStringLiteral("½ 23"));
        QCOMPARE(cell(2, 0), QStringLiteral("+40 63"));
        QCOMPARE(cell(8, 0), QStringLiteral("+50 52"));
        // Anna goes 63, 32, 16, 8, 4, 2 and then adds 50. Ben goes 32, 16, 8, 4, 2, 1 and stays at
        // 1, because half of 1 rounds up to 1 again.
        QCOMPARE(page.finals(), QStringList({"52", "1"}));
        // Each miss counts as a halving, even when it leaves the total unchanged, as Ben's opening
        // miss at 0 does.
        QCOMPARE(page.halved(), QStringList({"6×", "8×"}));
        QCOMPARE(page.start(), 0);

        // A player who never scored ends on 0 with nine halvings.
        HalfItGame zero({"Cem"});
        for (int i = 0; i < 9; ++i) zero.add(0);
        QCOMPARE(HalfItSummaryState(zero).halved(), QStringList{"9×"});
        QCOMPARE(HalfItSummaryState(zero).finals(), QStringList{"0"});
    }

    void halfItSheetSizes() {
        const HalfItSummaryState page(HalfItGame({"A", "B"}));
        // Roomy: rows at their cap, the font by the row height.
        QVariantMap s = page.sheetSizes(1200, 1000);
        QCOMPARE(s.value("rowHeight").toDouble(), 72.0);
        QCOMPARE(s.value("fontSize").toDouble(), 28.0);
        // The label column is 5.2 times the font size: 5.2 * 28 = 145.6.
        QCOMPARE(s.value("labelWidth").toDouble(), 145.6);
        QCOMPARE(s.value("columnWidth").toDouble(), 400.0); // at most 400 each
        // The label and two capped columns: 145.6 + 2 * 400. The sheet does not stretch to the
        // 1200 on offer.
        QCOMPARE(s.value("width").toDouble(), 945.6);
        // Below the cap, the columns share what is left after 2 units and the label: 552.4 / 2 =
        // 276.2.
        QCOMPARE(page.sheetSizes(700, 1000).value("columnWidth").toDouble(), (700 - 2 - 145.6) / 2);
        // Narrow: the width limits the font.
        s = page.sheetSizes(200, 400);
        QCOMPARE(s.value("rowHeight").toDouble(), 34.0);
        // 198 is the width less the same 2 units. Of the 16.2 font sizes, 5.2 belong to the label,
        // which leaves 11 for the two columns. The font comes to about 12.2.
        QCOMPARE(s.value("fontSize").toDouble(), 198 / 16.2);
        QCOMPARE(s.value("labelWidth").toDouble(), 5.2 * 198 / 16.2);
        // Four players in that space: the smallest font, label and columns of five characters.
        s = HalfItSummaryState(HalfItGame({"A", "B", "C", "D"})).sheetSizes(200, 400);
        QCOMPARE(s.value("fontSize").toDouble(), 11.0);
        // 5.2 * 11 would be 57.2, so the label's own minimum of 60 applies. With four columns of
        // 55 the sheet needs 280, more than the 200 given.
        QCOMPARE(s.value("labelWidth").toDouble(), 60.0);
        QCOMPARE(s.value("columnWidth").toDouble(), 55.0);
        // The final totals are set 1.3 times as large as the rest: 1.3 * 11.
        QCOMPARE(s.value("finalFontSize").toDouble(), 14.3);
        QVERIFY(HalfItSummaryState::sideBySide(900, 500));
        // Being wider than high is not enough here: 599 by 400 still stacks the parts. The next
        // case has more width but is higher than wide.
        QVERIFY(!HalfItSummaryState::sideBySide(599, 400));
        QVERIFY(!HalfItSummaryState::sideBySide(700, 900));
    }
};

// Runs the tests with a core application and no window system; its event loop is what the waiting
// checks above depend on. The generated moc file has to be included here because the class with
// Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestTrainingSummaries)
#include "tst_training_summaries.moc"
