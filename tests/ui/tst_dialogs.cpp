// The shared dialogs answer as tasks: driven by taps and keys in the real
// app shell.

#include "support/view_harness.h"

#include "screens/game_layout/scorer_frame.h"
#include "ui/bull_off.h"
#include "ui/dialogs.h"
#include "ui/player_search_dialog_state.h"
#include "ui/theme.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Runs the event loop for up to 3 seconds until the dialog's task has finished, then takes its
// result; waitFor on a finished task returns at once. A plain waitFor on a dialog that never
// answers would block without limit. QVERIFY can't be used here, since it returns without a value
// and this function must return a T, so a timeout ends the whole test program through qFatal.
template <typename T> T answerOf(QCoro::Task<T> &task) {
    if (!QTest::qWaitFor([&]() { return task.isReady(); }, 3000)) qFatal("dialog did not answer");
    return QCoro::waitFor(task);
}

} // namespace

// Each test opens a dialog by calling its function, which hands back a task while the dialog waits
// for a person. The test then taps or types through the harness and reads the answer with
// answerOf. Dialogs of one kind share their object names, so the first must be answered before a
// test opens the second.
class TestDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<ViewHarness> h;

private slots:
    // Runs before every test and every data row, so a window size or an open dialog of one test
    // doesn't reach the next.
    void init() { h = std::make_unique<ViewHarness>(); }
    void cleanup() {
        // The warnings are copied out while the harness still exists. The harness goes before the
        // check because a failing QVERIFY2 leaves the function at once; the old harness would then
        // live on until init had already built the next one.
        const QStringList warnings = h->warnings();
        h.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // The button label is passed in the first call and left out in the second, which also has no
    // text; OK answers true and cancel answers false.
    void confirmAnswers() {
        auto yes = confirmDialog(h->root(), QStringLiteral("Löschen?"), QStringLiteral("Wirklich?"), QStringLiteral("Löschen"));
        QVERIFY(h->waitFor(QStringLiteral("confirm-ok")));
        QCOMPARE(h->text(QStringLiteral("confirm-ok")), QStringLiteral("Löschen"));
        QCOMPARE(h->text(QStringLiteral("confirm-cancel")), QStringLiteral("Abbrechen"));
        QVERIFY(h->tap(QStringLiteral("confirm-ok")));
        QCOMPARE(answerOf(yes), true);

        auto no = confirmDialog(h->root(), QStringLiteral("Löschen?"), QString());
        QVERIFY(h->tap(QStringLiteral("confirm-cancel")));
        QCOMPARE(answerOf(no), false);
    }

    // A click beside the dialog has to count as an answer, or the waiting task would never finish.
    void tapOutsideIsNo() {
        auto task = confirmDialog(h->root(), QStringLiteral("Löschen?"), QStringLiteral("Wirklich?"));
        QVERIFY(h->waitFor(QStringLiteral("confirm-ok")));
        // The click goes to a raw window position and looks up no item, so the dialog must be on
        // screen first, hence the wait above. The point needs a window more than 700 high and a
        // dialog that doesn't reach the lower left corner.
        QTest::mouseClick(h->view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 700));
        QCOMPARE(answerOf(task), false);
    }

    // True means that the game is left. The cancel button carries the label for playing on, so its
    // answer is false.
    void leaveGame() {
        auto task = confirmLeaveGame(h->root());
        QVERIFY(h->waitFor(QStringLiteral("confirm-ok")));
        QCOMPARE(h->text(QStringLiteral("confirm-text")),
                 QStringLiteral("Willst du das Spiel wirklich beenden? Der Spielstand geht verloren."));
        QCOMPARE(h->text(QStringLiteral("confirm-cancel")), QStringLiteral("Weiterspielen"));
        QCOMPARE(h->text(QStringLiteral("confirm-ok")), QStringLiteral("Beenden"));
        QVERIFY(h->tap(QStringLiteral("confirm-cancel")));
        QCOMPARE(answerOf(task), false);
        auto leave = confirmLeaveGame(h->root());
        QVERIFY(h->tap(QStringLiteral("confirm-ok")));
        QCOMPARE(answerOf(leave), true);
    }

    // The key column is quint64, and the rows cast to it, because QTest wants the type of the
    // column, of the row's value and of QFETCH to be the same.
    void keyConfirmation_data() {
        QTest::addColumn<quint64>("key");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Enter") << quint64(Keys::enter) << true;
        QTest::newRow("Numpad Enter") << quint64(Keys::numpadEnter) << true;
        QTest::newRow("Esc") << quint64(Keys::escape) << false;
    }
    // No item is tapped before the key is sent, so the open dialog itself has to hold the
    // keyboard. The labels name the keys that answer it.
    void keyConfirmation() {
        QFETCH(quint64, key);
        QFETCH(bool, answer);
        auto task = confirmKeyDialog(h->root(), QStringLiteral("Leg beenden?"), QStringLiteral("Checkout mit 3 Darts?"));
        QVERIFY(h->waitFor(QStringLiteral("confirmKey-ok")));
        QCOMPARE(h->text(QStringLiteral("confirmKey-ok")), QStringLiteral("Ja (Enter)"));
        QCOMPARE(h->text(QStringLiteral("confirmKey-cancel")), QStringLiteral("Abbrechen (Esc)"));
        QCOMPARE(h->find(QStringLiteral("confirmKey-text"))->property("font").value<QFont>().pixelSize(), 18);
        h->key(key);
        QCOMPARE(answerOf(task), answer);
    }

    // Walks one dialog through a refused entry to an accepted one: 181 is just above the range and
    // keeps the dialog open, 180 is its upper end and answers it. The true passed here adds the
    // "überworfen" to the earlier score.
    void correction() {
        auto task = askCorrection(h->root(), true, 60);
        QVERIFY(h->waitFor(QStringLiteral("correct-score")));
        QCOMPARE(h->text(QStringLiteral("correct-before")), QStringLiteral("Bisher: 60 (überworfen)"));
        // Typed keys go to the item with the focus, so typing before the field has it would lose
        // digits.
        QTRY_VERIFY(h->find(QStringLiteral("correct-score"))->hasActiveFocus());
        h->type(QStringLiteral("181"));
        QVERIFY(h->tap(QStringLiteral("correct-ok")));
        QTRY_COMPARE(h->text(QStringLiteral("correct-error")), QStringLiteral("Punktzahl von 0 bis 180"));
        // A refused score must not finish the task; the same dialog stays open to be corrected.
        QVERIFY(!task.isReady());
        // Only digits, at most three.
        h->key(Keys::backspace);
        // The refused 181 is still in the field, so it takes three backspaces to empty it, one for
        // each digit.
        h->key(Keys::backspace);
        h->key(Keys::backspace);
        // The x is dropped, 1, 8 and 0 fill the three places, and the 4 finds no room, which
        // leaves 180.
        h->type(QStringLiteral("x1804"));
        QCOMPARE(h->text(QStringLiteral("correct-score")), QStringLiteral("180"));
        h->key(Keys::enter);
        QCOMPARE(answerOf(task), std::optional<int>(180));
    }

    // An empty field is not read as 0: it gets the range error, while a typed 0 is a valid score.
    // The answer is optional for this reason, as 0 and a cancelled dialog (nullopt) must stay
    // apart.
    void correctionEmptyAndZero() {
        auto task = askCorrection(h->root(), false, 45);
        QVERIFY(h->waitFor(QStringLiteral("correct-score")));
        QCOMPARE(h->text(QStringLiteral("correct-before")), QStringLiteral("Bisher: 45"));
        QVERIFY(h->tap(QStringLiteral("correct-ok")));
        QTRY_COMPARE(h->text(QStringLiteral("correct-error")), QStringLiteral("Punktzahl von 0 bis 180"));
        QVERIFY(h->tap(QStringLiteral("correct-score")));
        h->type(QStringLiteral("0"));
        QVERIFY(h->tap(QStringLiteral("correct-ok")));
        QCOMPARE(answerOf(task), std::optional<int>(0));

        auto cancelled = askCorrection(h->root(), false, 45);
        QVERIFY(h->tap(QStringLiteral("correct-cancel")));
        QCOMPARE(answerOf(cancelled), std::nullopt);
    }

    // A field is given by its key, label, first value, whether it is required, whether it is a
    // password, and an optional further text. The answer maps each key to its value, also for
    // fields left empty, such as the pin here.
    void form() {
        auto task = formDialog(h->root(),
                               {{QStringLiteral("name"), QStringLiteral("Name"), QString(), true, false, std::nullopt},
                                {QStringLiteral("pin"), QStringLiteral("PIN"), QString(), false, true, std::nullopt},
                                {QStringLiteral("venue"), QStringLiteral("Spielort"), QStringLiteral("Halle"), false, false, QStringLiteral("Wo gespielt wird")}},
                               QStringLiteral("Mannschaft anlegen"));
        QVERIFY(h->tap(QStringLiteral("form-name")));
        // Blanks alone don't satisfy a required field, so saving shows the error and the form
        // stays open.
        h->type(QStringLiteral("   "));
        QVERIFY(h->tap(QStringLiteral("form-save")));
        QTRY_COMPARE(h->text(QStringLiteral("form-error-name")), QStringLiteral("Pflichtfeld"));
        QVERIFY(!task.isReady());
        QCOMPARE(h->find(QStringLiteral("form-pin"))->property("echoMode").toInt(), 2); // password
        // There is no new tap on the field, so it must have kept the focus or got it back after
        // the refused save. The blanks at the end are cut off in the answer.
        h->type(QStringLiteral("DC Nord  "));
        QVERIFY(h->tap(QStringLiteral("form-save")));
        const auto values = answerOf(task);
        QVERIFY(values);
        QCOMPARE(*values, (QMap<QString, QString>{{QStringLiteral("name"), QStringLiteral("DC Nord")},
                                                  {QStringLiteral("pin"), QString()},
                                                  {QStringLiteral("venue"), QStringLiteral("Halle")}}));
    }

    // A person types at once: the first field holds the keys when the form
    // opens, Tab goes on to the next, and Enter saves.
    void formTakesTheKeysAtOnce() {
        auto task = formDialog(h->root(),
                               {{QStringLiteral("first"), QStringLiteral("Vorname"), QString(), true, false, std::nullopt},
                                {QStringLiteral("last"), QStringLiteral("Nachname"), QString(), false, false, std::nullopt}},
                               QStringLiteral("Spieler anlegen"));
        QQuickItem *first = h->waitFor(QStringLiteral("form-first"));
        QVERIFY(first);
        // Nothing is tapped in this test, so this wait proves that the form gives its first field
        // the focus by itself.
        QTRY_VERIFY(first->hasActiveFocus());
        h->type(QStringLiteral("Max"));
        h->key(Keys::tab);
        h->type(QStringLiteral("Muster"));
        // Enter is pressed in the last field, where Tab has moved the focus, and the save button
        // is not touched.
        h->key(Keys::enter);
        const auto values = answerOf(task);
        QVERIFY(values);
        QCOMPARE(*values, (QMap<QString, QString>{{QStringLiteral("first"), QStringLiteral("Max")},
                                                  {QStringLiteral("last"), QStringLiteral("Muster")}}));
    }

    // In a window of 800x480 the fields stand in two columns, filled row by row: a and b share the
    // first row, c begins the second.
    void formInFlatLandscape() {
        QVERIFY(h->resize(QSize(800, 480)));
        auto task = formDialog(h->root(),
                               {{QStringLiteral("a"), QStringLiteral("A"), QString(), false, false, std::nullopt},
                                {QStringLiteral("b"), QStringLiteral("B"), QString(), false, false, std::nullopt},
                                {QStringLiteral("c"), QStringLiteral("C"), QString(), false, false, std::nullopt}},
                               QStringLiteral("Formular"));
        QQuickItem *a = h->waitFor(QStringLiteral("form-a"));
        QQuickItem *b = h->waitFor(QStringLiteral("form-b"));
        QQuickItem *c = h->waitFor(QStringLiteral("form-c"));
        QVERIFY(a && b && c);
        const QPointF pa = a->mapToScene({0, 0}), pb = b->mapToScene({0, 0}), pc = c->mapToScene({0, 0});
        QCOMPARE(pa.y(), pb.y());          // two to a row
        // The second column begins one field width and a gap of 12 after the first: with a at x
        // 100 and 300 wide, b stands at 412. The tolerance of 1 allows for fractions of a pixel.
        QVERIFY(qAbs(pb.x() - pa.x() - (a->width() + 12)) <= 1.0);
        QCOMPARE(pc.x(), pa.x());          // the odd one starts the next row
        QVERIFY(pc.y() > pa.y());
        QVERIFY(h->tap(QStringLiteral("form-cancel")));
        // A cancelled form gives no map at all, not one with empty values.
        QCOMPARE(answerOf(task), std::nullopt);
    }

    // Twelve fields in a low window: every label stays visible, also above a
    // field that holds a value, and the content scrolls to the last field.
    void formScrollsAndKeepsLabels() {
        QVERIFY(h->resize(QSize(1280, 600)));
        QList<FormFieldSpec> fields;
        for (int i = 1; i <= 12; ++i)
            fields.append({QStringLiteral("f%1").arg(i), QStringLiteral("Feld %1").arg(i),
                           i == 1 ? QStringLiteral("Halle") : QString(), false, false, std::nullopt});
        auto task = formDialog(h->root(), fields, QStringLiteral("Viele Felder"));
        QVERIFY(h->waitFor(QStringLiteral("form-f1")));
        QQuickItem *label = h->find(QStringLiteral("form-label-f1"));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->property("text").toString(), QStringLiteral("Feld 1"));
        QCOMPARE(h->text(QStringLiteral("form-f1")), QStringLiteral("Halle"));

        QQuickItem *dialog = h->find(QStringLiteral("formDialog-content"));
        QVERIFY(dialog);
        // The visible box of the dialog in scene coordinates, measured once. The checks below
        // compare against it, so it must stay in place while the fields scroll inside it.
        const QRectF shown(dialog->mapToScene(QPointF(0, 0)), dialog->size());
        QVERIFY2(shown.bottom() <= 600 && shown.top() >= 0, qPrintable(QStringLiteral("%1..%2").arg(shown.top()).arg(shown.bottom())));
        // True when the whole field lies in the visible box, with 1 pixel of slack on each side
        // for rounding. The field's place is mapped anew on each call, so the result follows the
        // scrolling.
        auto inView = [&](const QString &name) {
            QQuickItem *item = h->find(name);
            const QRectF r(item->mapToScene(QPointF(0, 0)), item->size());
            return shown.adjusted(-1, -1, 1, 1).contains(r);
        };
        // If the last field were in view from the start, the scrolling checks below would prove
        // nothing.
        QVERIFY(!inView(QStringLiteral("form-f12")));
        // Tab moves through the fields and brings the focused one into view.
        QVERIFY(h->tap(QStringLiteral("form-f1")));
        // Eleven steps lead from field 1 to field 12.
        for (int i = 0; i < 11; ++i) h->key(Keys::tab);
        QTRY_VERIFY(h->find(QStringLiteral("form-f12"))->hasActiveFocus());
        QTRY_VERIFY(inView(QStringLiteral("form-f12")));
        // Turns the wheel up one notch at a time until the first field shows, with a pause for the
        // list to move. The limit of 40 keeps the loop finite when nothing scrolls; the check
        // after it then fails.
        for (int i = 0; i < 40 && !inView(QStringLiteral("form-f1")); ++i) {
            h->wheel(dialog, 120);
            QTest::qWait(20);
        }
        QTRY_VERIFY(inView(QStringLiteral("form-f1")));
        // The last field must be out of view again, or the downward loop below would end before
        // its first turn.
        QVERIFY(!inView(QStringLiteral("form-f12")));
        // The wheel reaches the last field as well.
        for (int i = 0; i < 40 && !inView(QStringLiteral("form-f12")); ++i) {
            h->wheel(dialog, -120);
            QTest::qWait(20);
        }
        QTRY_VERIFY(inView(QStringLiteral("form-f12")));
        QVERIFY(h->find(QStringLiteral("form-label-f12"))->isVisible());
        QVERIFY(h->tap(QStringLiteral("form-f12")));
        h->type(QStringLiteral("zwoelf"));
        QVERIFY(h->tap(QStringLiteral("form-save")));
        // The answer covers fields wherever the form is scrolled to: f12 holds what was typed at
        // the bottom, and f1 still has its first value although it was never edited.
        const auto values = answerOf(task);
        QVERIFY(values);
        QCOMPARE(values->value(QStringLiteral("f12")), QStringLiteral("zwoelf"));
        QCOMPARE(values->value(QStringLiteral("f1")), QStringLiteral("Halle"));
    }

    // The answer is the index of the name, counted from 0, so key 2 gives 1. The column is a plain
    // int, so -1 stands for no pick. The keypad digits follow numpad0 in order, which makes
    // numpad0 + 2 the keypad's 2.
    void bullWinner_data() {
        QTest::addColumn<quint64>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("keypad 2") << quint64(Keys::numpad0 + 2) << 1;
        QTest::newRow("1") << quint64('1') << 0;
        QTest::newRow("Esc") << quint64(Keys::escape) << -1;
    }
    void bullWinner() {
        QFETCH(quint64, key);
        QFETCH(int, answer);
        auto task = askBullWinner(h->root(), {QStringLiteral("Heim"), QStringLiteral("Gast")});
        QVERIFY(h->waitFor(QStringLiteral("bull-2")));
        QCOMPARE(h->text(QStringLiteral("bull-cancel")), QStringLiteral("Später (Esc)"));
        QCOMPARE(h->find(QStringLiteral("bull-1"))->height(), BullOff::dialogButtonHeight(720));
        h->key(key);
        const auto picked = answerOf(task);
        // Cancelling gives nullopt, which becomes -1 to match the Esc row; it can't be mistaken
        // for a pick, as those are 0 or 1.
        QCOMPARE(picked.value_or(-1), answer);
    }

    // Tapping gives the same index as the key, and cancelling leaves the question without an
    // answer.
    void bullWinnerByTap() {
        auto task = askBullWinner(h->root(), {QStringLiteral("Heim"), QStringLiteral("Gast")});
        QVERIFY(h->tap(QStringLiteral("bull-2")));
        QCOMPARE(answerOf(task), std::optional<int>(1));
        auto later = askBullWinner(h->root(), {QStringLiteral("Heim"), QStringLiteral("Gast")});
        QVERIFY(h->tap(QStringLiteral("bull-cancel")));
        QCOMPARE(answerOf(later), std::nullopt);
    }

    // With pickable off, neither a key nor a tap may report a pick. The result of the tap is not
    // checked, since the button is disabled; the counter decides.
    void bullChoiceWithoutPick() {
        QQuickItem *page = h->showQml(
            "import QtQuick\nimport QtQuick.Controls\nimport Quillon\nPage { property int picks: 0\n"
            " BullChoice { objectName: \"choice\"; anchors.fill: parent; names: [\"A\", \"B\"]; pickable: false; onPicked: picks++ } }");
        QVERIFY(page);
        QVERIFY(!h->find(QStringLiteral("bull-1"))->isEnabled());
        h->key('1');
        h->tap(QStringLiteral("bull-2"));
        QCOMPARE(page->property("picks").toInt(), 0);
        // The key works once pickable is on, which shows that the zero above came from the switch
        // and not from keys that never arrived.
        h->find(QStringLiteral("choice"))->setProperty("pickable", true);
        h->key('2');
        QCOMPARE(page->property("picks").toInt(), 1);
    }

    // The page records each reported choice in a list and writes a null id as "none", so that
    // emptying the place can be told from no report. The handler doesn't set value; it just
    // collects.
    void playerPicker() {
        QQuickItem *page = h->showQml(
            "import QtQuick\nimport QtQuick.Controls\nimport Quillon\nPage { property var picked: []\n"
            " PlayerPickerField { objectName: \"field\"; width: 300; value: 2;"
            " players: ({\"1\": \"Anna Berg\", \"2\": \"Jörg Müller\", \"3\": \"Tim Lang\"});"
            " onChoiceMade: (id) => picked = picked.concat([id === null ? \"none\" : id]) } }");
        QVERIFY(page);
        auto picks = [page]() { return page->property("picked").toList(); };
        QCOMPARE(h->text(QStringLiteral("playerPicker-name")), QStringLiteral("Jörg Müller"));

        // The current player is marked; choosing it again changes nothing.
        QVERIFY(h->tap(QStringLiteral("field")));
        QVERIFY(h->waitFor(QStringLiteral("player-2")));
        QVERIFY(h->find(QStringLiteral("player-2"))->property("highlighted").toBool());
        QVERIFY(h->tap(QStringLiteral("player-2")));
        // Waits until the list has closed, so that the check for no report isn't made before the
        // tap has taken effect.
        QVERIFY(h->gone(QStringLiteral("player-2")));
        QVERIFY(picks().isEmpty());

        // Enter takes the first hit of the search.
        QVERIFY(h->tap(QStringLiteral("field")));
        QVERIFY(h->waitFor(QStringLiteral("player-search")));
        QTRY_VERIFY(h->find(QStringLiteral("player-search"))->hasActiveFocus());
        h->type(QStringLiteral("lang"));
        // The entry for no player disappears once the search text has taken effect. Waiting for
        // that keeps Enter from acting on the unfiltered list; of the three names "lang" fits just
        // Tim Lang, id 3, whatever the case.
        QTRY_VERIFY(!h->find(QStringLiteral("player-none"))->isVisible());
        h->key(Keys::enter);
        QTRY_COMPARE(picks(), (QVariantList{3}));

        // "– kein Spieler –" empties the place; cancelling reports nothing.
        QVERIFY(h->tap(QStringLiteral("field")));
        QVERIFY(h->tap(QStringLiteral("player-none")));
        QTRY_COMPARE(picks(), (QVariantList{3, QStringLiteral("none")}));
        QVERIFY(h->tap(QStringLiteral("field")));
        QVERIFY(h->tap(QStringLiteral("player-cancel")));
        QVERIFY(h->gone(QStringLiteral("player-cancel")));
        QCOMPARE(picks().size(), 2);
    }

    // An empty list of players still offers the entry for no player, beside the note that nothing
    // was found.
    void playerSearchWithoutPlayers() {
        auto task = searchPlayer(h->root(), {}, std::nullopt);
        QVERIFY(h->waitFor(QStringLiteral("player-none")));
        QVERIFY(h->waitFor(QStringLiteral("player-nohits")));
        QCOMPARE(h->text(QStringLiteral("player-nohits")),
                 QStringLiteral("Kein Spieler gefunden (bereits eingesetzte Spieler sind ausgeblendet)"));
        QVERIFY(h->tap(QStringLiteral("player-none")));
        // The answer is an optional within an optional: the outer one holds a value because a
        // choice was made, the inner one is empty because that choice was no player.
        const auto answer = answerOf(task);
        QVERIFY(answer.has_value());
        QVERIFY(!answer->has_value());
    }

    // Both banners count into the same undos property, so the second part expects the 1 left by
    // the first banner, not 0.
    void banners() {
        QQuickItem *page = h->showQml(
            "import QtQuick\nimport QtQuick.Controls\nimport Quillon\nPage { property int shows: 0; property int undos: 0; property int sends: 0\n"
            " WinBanner { winner: \"Anna\"; subtitle: \"3 : 1 Legs\"; secondsLeft: 3; onShow: shows++; onUndo: undos++ }\n"
            " KratzerBanner { objectName: \"kratzer\"; visible: false; name: \"Anna\"; result: \"ohne Trenner\"; sending: true; onSend: sends++; onUndo: undos++ } }");
        QVERIFY(page);
        QCOMPARE(h->text(QStringLiteral("winBanner-countdown")), QStringLiteral("Zusammenfassung in 3 s"));
        QCOMPARE(h->text(QStringLiteral("winBanner-headline")), QStringLiteral("Sieg für Anna"));
        QVERIFY(h->tap(QStringLiteral("winBanner-show")));
        QVERIFY(h->tap(QStringLiteral("winBanner-undo")));
        QCOMPARE(page->property("shows").toInt(), 1);
        QCOMPARE(page->property("undos").toInt(), 1);

        // The first banner is hidden before the second shows, so that the taps below can't land on
        // it and raise the shared counter.
        h->find(QStringLiteral("winBanner"))->setVisible(false);
        h->find(QStringLiteral("kratzer"))->setVisible(true);
        // While sending is on, the result text gives way to the progress display, and neither
        // button reports a tap.
        QCOMPARE(h->text(QStringLiteral("kratzerBanner-result")), QString());
        QVERIFY(h->find(QStringLiteral("kratzerBanner-send-progress"))->isVisible());
        h->tap(QStringLiteral("kratzerBanner-send"));
        h->tap(QStringLiteral("kratzerBanner-undo"));
        QCOMPARE(page->property("sends").toInt(), 0);
        QCOMPARE(page->property("undos").toInt(), 1);
    }

    // The button with its label and the icon stand in for each other by window width, and both
    // raise the same signal, so swaps goes from 1 to 2 across the change.
    void swapButtonByWidth() {
        QQuickItem *page = h->showQml(
            "import QtQuick\nimport QtQuick.Controls\nimport Quillon\nPage { property int swaps: 0\n"
            " ScorerSwapButton { label: \"Spielerwechsel (F8)\"; onActivated: swaps++ } }");
        QVERIFY(page);
        QVERIFY(h->find(QStringLiteral("scorerSwap-button"))->isVisible());
        QVERIFY(h->tap(QStringLiteral("scorerSwap-button")));
        QCOMPARE(page->property("swaps").toInt(), 1);
        QVERIFY(h->resize(QSize(599, 800)));
        // The switch follows the resize with some delay, so it is waited for; after that the
        // button can be checked at once.
        QTRY_VERIFY(h->find(QStringLiteral("scorerSwap-icon"))->isVisible());
        QVERIFY(!h->find(QStringLiteral("scorerSwap-button"))->isVisible());
        QVERIFY(h->tap(QStringLiteral("scorerSwap-icon")));
        QCOMPARE(page->property("swaps").toInt(), 2);
    }

    // The title is given in mixed case and shown in capitals. The chip turns its status word into
    // a label and a colour, black on amber for "live".
    void sectionTitleAndChip() {
        QVERIFY(h->showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\nPage { Column {\n"
                           " SectionTitle { title: \"Heute gespielt\" }\n StatusChip { status: \"live\" } } }"));
        QCOMPARE(h->text(QStringLiteral("sectionTitle-label")), QStringLiteral("HEUTE GESPIELT"));
        QCOMPARE(h->text(QStringLiteral("statusChip-label")), QStringLiteral("LIVE"));
        QCOMPARE(h->color(QStringLiteral("statusChip")), QColor::fromRgba(kLiveAmber));
        QCOMPARE(h->color(QStringLiteral("statusChip-label")), QColor(Qt::black));
    }
};

// Supplies main with the application object and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
