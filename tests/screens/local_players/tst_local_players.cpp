// The remembered local players: what a started game adds, and the sheet that
// offers, adds and deletes names, driven by taps in the app shell.

#include "screens/local_players/local_players.h"
#include "screens/local_players/player_list_sheet_state.h"
#include "screens/local_players/player_name_field_state.h"
#include "support/await.h"
#include "support/ui_script.h"
#include "support/view_harness.h"

#include <QSignalSpy>
#include <QTest>

// Each test runs against its own ViewHarness, built in init() and torn down in cleanup(), which
// also fails the test if the harness gathered warnings. The remembered names live in the harness's
// session; tests seed them there with runTask, then act on the sheet by object names such as
// pick-name-0. A pickLocalPlayer task stays pending while its sheet is open, so a test taps or
// presses Escape first and reads the result with answerOf afterwards. An empty optional means the
// sheet was dismissed.
class TestLocalPlayers : public QObject {
    Q_OBJECT
    std::unique_ptr<ViewHarness> h;

    Session *session() const { return h->session(); }

private slots:
    void init() { h = std::make_unique<ViewHarness>(); }
    void cleanup() {
        // The warnings are copied while the harness still exists, and checked only after the
        // reset, because a failing QVERIFY2 returns at once and would skip the teardown.
        const QStringList warnings = h->warnings();
        h.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void defaultSeatNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("Spieler 1") << "Spieler 1" << true;
        // More than one digit still counts as a default name; the rows below show that a trailing
        // letter, another case or a second blank does not.
        QTest::newRow("Spieler 12") << "Spieler 12" << true;
        QTest::newRow("Spieler 2b") << "Spieler 2b" << false;
        QTest::newRow("lower case") << "spieler 3" << false;
        QTest::newRow("two blanks") << "Spieler  3" << false;
        QTest::newRow("Gast") << "Gast" << false;
    }
    void defaultSeatNames() {
        QFETCH(QString, name);
        QFETCH(bool, isDefault);
        QCOMPARE(isDefaultSeatName(name), isDefault);
    }

    void rememberingAStartedGame() {
        QVERIFY(runTask(session()->addLocalPlayers({"Gast"})));
        // "Spieler 1" is skipped as a default seat name, while "gast" matches the stored "Gast"
        // regardless of case and its newer spelling wins. So five names in total leave three.
        QVERIFY(runTask(rememberLocalPlayers(session(), {"Spieler 1", "gast", "Spieler 2b", "spieler 3"})));
        QCOMPARE(session()->localPlayers(), (QStringList{"gast", "Spieler 2b", "spieler 3"}));
        QVERIFY(runTask(rememberLocalPlayers(session(), {"Spieler 1", "Spieler 2"})));
        QCOMPARE(session()->localPlayers().size(), 3);
    }

    void sheetOffersTheDefaultAndTheOthers() {
        QVERIFY(runTask(session()->addLocalPlayers({"Anna", "Bernd", "Carla"})));
        // "Bernd" is already seated and the last argument is the name offered by the pick-unnamed
        // entry.
        auto task = pickLocalPlayer(dialogOpener(h->root()), {"Bernd"}, QStringLiteral("Spieler 3"));
        QVERIFY(h->waitFor(QStringLiteral("pick-unnamed")));
        QVERIFY(!h->find(QStringLiteral("player-list-hint"))->isVisible());
        QCOMPARE(h->text(QStringLiteral("pick-name-0")), QStringLiteral("Anna"));
        QCOMPARE(h->text(QStringLiteral("pick-name-1")), QStringLiteral("Carla")); // seated ones left out
        QVERIFY(h->tap(QStringLiteral("pick-unnamed")));
        QCOMPARE(answerOf(task), std::optional<QString>(QStringLiteral("Spieler 3")));

        auto named = pickLocalPlayer(dialogOpener(h->root()));
        // Row numbers count the names on offer, not the stored ones: with nobody excluded Carla is
        // row 2, where she was row 1 above.
        QVERIFY(h->tap(QStringLiteral("pick-name-2")));
        QCOMPARE(answerOf(named), std::optional<QString>(QStringLiteral("Carla")));
    }

    void emptyListShowsTheHintOnlyWithoutDefault() {
        auto withDefault = pickLocalPlayer(dialogOpener(h->root()), {}, QStringLiteral("Spieler 3"));
        QVERIFY(h->waitFor(QStringLiteral("pick-unnamed")));
        QVERIFY(!h->find(QStringLiteral("player-list-hint"))->isVisible());
        h->key(Keys::escape);
        // Escape gives no answer even though a default was on offer, so a dismissal can be told
        // from choosing "Spieler 3".
        QCOMPARE(answerOf(withDefault), std::nullopt);

        auto plain = pickLocalPlayer(dialogOpener(h->root()));
        QVERIFY(h->waitFor(QStringLiteral("player-list-hint")));
        h->key(Keys::escape);
        QCOMPARE(answerOf(plain), std::nullopt);
    }

    void addingAndDeletingInTheSheet() {
        QVERIFY(runTask(session()->addLocalPlayers({"Anna", "Bernd"})));
        auto task = pickLocalPlayer(dialogOpener(h->root()));
        QVERIFY(h->tap(QStringLiteral("add-player")));
        h->type(QStringLiteral("  Dora "));
        h->key(Keys::enter);
        // The typed blanks are trimmed and the new name goes to the front of the list.
        QTRY_COMPARE(session()->localPlayers().first(), QStringLiteral("Dora"));
        QTRY_COMPARE(h->text(QStringLiteral("add-player")), QString()); // cleared, not chosen
        QVERIFY(!task.isReady());
        // The rows must show the new order before the next tap: in the old one (Anna, Bernd) row 1
        // was Bernd, in the new one (Dora, Anna, Bernd) it is Anna.
        QTRY_COMPARE(h->text(QStringLiteral("pick-name-0")), QStringLiteral("Dora"));
        QVERIFY(h->tap(QStringLiteral("delete-name-1"))); // Anna
        QTRY_COMPARE(session()->localPlayers(), (QStringList{"Dora", "Bernd"}));
        QTRY_COMPARE(h->text(QStringLiteral("pick-name-1")), QStringLiteral("Bernd"));
        QVERIFY(!task.isReady());
        h->key(Keys::escape);
        QCOMPARE(answerOf(task), std::nullopt);
    }

    // Only a name that came back reaches the field; the sheet offers every name.
    void nameFieldTakesOnlyAChosenName() {
        UiScript ui;
        PlayerNameFieldState field;
        field.setInteraction(&ui);
        field.start();
        QSignalSpy picked(&field, &PlayerNameFieldState::picked);
        // One answer for each pick: a name, a dismissal and a value that is no text. Just the
        // first may emit picked, hence one signal from three dialogs.
        ui.answers = {QStringLiteral("Bernd"), QVariant(), 7};
        for (int i = 0; i < 3; ++i) field.pick();
        QTRY_COMPARE(ui.log.size(), 3);
        QCOMPARE(ui.log, QStringList(3, QStringLiteral("dialog PlayerListSheet.qml")));
        QCOMPARE(ui.asked.first().properties.value("exclude").toStringList(), QStringList());
        QVERIFY(ui.asked.first().properties.value("unnamed").isNull());
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toString(), QStringLiteral("Bernd"));
    }

    void nameFieldPicksIntoTheSeat() {
        QVERIFY(runTask(session()->addLocalPlayers({"Anna"})));
        // The page closes the loop a real seat needs: name is bound to seat, and onNameEdited
        // writes the edit back to it. The field's index gives its parts their suffix (name-1,
        // pick-1), while the sheet's rows count from 0 on their own.
        QQuickItem *page = h->showQml("import QtQuick\nimport QtQuick.Controls\nimport Quillon\n"
                                      "Page { property string seat: \"Spieler 2\"\n"
                                      " PlayerNameField { objectName: \"field\"; width: 400; index: 1; name: seat\n"
                                      "  onNameEdited: (n) => seat = n } }");
        QVERIFY(page);
        QVERIFY(!h->find(QStringLiteral("remove-1"))->isVisible());
        QCOMPARE(h->find(QStringLiteral("name-1"))->property("placeholderText").toString(), QStringLiteral("Spieler 2"));
        QVERIFY(h->tap(QStringLiteral("pick-1")));
        QVERIFY(h->waitFor(QStringLiteral("pick-name-0")));
        QVERIFY(!h->find(QStringLiteral("player-list-hint"))->isVisible());
        QVERIFY(h->tap(QStringLiteral("pick-name-0")));
        // The answer reaches the seat after the tap has returned, so this waits; the field's text
        // then follows through the binding.
        QTRY_COMPARE(page->property("seat").toString(), QStringLiteral("Anna"));
        QCOMPARE(h->text(QStringLiteral("name-1")), QStringLiteral("Anna"));
    }
};

QTEST_MAIN(TestLocalPlayers)
#include "tst_local_players.moc"
