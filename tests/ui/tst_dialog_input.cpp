// What a person typed or picked in a dialog: a click beside it keeps the
// dialog and its input once it holds any (an untouched one closes so), and
// keys typed in a burst as a dialog opens all land in its field or answer it.

#include "screens/halfit_screen/local_mode_screen_state.h"
#include "screens/screens_support.h"
#include "screens/settings/key_capture.h"
#include "support/key_burst.h"
#include "support/view_harness.h"
#include "core/tasks.h"
#include "ui/dialogs.h"
#include "ui/form_dialog_state.h"

#include <QTest>
#include <functional>

namespace {

using Task = QCoro::Task<std::optional<QVariant>>;
// Opens a dialog over the harness's page, as its screen does.
using Opener = std::function<Task(ViewHarness &)>;
using Step = std::function<bool(ViewHarness &)>;
// What the dialog shows of its input.
using Reading = std::function<QString(ViewHarness &)>;

// The task stays unready while the dialog waits for input and becomes ready with its answer, so
// both tests read from it whether the dialog is still pending.
Task open(ViewHarness &h, const char *file, const QVariantMap &properties = {}) {
    return openDialog(h.root(), QString::fromLatin1(file), properties);
}

QVariantList rosterPlayers() {
    return {QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}},
            QVariantMap{{"id", 2}, {"firstName", "Miriam"}, {"lastName", "Kowalski"}, {"nickname", "Mimi"}},
            QVariantMap{{"id", 3}, {"firstName", "Otto"}, {"lastName", "Kern"}}};
}

QVariantList clubPlayers() {
    return {QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}, {"teamName", "DC Nordstadt 1"}},
            QVariantMap{{"id", 2}, {"firstName", "Miriam"}, {"lastName", "Kowalski"}, {"teamName", "DC Nordstadt 1"}}};
}

// The first member of each spec returns in the item names the rows use: lastName is reached as
// form-lastName.
QList<FormFieldSpec> playerForm() {
    return {{"firstName", "Vorname", "", true, false, std::nullopt}, {"lastName", "Nachname", "", true, false, std::nullopt},
            {"passNo", "Passnummer", "", false, false, QStringLiteral("optional")}};
}

Task form(ViewHarness &h) {
    return open(h, "FormDialog.qml", {{"title", "Spieler anlegen"}, {"fields", formFieldsToVariant(playerForm())}});
}
Task correction(ViewHarness &h) { return open(h, "CorrectionDialog.qml", {{"bust", false}, {"score", 60}}); }
Task playerSearch(ViewHarness &h) {
    QVariantMap players{{"1", "Anna Berg"}, {"2", "Otto Kern"}};
    return open(h, "PlayerSearchDialog.qml", {{"players", players}, {"current", QVariant()}});
}
// Player 2 starts selected, so the rows begin with a selection already there, and that alone must
// not count as input.
Task roster(ViewHarness &h) {
    return open(h, "RosterDialog.qml", {{"title", "Kader DC Nordstadt 1"}, {"players", rosterPlayers()}, {"selected", QVariantList{2}}});
}
Task boards(ViewHarness &h) { return open(h, "BoardsDialog.qml", {{"title", "Boards"}, {"venue", "Vereinsheim"}, {"boards", 2}}); }
// The variant carries the bare pointer and does not own the state, which is built on the harness's
// root and has to outlive the dialog. The initial 26 differs from the 60 the rows enter, so a
// change shows.
Task quickScore(ViewHarness &h) {
    return open(h, "QuickScoreDialog.qml",
                {{"logic", QVariant::fromValue(new QuickScoreState(h.root()))}, {"title", "Schnellwahl-Taste"}, {"initial", "26"}});
}
Task keyCapture(ViewHarness &h) {
    // The lookup returns an empty optional for whatever key it is asked about. As with the quick
    // score, the variant below holds a pointer and no ownership.
    auto *state = new KeyCaptureState([](KeyId) { return std::optional<QString>(); }, QStringLiteral("Esc = Abbrechen."),
                                      QStringLiteral("Rest"), h.root());
    return open(h, "KeyCaptureDialog.qml", {{"logic", QVariant::fromValue(state)}});
}
Task forgot(ViewHarness &h, const char *name) { return open(h, "ForgotPasswordDialog.qml", {{"name", name}}); }
Task trainingPicker(ViewHarness &h) { return open(h, "TrainingPlayerPicker.qml", {{"players", clubPlayers()}}); }
// The picker's guest dialog, opened from the picker with its row.
Task guest(ViewHarness &h) {
    // The task handed back is the picker's, not the guest dialog's. Closing the guest dialog
    // without an answer therefore leaves it unready until the picker goes too, which closeAll
    // provides for.
    Task picker = trainingPicker(h);
    // QVERIFY returns without a value and cannot stand in a function that returns a task, so a
    // missed tap is logged here and the test goes on to look for the guest field.
    if (!h.tap(QStringLiteral("picker-guest"))) qWarning("the guest row took no tap");
    return picker;
}
Task playerList(ViewHarness &h) { return open(h, "PlayerListSheet.qml", {}); }
Task setup(ViewHarness &h, const char *title, const char *content) {
    return open(h, "SetupDialog.qml",
                {{"heading", title}, {"content", QStringLiteral("qrc:/Quillon/") + QLatin1String(content)},
                 {"contentProperties", QVariantMap()}, {"twoColumns", true}});
}

// Types into the field as a person does: a tap on it, then the keys.
Step typeInto(const char *field, const char *text) {
    // Captures the bare pointers, since the step runs long after the row was built: pass string
    // literals, not the data of a temporary. A missed tap returns false before any key is sent, so
    // the text cannot land in another field.
    return [field, text](ViewHarness &h) {
        if (!h.tap(QString::fromLatin1(field))) return false;
        h.type(QString::fromUtf8(text));
        return true;
    };
}

Step taps(QStringList names) {
    // Taps in the order given and stops at the first item that takes none; the test's QVERIFY
    // turns that false into a failure. The names are copied, as the step outlives this call.
    return [names](ViewHarness &h) {
        for (const QString &name : names)
            if (!h.tap(name)) return false;
        return true;
    };
}

Reading textOf(const char *name) {
    // Reads afresh on each call, so the test can compare the field before and after a step. The
    // name is kept as a bare pointer and must be a literal.
    return [name](ViewHarness &h) { return h.text(QString::fromLatin1(name)); };
}

// The items' checked states, one letter each.
Reading checks(QStringList names) {
    // The letters follow the order of the names: with the second of three items ticked the result
    // is "-x-", and ticking the first as well makes it "xx-".
    return [names](ViewHarness &h) {
        QString out;
        for (const QString &name : names) {
            QQuickItem *item = h.find(name);
            // A missing item reads as a question mark instead of being dereferenced, so an item
            // that vanishes also changes the reading.
            out += !item ? QLatin1Char('?') : item->property("checked").toBool() ? QLatin1Char('x') : QLatin1Char('-');
        }
        return out;
    };
}

// The popup that shows the item, once it has finished opening.
QObject *shownDialog(ViewHarness &h, const QString &inner) {
    // Returns null both when no dialog is found and when it is not fully open within five seconds.
    // A popup's opened turns true only after its enter transition, and clickBeside later reads the
    // same property to tell whether the click began to close it.
    QObject *dialog = screens::dialogOf(h, inner);
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }, 5000)) return nullptr;
    return dialog;
}

void clickNextTo(ViewHarness &h) {
    // Four pixels from the left edge and six above the bottom, so (4, 474) in the 800 x 480
    // window: a corner left free even by dialogs that fill most of it.
    QTest::mouseClick(h.view(), Qt::LeftButton, Qt::NoModifier, QPoint(4, h.view()->height() - 6));
}

// Closes what the row left open, the nested dialogs first.
void closeAll(ViewHarness &h, Task &task) {
    // One Escape per round, at most four, stopping as soon as the task is ready. With the guest
    // dialog up, the first closes it and the next the picker. The wait's result is dropped because
    // the callers verify the task themselves.
    for (int i = 0; i < 4 && !task.isReady(); ++i) {
        h.key(Keys::escape);
        (void)QTest::qWaitFor([&] { return task.isReady(); }, 1000);
    }
}

} // namespace

// Lets the std::function aliases travel as test data columns. The macro specializes a template of
// the global namespace, so it has to stand outside the anonymous one.
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Reading)

class TestDialogInput : public QObject {
    Q_OBJECT

private slots:
    // Each dialog with input is opened and clicked beside, untouched and once
    // a person changed what it holds, and, where it can be, once the change
    // was taken back. At 800 x 480, where the dialogs fill most of the window.
    void clickBeside_data() {
        // The rows below stream their values in this order and with these exact types; QTest
        // checks them at run time, hence the explicit QString and empty Step values.
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("probe"); // an item of the dialog
        QTest::addColumn<Step>("change");   // none: untouched
        QTest::addColumn<Step>("undo");     // none: the change stands
        QTest::addColumn<Reading>("read");  // what the dialog shows of its input
        struct Kind {
            const char *name;
            Opener open;
            const char *probe;
            Step change;
            Reading read;
            // Last and defaulted, so a kind whose change has no simple way back can leave it out
            // and gets no third row.
            Step undo = {};
        };
        // In each kind the change must alter what the reading returns, or the test fails before it
        // clicks. The half-it row, for instance, reads "1" while the second seat's name-1 exists
        // and "0" once remove-1 took it away. The quick score types without a tap first, as its
        // field takes the keys from the start.
        const QList<Kind> kinds{
            {"form", form, "form-firstName", typeInto("form-lastName", "kern"), textOf("form-lastName")},
            {"correction", correction, "correct-score", typeInto("correct-score", "100"), textOf("correct-score")},
            {"player search", playerSearch, "player-search", typeInto("player-search", "ott"), textOf("player-search")},
            {"roster, a tick", roster, "roster-check-1", taps({"roster-check-1"}), checks({"roster-check-1", "roster-check-2", "roster-check-3"}),
             taps({"roster-check-1"})},
            {"roster, its search", roster, "roster-search", typeInto("roster-search", "ott"), textOf("roster-search")},
            {"boards", boards, "boards-plus", taps({"boards-plus"}), textOf("boards-count"), taps({"boards-minus"})},
            {"boards, every team of the venue", boards, "boards-for-venue", taps({"boards-for-venue"}), checks({"boards-for-venue"})},
            {"quick score", quickScore, "quick-input", [](ViewHarness &h) { h.type(QStringLiteral("60")); return true; }, textOf("quick-input")},
            {"password reset", [](ViewHarness &h) { return forgot(h, "anna"); }, "forgot-email-input",
             typeInto("forgot-email-input", ".b"), textOf("forgot-email-input")},
            {"training player picker", trainingPicker, "picker-search", typeInto("picker-search", "mir"), textOf("picker-search")},
            {"guest", guest, "picker-guestName", typeInto("picker-guestName", "Otto"), textOf("picker-guestName")},
            {"remembered players", playerList, "add-player", typeInto("add-player", "Otto"), textOf("add-player")},
            {"x01 setup", [](ViewHarness &h) { return setup(h, "X01", "LocalSetupScreen.qml"); }, "start-301", taps({"start-301"}),
             checks({"start-301", "start-501"}), taps({"start-501"})},
            {"x01 setup, a seat's name", [](ViewHarness &h) { return setup(h, "X01", "LocalSetupScreen.qml"); }, "name-0",
             typeInto("name-0", "x"), textOf("name-0")},
            {"half-it setup, a seat less", [](ViewHarness &h) { return setup(h, "Half-It / Split Score", "HalfItSetupScreen.qml"); },
             "remove-1", taps({"remove-1"}), [](ViewHarness &h) { return QString::number(h.find("name-1") != nullptr); }},
        };
        // Two rows per kind, plus a third where there is an undo: the roster tick gives untouched,
        // changed, and changed and back.
        for (const Kind &k : kinds) {
            QTest::addRow("%s, untouched", k.name) << k.open << QString::fromLatin1(k.probe) << Step() << Step() << k.read;
            QTest::addRow("%s, changed", k.name) << k.open << QString::fromLatin1(k.probe) << k.change << Step() << k.read;
            // An empty std::function tests false, which is also how the test tells a missing
            // change or undo.
            if (k.undo)
                QTest::addRow("%s, changed and back", k.name) << k.open << QString::fromLatin1(k.probe) << k.change << k.undo << k.read;
        }
    }
    void clickBeside() {
        QFETCH(Opener, open);
        QFETCH(QString, probe);
        QFETCH(Step, change);
        QFETCH(Step, undo);
        QFETCH(Reading, read);
        ViewHarness h(QSize(800, 480));
        Task task = open(h);
        // A QPointer turns null when the dialog is destroyed, which may happen once it closes; the
        // later checks test it before they read a property.
        const QPointer<QObject> dialog = shownDialog(h, probe);
        QVERIFY(dialog);
        const QString before = read(h);
        if (change) {
            QVERIFY(change(h));
            // Proves that the change really arrived; otherwise a dialog that ignored it would be
            // judged as if it held input. It retries because the display may follow the input a
            // little later.
            QTRY_VERIFY2(read(h) != before, qPrintable(QStringLiteral("still %1").arg(before)));
        }
        if (undo) {
            QVERIFY(undo(h));
            // Back to the first reading means the dialog holds nothing new, so the click below is
            // expected to close it as if it were untouched.
            QTRY_COMPARE(read(h), before);
        }
        // Taken just before the click, so that a dialog that stays open but loses its input is
        // caught as well.
        const QString shown = read(h);
        clickNextTo(h);
        // Input that still stands must keep the dialog; an untouched dialog, or one whose change
        // was taken back, must close.
        if (change && !undo) {
            // Handled as the press arrives: a dialog it closes is no longer opened.
            QVERIFY2(dialog->property("opened").toBool(), "a click beside threw the input away");
            // Runs what the click left queued, so a close that was merely postponed shows up in
            // the checks that follow.
            QCoreApplication::processEvents();
            QVERIFY(dialog && dialog->property("visible").toBool());
            QCOMPARE(read(h), shown);
            QVERIFY(!task.isReady());
        } else {
            // Retries because an exit transition may keep the dialog visible for a while. One
            // already destroyed counts as closed.
            QTRY_VERIFY2(!dialog || !dialog->property("visible").toBool(), "a click beside left it open");
        }
        // Does nothing if the click already finished the task. It is needed where the dialog was
        // kept, and for the guest rows, where the picker is still open beneath the closed guest
        // dialog.
        closeAll(h, task);
        QVERIFY(task.isReady());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A fast hand opens a dialog and types at once: the keys arrive while it
    // is still opening, in one burst with one time stamp as from a keypad
    // macro. Every one reaches its field, or answers it as typed later would.
    void burstAsItOpens_data() {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QList<KeyId>>("keys");
        QTest::addColumn<QString>("field");    // none: the keys answer the dialog
        // Answers are compared as text, whatever type the dialog returns. In the quick score row
        // 6, 0, 0 makes 600, Backspace leaves 60 and Enter answers "60".
        QTest::addColumn<QString>("expected"); // the field's text, or the answer
        const QList<KeyId> otto{KeyId('o'), KeyId('t'), KeyId('t'), KeyId('o')};
        const QList<KeyId> hundred{KeyId('1'), KeyId('0'), KeyId('0')};
        QTest::newRow("form, its first field") << Opener(form) << otto << "form-firstName" << "otto";
        // The dialog opens with a score of 60, so "100" also shows that the typed digits replace
        // that value and are not appended to it.
        QTest::newRow("correction") << Opener(correction) << (hundred + QList<KeyId>{Keys::enter}) << "" << "100";
        QTest::newRow("player search") << Opener(playerSearch) << otto << "player-search" << "otto";
        QTest::newRow("roster search") << Opener(roster) << otto << "roster-search" << "otto";
        QTest::newRow("training player picker") << Opener(trainingPicker) << otto << "picker-search" << "otto";
        QTest::newRow("guest") << Opener(guest) << otto << "picker-guestName" << "otto";
        QTest::newRow("password reset, no name yet") << Opener([](ViewHarness &h) { return forgot(h, ""); }) << otto
                                                    << "forgot-email-input" << "otto";
        // The value shown is all selected: the first digit replaces it.
        QTest::newRow("quick score") << Opener(quickScore) << QList<KeyId>{KeyId('6'), KeyId('0'), KeyId('0'), Keys::backspace, Keys::enter}
                                     << "" << "60";
        // The answer is the captured key itself, so the expected text is the key's number in
        // decimal.
        QTest::newRow("key capture") << Opener(keyCapture) << QList<KeyId>{Keys::f10} << "" << QString::number(Keys::f10);
        // No tap comes first: the digits must reach the value field by themselves. The player map
        // is keyed by id as text, matching the numeric ids in the game's two lists.
        QTest::newRow("highlights, the value") << Opener([](ViewHarness &h) {
            return open(h, "HighlightsDialog.qml",
                        {{"title", "Highlights Spiel 5"},
                         {"game", QVariantMap{{"homePlayerIds", QVariantList{1}}, {"awayPlayerIds", QVariantList{11}}}},
                         {"players", QVariantMap{{"1", QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}}},
                                                 {"11", QVariantMap{{"id", 11}, {"firstName", "Dennis"}, {"lastName", "Krüger"}}}}},
                         {"highlights", QVariantList()}});
        }) << QList<KeyId>{KeyId('1'), KeyId('7'), KeyId('7')} << "highlights-value" << "177";
        QTest::newRow("key confirmation") << Opener([](ViewHarness &h) {
            return open(h, "ConfirmKeyDialog.qml", {{"title", "Rückgängig"}, {"text", "Letzten Wurf rückgängig machen?"}});
        }) << QList<KeyId>{Keys::enter} << "" << "true";
        // The 2 differs from the minimum of 1, so an answer that merely fell back to the minimum
        // would fail.
        QTest::newRow("checkout darts") << Opener([](ViewHarness &h) { return open(h, "CheckoutDartsDialog.qml", {{"minimum", 1}}); })
                                        << QList<KeyId>{KeyId('2')} << "" << "2";
        // Key 2 picks the second player, and the answer is that player's id, 9, not the position.
        // The current player is 7, so a lost key cannot pass by leaving the preset choice.
        QTest::newRow("thrower") << Opener([](ViewHarness &h) {
            const QVariantList players{QVariantMap{{"id", 7}, {"name", "Jonas"}}, QVariantMap{{"id", 9}, {"name", "Miriam"}}};
            return open(h, "ThrowerDialog.qml", {{"title", "Wer hat geworfen?"}, {"players", players}, {"current", 7}});
        }) << QList<KeyId>{KeyId('2')} << "" << "9";
        // Here the answer is a position counted from zero: key 2 picks the second name and gives
        // "1".
        QTest::newRow("bull-off winner") << Opener([](ViewHarness &h) {
            return open(h, "BullWinnerDialog.qml", {{"names", QStringList{"Anna", "Bernd"}}, {"cancelLabel", "Später"}});
        }) << QList<KeyId>{KeyId('2')} << "" << "1";
    }
    void burstAsItOpens() {
        QFETCH(Opener, open);
        QFETCH(QList<KeyId>, keys);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        ViewHarness h(QSize(1280, 720));
        Task task = open(h);
        // There is deliberately no shownDialog before this. Waiting for the dialog to finish
        // opening would let the keys arrive late and miss the case under test.
        keyburst::queue(h.view(), keys);
        if (field.isEmpty()) {
            QTRY_VERIFY2(task.isReady(), "the keys did not answer it");
            // The task is ready by now, so this just collects the result without waiting further.
            const std::optional<QVariant> answer = QCoro::waitFor(task);
            // An empty optional means the dialog ended without an answer, as when cancelled; it
            // must be ruled out before the value is read.
            QVERIFY(answer);
            QCOMPARE(answer->toString(), expected);
        } else {
            // The retry passes the moment the text matches, so a key delivered twice could still
            // follow and turn "otto" into "ottoo". The second comparison, after the pending events
            // have run, catches that.
            QTRY_COMPARE(h.text(field), expected);
            QCoreApplication::processEvents(); // and nothing more arrives
            QCOMPARE(h.text(field), expected);
            // Typing into a field does not answer these dialogs, so they are still open here and
            // have to be dismissed before the harness goes.
            closeAll(h, task);
            QVERIFY(task.isReady());
        }
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestDialogInput)
#include "tst_dialog_input.moc"
