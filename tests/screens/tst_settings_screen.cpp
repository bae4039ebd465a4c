// The settings screen: its tabs, every setting stored through the Session
// and restored at the next start, and the key-capture and score dialogs with
// their refusals.

#include "screens_support.h"

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "screens/settings/key_capture.h"
#include "support/file_permissions.h"
#include "ui/theme.h"
#include "screens/settings/settings_screen_state.h"
#include "ui/dialogs.h"

#include <QFile>
#include <QJsonArray>
#include <QKeyEvent>
#include <QTest>

namespace {

// The tests drive SettingsScreen.qml in a ViewHarness by tapping items by name and sending keys,
// then compare what the page shows with what the Session behind it holds. settingsOf reaches the
// page's state object, and gives null for a null page. To tell a stored setting from one held in
// memory, nextStart restores a second Session from the store while the harness keeps its own.
// Changes arrive asynchronously, so a check that follows a tap mostly waits for its value first.
// The score and key dialogs are tested both through the page and by calling their functions
// directly.
SettingsScreenState *settingsOf(QQuickItem *page) { return page ? page->findChild<SettingsScreenState *>() : nullptr; }

// The keys come in tab order, so a comparison with a list also checks the order. A tab without a
// "key" still adds an empty string and makes the comparison fail.
QStringList tabKeys(const SettingsScreenState *s) {
    QStringList keys;
    for (const QVariant &t : s->tabs()) keys.append(t.toMap().value("key").toString());
    return keys;
}

// The Session of the next start, restored from the same store.
std::unique_ptr<Session> nextStart() {
    // The reset has to come before the new Session is built and restored. The caller's own Session
    // lives on beside the new one, and some tests go on using it afterwards.
    Preferences::resetForTests();
    auto session = std::make_unique<Session>();
    runTask(session->restore());
    return session;
}

// A key held down: the window gets its repeats, as from a keyboard.
void holdKey(ViewHarness &h, KeyId id) {
    // A QVERIFY that fails here returns from the helper alone: the calling test counts as failed
    // but runs on to its next line.
    const auto press = qtKeyForId(id);
    QVERIFY(press);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the press as an auto-repeat. Neither a first press nor a release
        // is sent, so the receiver sees three repeats and nothing else. sendEvent delivers each
        // one before it returns.
        QKeyEvent repeat(QEvent::KeyPress, press->key, press->modifiers, QString(), true);
        QCoreApplication::sendEvent(h.view(), &repeat);
    }
}

} // namespace

// One server lives for the whole run, while a test that shows the page builds its own ViewHarness.
// A slot ending in _data fills the table for the test of the same name, which then runs once per
// row.
class TestSettingsScreen : public QObject {
    Q_OBJECT
    FakeServer server;

private slots:
    // Without a login there is no device tab, so the page opens on the palette. A flag overrides
    // the first tab, and with both flags set the input tab wins over the palette.
    void tabs_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QVariantMap>("flags");
        QTest::addColumn<QString>("first");
        QTest::newRow("logged out") << false << QVariantMap{} << "palette";
        QTest::newRow("logged out, input") << false << QVariantMap{{"openInputTab", true}} << "input";
        QTest::newRow("logged in") << true << QVariantMap{} << "device";
        QTest::newRow("logged in, input") << true << QVariantMap{{"openInputTab", true}} << "input";
        QTest::newRow("logged in, palette") << true << QVariantMap{{"openPaletteTab", true}} << "palette";
        QTest::newRow("input wins") << true << QVariantMap{{"openPaletteTab", true}, {"openInputTab", true}} << "input";
    }
    void tabs() {
        QFETCH(bool, loggedIn);
        QFETCH(QVariantMap, flags);
        QFETCH(QString, first);
        ViewHarness h;
        // The login comes before the page is shown, so the page already finds the user when it
        // picks its tabs and the first one.
        if (loggedIn) QVERIFY(screens::login(h, server));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"), flags);
        SettingsScreenState *s = settingsOf(page);
        QVERIFY(s);
        const QStringList all{"device", "palette", "input", "quick", "keys", "bot"};
        // Logged out, the list lacks "device" and each later tab moves down by one: "quick" is
        // index 3 with a login and 2 without. The tests that set "current" by number depend on
        // this.
        QCOMPARE(tabKeys(s), loggedIn ? all : all.mid(1));
        QVERIFY(h.waitFor(QStringLiteral("settings-body-") + first));
    }

    // Every control stores its value; the next start restores each one.
    void everySettingStoredAndRestored() {
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        // With a login the indexes are 0 device, 1 palette, 2 input, 3 quick, 4 keys and 5 bot.
        // The test moves between tabs by setting "current", because a control can be tapped only
        // on its own tab.
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"), {{"current", 1}});
        SettingsScreenState *s = settingsOf(page);
        QVERIFY(screens::tap(h, QStringLiteral("palette-light")));
        QTRY_COMPARE(h.session()->palette(), QStringLiteral("light"));
        page->setProperty("current", 2);
        QVERIFY(screens::tap(h, QStringLiteral("input-mode-darts")));
        // A tap flips a switch, so the values expected after the restart are the opposites of a
        // new Session's: the pad and the checkout go on, minus-undo and the caller go off. A
        // changed default has to be followed there.
        QVERIFY(screens::tap(h, QStringLiteral("show-pad-switch")));
        QVERIFY(screens::tap(h, QStringLiteral("minus-undo-switch")));
        QVERIFY(screens::tap(h, QStringLiteral("show-checkout-switch")));
        QVERIFY(screens::tap(h, QStringLiteral("caller-switch")));
        QTRY_VERIFY(!h.session()->caller());
        // The first 20 characters end at the "u" after „Triple“, so the rest of the example can be
        // reworded without touching this test.
        QTRY_COMPARE(h.text(QStringLiteral("input-example")).left(20), QStringLiteral("Beispiel: „Triple“ u"));
        page->setProperty("current", 3);
        QVERIFY(screens::tap(h, QStringLiteral("quick-mode-19")));
        page->setProperty("current", 5);
        QVERIFY(screens::tap(h, QStringLiteral("bot-speed-slow")));
        QTRY_COMPARE(h.text(QStringLiteral("bot-delay")), QStringLiteral("Pause zwischen den Darts: 1,40 s"));
        page->setProperty("current", 0);
        QVERIFY(screens::tap(h, QStringLiteral("board-chip-5")));
        QTRY_COMPARE(h.session()->board(), std::optional<int>(5));
        QTRY_COMPARE(s->board(), 5);

        // The waits above let the taps reach the running Session before the store is read again.
        // From here on the values come from the restored Session, not from the one that was
        // tapped.
        const auto next = nextStart();
        QCOMPARE(next->palette(), QStringLiteral("light"));
        QCOMPARE(next->inputMode(), QStringLiteral("darts"));
        QCOMPARE(next->showPad(), true);
        QCOMPARE(next->minusUndo(), false);
        QCOMPARE(next->showCheckout(), true);
        QCOMPARE(next->caller(), false);
        QCOMPARE(next->quickMode(), QStringLiteral("19"));
        QCOMPARE(next->botSpeed(), QStringLiteral("slow"));
        QCOMPARE(next->board(), std::optional<int>(5));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A store that refuses every write: the chosen palette shows on the
    // screen as the Session holds it, and one notice above the page tells
    // that settings are not saved, until it is dismissed.
    void unwritableStoreShowsWhatTheSessionHoldsAndOneNotice() {
        // Read-only permissions do not stop a process with root rights from writing, so without
        // this step the write could succeed and the notice would have no cause to appear.
        QVERIFY(obeyFilePermissions());
        ViewHarness h(QSize(800, 480));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        QVERIFY(h.waitFor(QStringLiteral("settings-body-palette")));
        // The path is taken before the reset and the file locked after it. The bytes read next are
        // the reference for the end of the test, which proves that neither palette change reached
        // the file.
        const QString file = Preferences::instance()->filePath();
        Preferences::resetForTests();
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        const QByteArray before = [&] { QFile f(file); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
        // The notice may be missing or merely hidden before the first failure; both count as not
        // shown.
        QVERIFY(!h.find(QStringLiteral("store-notice")) || !h.find(QStringLiteral("store-notice"))->isVisible());

        QVERIFY(screens::tap(h, QStringLiteral("palette-dark")));
        QTRY_COMPARE(h.session()->palette(), QStringLiteral("dark"));
        QTRY_COMPARE(h.find(QStringLiteral("palette"))->property("value").toString(), QStringLiteral("dark"));
        QTRY_COMPARE(Theme::instance()->palette(), QStringLiteral("dark"));
        QQuickItem *notice = h.waitFor(QStringLiteral("store-notice"));
        QVERIFY(notice);
        QVERIFY(h.text(QStringLiteral("store-notice-text")).startsWith(QLatin1String("Einstellungen werden nicht gespeichert")));
        // It fits the small window, the OK button inside it.
        QQuickItem *ok = h.find(QStringLiteral("store-notice-ok"));
        QVERIFY(ok && ok->isVisible());
        // This maps the button's right edge, not its left, into the scene, so a button cut off at
        // the 800 pixel width fails. The notice itself must stay below 480 / 3 = 160 pixels in
        // height.
        QVERIFY(ok->mapToScene(QPointF(ok->width(), 0)).x() <= 800);
        QVERIFY(notice->height() < 480 / 3);
        QVERIFY(h.tap(ok));
        QVERIFY(h.gone(QStringLiteral("store-notice")));

        // Another change fails the same way: no second notice.
        QVERIFY(screens::tap(h, QStringLiteral("palette-light")));
        // Waiting until the control shows "light" makes sure the second change has been handled.
        // Checked earlier, the missing notice would prove nothing.
        QTRY_COMPARE(h.find(QStringLiteral("palette"))->property("value").toString(), QStringLiteral("light"));
        QVERIFY(!h.find(QStringLiteral("store-notice"))->isVisible());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Write access is given back before the test ends, and the notice's state, which is
        // reached without an object of the harness, is reset by hand. Otherwise this test's
        // refusal could carry over into later ones.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        Q_UNUSED(page);
        VERIFY_NO_QML_WARNINGS(h);
        StoreNotice::resetForTests();
    }

    // Venues: a chip per venue; a venue with fewer boards clears the board.
    void venueAndBoardChips() {
        ViewHarness h;
        QJsonObject u = screens::user();
        u["teams"] = QJsonArray{QJsonObject{{"venue", "Halle Nord"}, {"boards", 4}}, QJsonObject{{"venue", "Vereinsheim"}, {"boards", 6}}};
        QVERIFY(screens::login(h, server, u));
        // "Sporthalle" belongs to neither team, and board 15 is beyond both venues' 4 and 6
        // boards. The page therefore opens with stored values that the user's teams do not
        // explain.
        QVERIFY(runTask(h.session()->setVenue(QStringLiteral("Sporthalle"))));
        QVERIFY(runTask(h.session()->setBoard(15)));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        SettingsScreenState *s = settingsOf(page);
        QVERIFY(h.waitFor(QStringLiteral("settings-venues")));
        QCOMPARE(s->activeVenue(), QString()); // a stored venue that is none of them
        QVERIFY(!h.find(QStringLiteral("venue-chip-0"))->property("selected").toBool());
        QCOMPARE(s->boardCount(), 15); // a stored board beyond the count stays visible
        QVERIFY(h.find(QStringLiteral("board-chip-15"))->property("selected").toBool());
        QVERIFY(screens::tap(h, QStringLiteral("venue-chip-1"))); // Vereinsheim, 6 boards
        QTRY_COMPARE(h.session()->venue(), std::optional<QString>(QStringLiteral("Vereinsheim")));
        // Board 15 does not exist among the 6 of Vereinsheim, so choosing that venue clears it.
        // With no stored board to hold it up, boardCount falls from 15 to 6.
        QTRY_COMPARE(h.session()->board(), std::nullopt);
        QTRY_VERIFY(h.find(QStringLiteral("board-chip-none"))->property("selected").toBool());
        QCOMPARE(s->boardCount(), 6);
    }

    void singleVenueShowsNoVenues() {
        ViewHarness h;
        QJsonObject u = screens::user();
        // The second name differs by a leading space and has no board count. Both entries count as
        // one venue, so there is nothing to choose, and the 4 boards of the first still give the
        // chips.
        u["teams"] = QJsonArray{QJsonObject{{"venue", "Halle Nord"}, {"boards", 4}}, QJsonObject{{"venue", " Halle Nord"}}};
        QVERIFY(screens::login(h, server, u));
        h.show(QStringLiteral("SettingsScreen.qml"));
        QVERIFY(h.waitFor(QStringLiteral("board-chip-4")));
        QVERIFY(!h.find(QStringLiteral("settings-venues"))->isVisible());
    }

    // In the fixed modes the buttons only show; in "custom" one edits and re-sorts.
    void quickScores() {
        ViewHarness h;
        // Nobody is logged in here, so index 2 is the quick score tab.
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"), {{"current", 2}});
        SettingsScreenState *s = settingsOf(page);
        QVERIFY(!h.waitFor(QStringLiteral("quick-0"))->isEnabled());
        QVERIFY(!h.find(QStringLiteral("quick-reset"))->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("quick-mode-custom")));
        QTRY_VERIFY(h.find(QStringLiteral("quick-0"))->isEnabled());
        QVERIFY(screens::tap(h, QStringLiteral("quick-0")));
        QVERIFY(h.waitFor(QStringLiteral("quick-input")));
        QTRY_VERIFY(h.find(QStringLiteral("quick-input"))->hasActiveFocus());
        h.type(QStringLiteral("170"));
        h.key(Keys::enter);
        // The 26 in first place gives way to 170, and the list is sorted again: 170 lands between
        // 140 and 180 at index 9 instead of staying at 0. The reset below brings 26 back to the
        // front but leaves the mode on "custom".
        QTRY_COMPARE(h.session()->customQuickScores(), QList<int>({41, 45, 55, 60, 81, 85, 100, 121, 140, 170, 180}));
        QTRY_COMPARE(s->quickScores().at(9).toInt(), 170);
        QCOMPARE(nextStart()->customQuickScores().at(9), 170);
        QVERIFY(screens::tap(h, QStringLiteral("quick-reset")));
        QTRY_COMPARE(h.session()->customQuickScores().first(), 26);
        QCOMPARE(h.session()->quickMode(), QStringLiteral("custom"));
    }

    // 163 lies within 0 to 180 but cannot be thrown with three darts, so a range check alone would
    // let it through. 0 is a valid score, and "007" is read as the number 7.
    void quickScoreDialog_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result"); // -1: stays open
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("181") << "181" << -1;
        QTest::newRow("163") << "163" << -1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("180") << "180" << 180;
        QTest::newRow("007") << "007" << 7;
    }
    void quickScoreDialog() {
        QFETCH(QString, typed);
        QFETCH(int, result);
        ViewHarness h;
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        // The task is kept and not waited for yet, because the dialog has to be open while the
        // keys are sent. runTask collects its result once save or cancel has closed the dialog.
        auto task = editQuickScore(dialogOpener(page), 26);
        QVERIFY(h.waitFor(QStringLiteral("quick-input")));
        QCOMPARE(h.text(QStringLiteral("quick-input")), QStringLiteral("26"));
        QTRY_VERIFY(h.find(QStringLiteral("quick-input"))->hasActiveFocus());
        h.key(Keys::backspace); // the value is selected: one key clears it
        h.type(typed);
        QVERIFY(screens::tap(h, QStringLiteral("quick-save")));
        if (result < 0) {
            QTRY_COMPARE(h.text(QStringLiteral("quick-error")), QStringLiteral("Bitte eine werfbare Punktzahl von 0 bis 180 eingeben"));
            h.type(QStringLiteral("1"));
            QCOMPARE(h.text(QStringLiteral("quick-error")), QStringLiteral("Bitte eine werfbare Punktzahl von 0 bis 180 eingeben"));
            QVERIFY(screens::tap(h, QStringLiteral("quick-cancel")));
            // The outer optional belongs to runTask, the inner one to the dialog. Cancelling gives
            // a filled outer optional with an empty inner one, which is not equal to an empty
            // outer optional.
            QCOMPARE(runTask(std::move(task)), std::optional<std::optional<int>>(std::optional<int>()));
        } else {
            QCOMPARE(runTask(std::move(task)), std::optional<std::optional<int>>(result));
        }
    }

    // Reserved keys and score keys are refused with their reasons; repeats
    // count for nothing; another action's key swaps the two bindings.
    void actionKeyCapture() {
        ViewHarness h;
        // F1 is given to the score 26 first, so that the capture below has a score key to refuse.
        QVERIFY(runTask(h.session()->setScoreKey(Keys::f1, 26)));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"), {{"current", 3}});
        QVERIFY(screens::tap(h, QStringLiteral("action-undo")));
        QVERIFY(h.waitFor(QStringLiteral("keyCapture-message")));
        const QString hint = QStringLiteral("Esc = Abbrechen. Ist die Taste schon vergeben, werden die Belegungen getauscht.");
        QCOMPARE(h.text(QStringLiteral("keyCapture-message")), hint);
        // Held keys count for nothing: a free key's repeats bind nothing, a reserved key's refuse nothing.
        holdKey(h, Keys::f1 + 3); // F4
        holdKey(h, Keys::enter);
        // This lets pending events run, so a late effect of the repeats would show in the checks
        // that follow: the hint unchanged, one dialog open and undo still on Del.
        QTest::qWait(0);
        QCOMPARE(h.text(QStringLiteral("keyCapture-message")), hint);
        QCOMPARE(openDialogCount(), 1);
        QCOMPARE(h.session()->actionKey(ScorerAction::undo), Keys::del);
        struct Refused { KeyId key; QString text; };
        const QList<Refused> refused{
            {Keys::enter, keyName(Keys::enter) + QStringLiteral(" ist fest belegt – bitte eine andere Taste")},
            {Keys::numpadEnter, keyName(Keys::numpadEnter) + QStringLiteral(" ist fest belegt – bitte eine andere Taste")},
            {Keys::backspace, keyName(Keys::backspace) + QStringLiteral(" ist fest belegt – bitte eine andere Taste")},
            {KeyId('7'), QStringLiteral("7 ist fest belegt – bitte eine andere Taste")},
            {Keys::numpad0 + 3, keyName(Keys::numpad0 + 3) + QStringLiteral(" ist fest belegt – bitte eine andere Taste")},
            {Keys::f1, keyName(Keys::f1) + QStringLiteral(" ist schon für die Punktzahl 26 vergeben")},
        };
        // A refusal leaves the dialog open, so the six keys go one after another to the same
        // capture.
        for (const Refused &r : refused) {
            h.key(r.key);
            QTRY_COMPARE(h.text(QStringLiteral("keyCapture-message")), r.text);
        }
        h.key(Keys::f10); // finish1's key
        QTRY_COMPARE(h.session()->actionKey(ScorerAction::undo), Keys::f10);
        // Undo had Del and finish1 had F10; now each has the other's key. This line does not wait,
        // so both bindings must have changed by the time undo shows its new key.
        QCOMPARE(h.session()->actionKey(ScorerAction::finish1), Keys::del);
        QTRY_COMPARE(h.find(QStringLiteral("action-undo-key"))->property("label").toString(), keyName(Keys::f10));
        QCOMPARE(nextStart()->actionKey(ScorerAction::undo), Keys::f10);
        QVERIFY(screens::tap(h, QStringLiteral("keys-reset")));
        QTRY_COMPARE(h.session()->actionKey(ScorerAction::undo), Keys::del);
        Q_UNUSED(page);
    }

    void escapeCancelsCapture() {
        ViewHarness h;
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        auto task = captureKey(dialogOpener(page), h.session(), ScorerAction::rest);
        QVERIFY(h.waitFor(QStringLiteral("keyCapture-message")));
        h.key(Keys::escape);
        // Escape ends the capture with an empty inner optional instead of a key, and the action
        // keeps its F9.
        QCOMPARE(runTask(std::move(task)), std::optional<std::optional<KeyId>>(std::optional<KeyId>()));
        QCOMPARE(h.session()->actionKey(ScorerAction::rest), Keys::f9);
    }

    // A new score key: the score, then the key; an action's key and another
    // score's key are refused, "belegt" with the label or the score.
    void scoreKeyFlow() {
        ViewHarness h;
        QVERIFY(runTask(h.session()->setScoreKey(Keys::f1, 26)));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"), {{"current", 3}});
        screens::reveal(h, QStringLiteral("add-score-key"));
        QVERIFY(screens::tap(h, QStringLiteral("add-score-key")));
        QVERIFY(h.waitFor(QStringLiteral("quick-input")));
        QTRY_VERIFY(h.find(QStringLiteral("quick-input"))->hasActiveFocus());
        h.key(Keys::backspace);
        h.type(QStringLiteral("100"));
        h.key(Keys::enter);
        QVERIFY(h.waitFor(QStringLiteral("keyCapture-message")));
        QCOMPARE(screens::dialogOf(h, QStringLiteral("keyCapture-message"))->property("title").toString(), QStringLiteral("Taste für 100"));
        QCOMPARE(h.text(QStringLiteral("keyCapture-message")), QStringLiteral("Esc = Abbrechen."));
        // F9 belongs to an action. Where an action's capture would swap the two bindings, a score
        // key's capture refuses the key and stays open.
        h.key(Keys::f9);
        QTRY_COMPARE(h.text(QStringLiteral("keyCapture-message")), keyName(Keys::f9) + QStringLiteral(" ist schon für „Rest-Eingabe“ belegt"));
        h.key(Keys::f1);
        QTRY_COMPARE(h.text(QStringLiteral("keyCapture-message")), keyName(Keys::f1) + QStringLiteral(" ist schon für die Punktzahl 26 belegt"));
        h.key((Keys::f1 + 1));
        QTRY_COMPARE(h.session()->scoreKeys(), Session::ScoreKeys({{Keys::f1, 26}, {Keys::f1 + 1, 100}}));
        QVERIFY(h.waitFor(QStringLiteral("score-key-1")));

        // F1 from 26 to 60, the same key again: accepted, and its place kept.
        screens::reveal(h, QStringLiteral("score-key-0"));
        QVERIFY(screens::tap(h, QStringLiteral("score-key-0")));
        QVERIFY(h.waitFor(QStringLiteral("quick-input")));
        QCOMPARE(h.text(QStringLiteral("quick-input")), QStringLiteral("26"));
        QTRY_VERIFY(h.find(QStringLiteral("quick-input"))->hasActiveFocus());
        h.key(Keys::backspace);
        h.type(QStringLiteral("60"));
        h.key(Keys::enter);
        QVERIFY(h.waitFor(QStringLiteral("keyCapture-message")));
        QCOMPARE(h.text(QStringLiteral("keyCapture-message")),
                 QStringLiteral("Esc = Abbrechen. Mit ") + keyName(Keys::f1) + QStringLiteral(" bleibt die Taste gleich."));
        // F1 was refused a moment ago because it belonged to the score 26. Here that same entry is
        // being edited, so its own key is accepted, and {F1, 60} stays ahead of {F2, 100}.
        h.key(Keys::f1);
        QTRY_COMPARE(h.session()->scoreKeys(), Session::ScoreKeys({{Keys::f1, 60}, {Keys::f1 + 1, 100}}));
        QCOMPARE(nextStart()->scoreKeys(), Session::ScoreKeys({{Keys::f1, 60}, {Keys::f1 + 1, 100}}));

        screens::reveal(h, QStringLiteral("score-key-1-remove"));
        QVERIFY(screens::tap(h, QStringLiteral("score-key-1-remove")));
        QTRY_COMPARE(h.session()->scoreKeys(), Session::ScoreKeys({{Keys::f1, 60}}));
        Q_UNUSED(page);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A delay is shown in seconds with a decimal comma and two places, so 350 ms reads "0,35 s".
    // Whole seconds lose the decimals: 2000 ms reads "2 s".
    void botDelayTexts_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("fast") << 350 << "Pause zwischen den Darts: 0,35 s";
        QTest::newRow("normal") << 800 << "Pause zwischen den Darts: 0,80 s";
        QTest::newRow("slow") << 1400 << "Pause zwischen den Darts: 1,40 s";
        QTest::newRow("whole") << 2000 << "Pause zwischen den Darts: 2 s";
    }
    void botDelayTexts() {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(botDelayText(ms), text);
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
