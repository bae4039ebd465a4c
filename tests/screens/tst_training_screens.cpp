// The training screens through their states, on their real pages: typing,
// keys, refusals, the darts question, the records as the game changes, the
// board they publish, leaving, and what the result page's answer does.

#include "support/await.h"
#include "support/view_harness.h"
#include "screens_support.h"

#include "core/clock.h"
#include "core/preferences.h"
#include "scoreboard/external_display.h"
#include "screens/halfit_screen/halfit_screen_state.h"
#include "screens/training_screen/bobs27_screen_state.h"
#include "screens/training_screen/finish121_screen_state.h"
#include "screens/training_screen/training_records.h"
#include "core/tasks.h"
#include "ui/navigator.h"
#include "ui/toast_host.h"

#include <QTest>

namespace {

// The page exposes its state object as the property "logic". A missing page or a state of another
// type gives null, which the tests catch with QVERIFY before using it.
template <typename T> T *stateOf(QQuickItem *page) {
    return page ? qobject_cast<T *>(page->property("logic").value<QObject *>()) : nullptr;
}

// Empty while no toast is shown, so the text of a toast already hidden is not mistaken for a new
// one.
QString toastText() { return ToastHost::instance()->shown() ? ToastHost::instance()->text() : QString(); }
bool toastIsError() { return ToastHost::instance()->error(); }

// Enters the digits one by one through tap(), so the input's own limits on length and leading
// zeros apply to each of them.
void typeDigits(TrainingInput *s, const QString &digits) {
    for (const QChar c : digits) s->tap(QString(c));
}

Preferences *prefs() { return Preferences::instance(); }

// The board's one side.
BoardSide side() {
    // Without a board, or with one that has no sides, an empty side is returned: a comparison then
    // fails with a readable difference instead of first() being called on an empty list.
    const auto board = ExternalDisplay::current();
    return board && !board->sides.isEmpty() ? board->sides.first() : BoardSide{};
}

} // namespace

// Most tests open a page through the real navigator, drive its state object directly or by keys
// and taps, and then compare state, drawn page, store and external board. State changes show at
// once; what passes through the page, the navigator or the store is awaited with QTRY_ or
// waitFor().
class TestTrainingScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ViewHarness> h;
    // Set by fresh(). Tests that build the harness themselves leave it null and so run without a
    // fixed date.
    std::unique_ptr<ManualClock> clock;

    // A fresh harness (and store) on 7 March 2025.
    void fresh() {
        // The old harness goes first, so no page is alive while the clock is exchanged; the date
        // is set before the new harness is built, so pages see it from their start.
        h.reset();
        clock = std::make_unique<ManualClock>();
        clock->setToday(QDate(2025, 3, 7));
        h = std::make_unique<ViewHarness>(QSize(1280, 720));
    }

    // A fresh harness with the page pushed; its state.
    template <typename T> T *open(const QString &file, const QVariantMap &properties = {}) {
        // Replaces the whole harness, so a state returned by an earlier open() must not be used
        // after this. Tests that need stored values first call fresh(), fill the store and then
        // push().
        fresh();
        return stateOf<T>(push(file, properties));
    }

    bool tap(const QString &name) { return screens::tap(*h, name); }

    // The three hearts of the 121 page as drawn: "favorite" filled, "favorite_border" outlined.
    QStringList hearts() const {
        // A heart that cannot be found is written as "<missing>", so the list keeps three entries
        // and a failed comparison shows which one is absent.
        QStringList out;
        for (int i = 0; i < 3; ++i) {
            QQuickItem *heart = h->find(QStringLiteral("life-%1").arg(i));
            out << (heart ? heart->property("name").toString() : QStringLiteral("<missing>"));
        }
        return out;
    }

    // Pushes a page through the app's navigator, as the screens do, and waits until it shows.
    QQuickItem *push(const QString &file, const QVariantMap &properties = {}) {
        // The depth is read before the push, as one more than it is the sign that the page has
        // arrived. The push task is detached, not awaited. If the page does not come in time, null
        // is returned and ends in the caller's QVERIFY by way of stateOf().
        Navigator *nav = h->navigator();
        const int depth = nav->depth();
        detach(nav->pushPage(file, properties));
        if (!QTest::qWaitFor([&] { return nav->depth() == depth + 1 && nav->topPage(); })) return nullptr;
        QQuickItem *page = nav->topPage();
        h->waitFor(page->objectName());
        return page;
    }

private slots:
    // The toast host is shared by all tests, so a message left by the test before would otherwise
    // show up in toastText().
    void init() { ToastHost::instance()->hide(); }
    // Same order as in fresh(): the pages go before the clock they read.
    void cleanup() {
        h.reset();
        clock.reset();
    }

    // ---- The shared input -------------------------------------------------

    void typingKeepsThreeDigitsWithoutLeadingZeros() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        // The fourth digit is dropped, not shifted in, so "1805" stays at 180.
        typeDigits(s, QStringLiteral("1805"));
        QCOMPARE(s->typed(), QStringLiteral("180"));
        s->back();
        s->back();
        s->back();
        s->back(); // nothing left: nothing happens
        QCOMPARE(s->typed(), QString());
        // A leading 0 is replaced by the next digit: "07" becomes 7, and "00" stays a single 0.
        typeDigits(s, QStringLiteral("07"));
        QCOMPARE(s->typed(), QStringLiteral("7"));
        s->back();
        typeDigits(s, QStringLiteral("00"));
        QCOMPARE(s->typed(), QStringLiteral("0"));
    }

    void keysGoThroughTheBindings() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        // onKey() tells whether the key was taken. That is not the same as having an effect, as
        // the undo key without entries shows below.
        QVERIFY(s->onKey(KeyId('4')));
        // Number pad keys are consecutive, so the digit is added to the code of the pad's 0.
        QVERIFY(s->onKey(Keys::numpad0 + 5));
        QCOMPARE(s->typed(), QStringLiteral("45"));
        // The second argument marks a key that is being held; without the refusal, a long press
        // would type the digit again and again.
        QVERIFY(!s->onKey(KeyId('6'), true)); // held keys repeat nothing
        QCOMPARE(s->typed(), QStringLiteral("45"));
        QVERIFY(s->onKey(Keys::backspace));
        QCOMPARE(s->typed(), QStringLiteral("4"));
        QVERIFY(!s->onKey(KeyId('x')));
        // Undo without entries does nothing, but the key is taken.
        QVERIFY(s->onKey(Keys::del));
        QCOMPARE(s->typed(), QStringLiteral("4"));
        QVERIFY(!s->hasEntries());
        // Enter enters the typed 4 as a visit; the undo key takes it back.
        QVERIFY(s->onKey(Keys::numpadEnter));
        // 121 − 4 = 117; the visit also empties the typed digits.
        QCOMPARE(s->rest(), 117);
        QCOMPARE(s->typed(), QString());
        QVERIFY(s->onKey(Keys::del));
        QCOMPARE(s->rest(), 121);
        // Through the real page as well.
        h->key(KeyId('6'));
        h->key(KeyId('0'));
        h->key(Keys::enter);
        // These keys go through the window and not straight to onKey(), so the result is awaited:
        // 121 − 60 = 61.
        QTRY_COMPARE(s->rest(), 61);
    }

    void scoreKeysEnterTheirScore() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        // Binds q to 100 points. Pressing it enters the score at once, without OK: 121 − 100 = 21.
        QVERIFY(runTask(h->session()->setScoreKey(KeyId('q'), 100)));
        QVERIFY(s->onKey(KeyId('q')));
        QCOMPARE(s->rest(), 21);
        // Half-It leaves score keys to others.
        auto *half = open<HalfItScreenState>(QStringLiteral("HalfItScreen.qml"), {{"players", QStringList{"A"}}});
        // Bound once more because open() has built a new harness with its own session; otherwise q
        // would be refused just for having no score.
        QVERIFY(runTask(h->session()->setScoreKey(KeyId('q'), 100)));
        QVERIFY(!half->onKey(KeyId('q')));
        QVERIFY(half->g().entries.isEmpty());
    }

    // ---- 121 --------------------------------------------------------------

    void finish121Start() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        QCOMPARE(s->title(), QStringLiteral("121 · Finish-Training"));
        QCOMPARE(s->target(), 121);
        // A life is three visits of three darts, so nine are left at the start.
        QCOMPARE(s->visitLine(), QStringLiteral("Aufnahme 1 von 3 · 9 Darts übrig"));
        // 60 + 33 + 28 = 121, a way out that takes three darts, which the minimum below confirms.
        QCOMPARE(s->pathText(), QStringLiteral("Weg: T20  ·  T11  ·  D14"));
        QCOMPARE(s->checkoutMinDarts(), 3);
        QTRY_COMPARE(s->recordText(), QStringLiteral("–"));
        QCOMPARE(s->todayText(), QStringLiteral("–"));
        QCOMPARE(s->checkedText(), QStringLiteral("0/0"));
        // The board shows the remaining lives as hearts in the place of the side's name.
        QCOMPARE(side().name, QString::fromUtf8("♥♥♥"));
        QCOMPARE(side().score, QStringLiteral("121"));
        QCOMPARE(side().caption, std::optional<QString>("Ziel 121"));
        QCOMPARE(ExternalDisplay::current()->info, std::optional<QString>("Aufnahme 1 von 3"));
        QCOMPARE(ExternalDisplay::current()->footer, std::optional<QString>("Weg: T20  ·  T11  ·  D14"));
        QVERIFY(ExternalDisplay::current()->footerHighlight);
    }

    // The column "how" picks the way in: "ok" submits the typed score, "rest" presses F9,
    // "finish1" F10 and "finish2" F11.
    void finish121Refusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how"); // "ok", "rest", "finish1"
        QTest::addColumn<QString>("toast");
        QTest::newRow("impossible score") << "179" << "ok" << "179 ist mit drei Darts nicht möglich";
        QTest::newRow("rest above") << "130" << "rest" << "Rest 130 ist größer als 121";
        QTest::newRow("no rest typed") << "" << "rest" << QString::fromUtf8("Erst den Rest eintippen, dann „Rest“ (F9)");
        // From 121 the smallest checkout takes three darts, so claiming one or two is refused; the
        // two rows differ in the singular and plural of the message.
        QTest::newRow("too few darts") << "" << "finish1" << "121 geht nicht mit 1 Dart";
        QTest::newRow("too few darts, plural") << "" << "finish2" << "121 geht nicht mit 2 Darts";
    }
    void finish121Refusals() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        typeDigits(s, typed);
        if (how == "ok") s->submitInput();
        else if (how == "rest") QVERIFY(s->onKey(Keys::f9));
        else QVERIFY(s->onKey(how == "finish1" ? Keys::f10 : Keys::f11));
        // QTEST takes the expected text from the row's "toast" column itself, so it needs no
        // QFETCH.
        QTEST(toastText(), "toast");
        QVERIFY(toastIsError());
        // A refusal books nothing and keeps the typed digits, so the player can correct them.
        QVERIFY(!s->hasEntries());
        QCOMPARE(s->typed(), typed);
    }

    void finish121Entries() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        // OK with nothing typed is a visit of 0.
        s->submitInput();
        // An empty OK still uses up a visit, here the first of three.
        QCOMPARE(s->visitNo(), 2);
        QCOMPARE(ExternalDisplay::current()->info, std::optional<QString>("Aufnahme 2 von 3"));
        s->undoRound();
        // 45 as the rest: a visit of 76.
        typeDigits(s, QStringLiteral("45"));
        s->submitRest();
        QCOMPARE(s->rest(), 45);
        s->undoRound();
        // 121 needs three darts: no question.
        typeDigits(s, QStringLiteral("121"));
        s->submitInput();
        // A checkout raises the target by one.
        QCOMPARE(s->target(), 122);
        QVERIFY(!h->find(QStringLiteral("darts-1")));
        QCOMPARE(s->history().first().toMap().value("text").toString(), QStringLiteral("121 · 3 D"));
    }

    void finish121AsksForDarts() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        typeDigits(s, QStringLiteral("81"));
        // 121 − 81 = 40, a rest that one, two or three darts can finish, so the next entry has to
        // ask how many were thrown.
        s->submitInput(); // rest 40
        typeDigits(s, QStringLiteral("40"));
        s->submitInput();
        QVERIFY(h->waitFor(QStringLiteral("darts-1")));
        QVERIFY(h->find(QStringLiteral("darts-1"))->isEnabled());
        QVERIFY(tap(QStringLiteral("darts-cancel")));
        QVERIFY(h->gone(QStringLiteral("darts-1")));
        // Cancelling books nothing: rest and typed digits are as before the question, and OK can
        // ask again.
        QCOMPARE(s->rest(), 40);
        QCOMPARE(s->typed(), QStringLiteral("40"));
        s->submitInput();
        QVERIFY(h->waitFor(QStringLiteral("darts-1")));
        h->key(KeyId('2'));
        QTRY_COMPARE(s->target(), 122);
        // Three darts of the first visit and the two answered with the key make five for this
        // target.
        QCOMPARE(s->g().attempts().first().darts, 5);

        // Rest 60: two darts at least.
        typeDigits(s, QStringLiteral("62"));
        // 122 − 62 = 60, which no single double reaches, so one dart is offered but disabled.
        s->submitInput(); // rest 60
        typeDigits(s, QStringLiteral("60"));
        s->submitInput();
        QVERIFY(h->waitFor(QStringLiteral("darts-2")));
        QVERIFY(!h->find(QStringLiteral("darts-1"))->isEnabled());
        QVERIFY(h->find(QStringLiteral("darts-3"))->isEnabled());
        h->key(KeyId('1')); // below the minimum: ignored
        // Lets pending events run, so the checks below see the page after the ignored key and not
        // before it.
        QTest::qWait(0);
        QVERIFY(h->find(QStringLiteral("darts-3")) && h->find(QStringLiteral("darts-3"))->isVisible());
        QCOMPARE(s->target(), 122);
        QVERIFY(tap(QStringLiteral("darts-3")));
        QTRY_COMPARE(s->target(), 123);
    }

    void finish121CheckoutKeys() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        // Three darts is the minimum for 121, so the key can book without asking.
        QVERIFY(s->onKey(Keys::f12)); // finish3: 121 with three darts, no question
        QCOMPARE(s->target(), 122);
        // Climb to 159 with the pad's long press on 3, which books at once.
        for (int t = 122; t < 159; ++t) s->checkout(3);
        // Each of the targets from 122 to 158 has a checkout with three darts, so the loop is
        // never refused; 159 is the first target without one.
        QCOMPARE(s->rest(), 159);
        // 0 stands for "no checkout from this rest". The way out is then empty, and the board
        // leaves its footer out.
        QCOMPARE(s->checkoutMinDarts(), 0);
        QCOMPARE(s->pathText(), QString());
        QVERIFY(!ExternalDisplay::current()->footer);
        s->checkout(3);
        // The direct checkout is held to the same rule and leaves the rest as it was.
        QCOMPARE(toastText(), QStringLiteral("159 ist nicht zu checken"));
        QCOMPARE(s->rest(), 159);
    }

    void finish121KeepsTheRecords() {
        // fresh() and not open(), because the values must be in the store before the page reads
        // them.
        fresh();
        prefs()->writeInt(QStringLiteral("record_121"), 121);
        prefs()->writeText(QStringLiteral("today_121"), QStringLiteral("2025-3-6:140")); // yesterday's
        auto *s = stateOf<Finish121ScreenState>(push(QStringLiteral("Finish121Screen.qml")));
        QVERIFY(s);
        // Waits until the stored record has been read, so the checkouts below are compared with
        // 121 and not with an empty record.
        QTRY_COMPARE(s->recordText(), QStringLiteral("121"));
        QCOMPARE(s->todayText(), QStringLiteral("–"));
        s->checkout(3); // 121
        // 121 equals the record and leaves it alone, but it is today's best, because the stored
        // 140 belongs to the day before.
        QCOMPARE(s->recordText(), QStringLiteral("121"));
        QCOMPARE(s->todayText(), QStringLiteral("121"));
        // The page shows the new value at once while the store is written later, hence the waiting
        // comparison.
        QTRY_COMPARE(prefs()->getText(QStringLiteral("today_121")), std::optional<QString>("2025-3-7:121"));
        s->checkout(3); // 122: a new record, shown at once
        QCOMPARE(s->recordText(), QStringLiteral("122"));
        QTRY_COMPARE(prefs()->getInt(QStringLiteral("record_121")), std::optional<qint64>(122));
        // The board shows the record as the third of the side's figures.
        QCOMPARE(side().stats[2].second, QStringLiteral("122"));
        // Taking both back returns to the values at the start.
        s->undoRound();
        s->undoRound();
        QCOMPARE(s->recordText(), QStringLiteral("121"));
        QCOMPARE(s->todayText(), QStringLiteral("–"));
        // The record returns to the stored 121. Today's key is removed, since nothing counted for
        // today at the start; yesterday's 140 is not put back.
        QTRY_COMPARE(prefs()->getInt(QStringLiteral("record_121")), std::optional<qint64>(121));
        QTRY_VERIFY(!prefs()->contains(QStringLiteral("today_121")));
    }

    // A target above 170 is checked in two visits, so a record of 171 is kept:
    // shown, raised by a checkout of 172, and back to 171 (not removed) when
    // that checkout is taken back.
    void finish121KeepsARecordAbove170() {
        fresh();
        prefs()->writeInt(QStringLiteral("record_121"), 171);
        prefs()->writeText(QStringLiteral("today_121"), QStringLiteral("2025-3-7:171"));
        auto *s = stateOf<Finish121ScreenState>(push(QStringLiteral("Finish121Screen.qml")));
        QVERIFY(s);
        QTRY_COMPARE(s->recordText(), QStringLiteral("171"));
        QTRY_COMPARE(s->todayText(), QStringLiteral("171"));
        // Climbs from 121 until 172 is checked and the target stands at 173.
        while (s->target() <= 172) {
            if (s->checkoutMinDarts() == 0) { // no checkout in one visit: 60 first
                typeDigits(s, QStringLiteral("60"));
                // A first visit of 60 brings such targets into reach: 159 leaves 99, 171 leaves
                // 111 and 172 leaves 112, each possible with three darts.
                s->submitInput();
            }
            s->checkout(3);
            // A refused checkout would leave the target where it is and the loop without an end;
            // the empty toast shows that it was booked.
            QCOMPARE(toastText(), QString());
            // Checking 171 only equals the record, so it stays at 171 until 172 is checked.
            if (s->target() <= 172) QCOMPARE(s->recordText(), QStringLiteral("171"));
        }
        // The targets that took two visits stayed within the three a life allows, so no life was
        // lost on the way.
        QCOMPARE(s->livesLeft(), 3);
        QCOMPARE(s->recordText(), QStringLiteral("172"));
        QCOMPARE(s->todayText(), QStringLiteral("172"));
        QTRY_COMPARE(prefs()->getInt(QStringLiteral("record_121")), std::optional<qint64>(172));
        QTRY_COMPARE(prefs()->getText(QStringLiteral("today_121")), std::optional<QString>("2025-3-7:172"));
        // One step takes back the checkout of 172. Both values fall to those read at the start,
        // and both are written, since each was present then.
        s->undoRound();
        QCOMPARE(s->recordText(), QStringLiteral("171"));
        QCOMPARE(s->todayText(), QStringLiteral("171"));
        QTRY_COMPARE(prefs()->getInt(QStringLiteral("record_121")), std::optional<qint64>(171));
        QTRY_COMPARE(prefs()->getText(QStringLiteral("today_121")), std::optional<QString>("2025-3-7:171"));
    }

    void finish121FirstRecordIsRemovedByUndo() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        QTRY_COMPARE(s->recordText(), QStringLiteral("–"));
        s->checkout(3);
        // Waits until both keys are really written; otherwise their absence after the undo could
        // just mean that nothing had been stored yet.
        QTRY_VERIFY(prefs()->contains(QStringLiteral("record_121")));
        QTRY_VERIFY(prefs()->contains(QStringLiteral("today_121")));
        s->undoRound();
        QTRY_VERIFY(!prefs()->contains(QStringLiteral("record_121")));
        QTRY_VERIFY(!prefs()->contains(QStringLiteral("today_121")));
    }

    void finish121LivesAndResult() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        QCOMPARE(hearts(), QStringList({"favorite", "favorite", "favorite"}));
        // Three visits of 0 without a checkout cost one life.
        for (int i = 0; i < 3; ++i) s->submitInput();
        QCOMPARE(side().name, QString::fromUtf8("♥♥♡"));
        // The drawn hearts are compared as well as the board's, and awaited, as the page may
        // follow the state a moment later.
        QTRY_COMPARE(hearts(), QStringList({"favorite", "favorite", "favorite_border"}));
        // Six more visits take the other two lives, nine in all, and the result page opens by
        // itself.
        for (int i = 0; i < 6; ++i) s->submitInput();
        QVERIFY(s->isFinished());
        QVERIFY(h->waitFor(QStringLiteral("finish121Summary")));
        QCOMPARE(h->text(QStringLiteral("summary-headline")), QStringLiteral("Kein Ziel gecheckt"));
        // "undo" reopens play with one life and the last visit gone.
        QVERIFY(tap(QStringLiteral("summary-undo")));
        QVERIFY(h->gone(QStringLiteral("finish121Summary")));
        QTRY_VERIFY(!s->isFinished());
        QCOMPARE(s->livesLeft(), 1);
        QTRY_COMPARE(hearts(), QStringList({"favorite", "favorite_border", "favorite_border"}));
        // Eight visits remain: six for the two lives lost and two of the last life, so the third
        // visit is next.
        QCOMPARE(s->visitNo(), 3);
        QCOMPARE(s->g().visits.size(), 8);
    }

    void resultWordsRouteTheGame() {
        // Local-mode page below the game: "again" replaces the game page, "done" leaves them all.
        h = std::make_unique<ViewHarness>(QSize(1280, 720));
        push(QStringLiteral("LocalModeScreen.qml"));
        // The depth with the local-mode page on top, against which the ways out of the result page
        // are measured.
        const int below = h->navigator()->depth();
        auto *s = stateOf<Bobs27ScreenState>(push(QStringLiteral("Bobs27Screen.qml")));
        QVERIFY(s);
        // Five rounds without a hit bring 27 to 25, 21, 15, 7 and −3; falling below 0 ends the
        // game.
        for (int i = 0; i < 5; ++i) s->submit(0);
        QVERIFY(h->waitFor(QStringLiteral("bobs27Summary")));
        // Becomes null when the state is destroyed. The plain pointer s must not be used after
        // "again", since its page is replaced.
        QPointer<Bobs27ScreenState> old(s);
        QVERIFY(tap(QStringLiteral("summary-again")));
        QTRY_VERIFY(!old);
        // One page above the local-mode page, as before: the new game took the old one's place and
        // was not stacked on top.
        QTRY_COMPARE(h->navigator()->depth(), below + 1);
        auto *fresh = stateOf<Bobs27ScreenState>(h->navigator()->topPage());
        QVERIFY(fresh);
        QCOMPARE(fresh->score(), 27);
        // Its back arrow leads to the local-mode page, not to the old game.
        fresh->leave();
        // The new game is running, so leaving asks first, even with no round played.
        QVERIFY(h->waitFor(QStringLiteral("confirm-ok")));
        QVERIFY(tap(QStringLiteral("confirm-ok")));
        QTRY_COMPARE(h->navigator()->depth(), below);

        auto *next = stateOf<Bobs27ScreenState>(push(QStringLiteral("Bobs27Screen.qml")));
        for (int i = 0; i < 5; ++i) next->submit(0);
        QVERIFY(h->waitFor(QStringLiteral("bobs27Summary")));
        QVERIFY(tap(QStringLiteral("summary-done")));
        // "done" closes the local-mode page as well, down to the start.
        QTRY_COMPARE(h->navigator()->depth(), 0);

        // Leaving the result page by its back arrow counts as done.
        auto *last = stateOf<Bobs27ScreenState>(push(QStringLiteral("Bobs27Screen.qml")));
        for (int i = 0; i < 5; ++i) last->submit(0);
        QVERIFY(h->waitFor(QStringLiteral("bobs27Summary")));
        // Takes the result page away with none of its buttons pressed; the game page below must go
        // too and not be left showing a finished game.
        h->navigator()->pop();
        QTRY_COMPARE(h->navigator()->depth(), 0);
    }

    void leavingAsksWhileRunning() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        const int depth = h->navigator()->depth();
        s->submitInput();
        s->leave();
        QVERIFY(h->waitFor(QStringLiteral("confirm-cancel")));
        QVERIFY(tap(QStringLiteral("confirm-cancel")));
        QVERIFY(h->gone(QStringLiteral("confirm-ok")));
        // Cancelling keeps both the page and the visit already entered.
        QCOMPARE(h->navigator()->depth(), depth);
        QCOMPARE(s->g().visits.size(), 1);
        QPointer<Finish121ScreenState> guard(s);
        s->leave();
        QVERIFY(tap(QStringLiteral("confirm-ok")));
        // The depth falls when the page is taken off, but its state may live a little longer, so
        // its end is awaited separately.
        QTRY_COMPARE(h->navigator()->depth(), depth - 1);
        QTRY_VERIFY(!guard);
        // The board went with the page.
        QVERIFY(!ExternalDisplay::current());
    }

    // ---- Bob's 27 ---------------------------------------------------------

    void bobs27Rounds() {
        auto *s = open<Bobs27ScreenState>(QStringLiteral("Bobs27Screen.qml"));
        QVERIFY(s);
        QCOMPARE(s->targetLabel(), QStringLiteral("D1"));
        // The minus in these texts is the sign "−" and not a hyphen, so expected texts must use
        // the same character.
        QCOMPARE(s->changeText(), QString::fromUtf8("Treffer +2 · daneben −2"));
        QCOMPARE(s->score(), 27);
        QCOMPARE(s->roundText(), QStringLiteral("1/21"));
        QCOMPARE(s->hitRateText(), QStringLiteral("0 %"));
        QCOMPARE(s->hitCaption(), QStringLiteral("0 von 0 Darts"));
        QVERIFY(s->lastRounds(6).isEmpty());
        QCOMPARE(side().name, QStringLiteral("Ziel D1"));
        QCOMPARE(ExternalDisplay::current()->info, std::optional<QString>("Runde 1 von 21"));
        QVERIFY(!ExternalDisplay::current()->footerHighlight);

        // The key is taken, but seven hits are refused with a toast and no round is played.
        QVERIFY(s->onKey(KeyId('7')));
        QCOMPARE(toastText(), QStringLiteral("Höchstens 3 Treffer pro Runde"));
        QCOMPARE(s->roundsPlayed(), 0);
        // Enter and actions do nothing here; the digit keys are the hits.
        QVERIFY(s->onKey(Keys::enter));
        QVERIFY(!s->onKey(Keys::f9));
        QCOMPARE(s->roundsPlayed(), 0);
        QVERIFY(s->onKey(KeyId('0')));
        // A miss on D1 takes off its value once, not once for each dart: 27 − 2 = 25.
        QCOMPARE(s->score(), 25);
        QVERIFY(s->scoreLow());
        s->submit(1); // D2: +4 → 29
        QVERIFY(!s->scoreLow());
        QCOMPARE(s->hitCaption(), QStringLiteral("1 von 6 Darts"));
        // One hit in six darts is 16.7 %, shown rounded; the rate counts darts, three for each
        // round.
        QCOMPARE(s->hitRateText(), QStringLiteral("17 %"));
        const QVariantList last = s->lastRounds(6);
        QCOMPARE(last.size(), 2);
        // The list runs from older to newer: first the miss on D1, then the hit on D2.
        QCOMPARE(last[0].toMap().value("change").toString(), QString::fromUtf8("−2"));
        QCOMPARE(last[1].toMap().value("change").toString(), QStringLiteral("+4"));
        // The page lists them as they are played.
        QVERIFY(h->waitFor(QStringLiteral("last-round-1")));
        QVERIFY(!h->find(QStringLiteral("last-round-2")));
        // Eighteen more rounds, D3 to D20, so that the bull is the 21st and last target.
        for (int i = 2; i < 20; ++i) s->submit(1);
        QCOMPARE(s->targetLabel(), QStringLiteral("Bull"));
        QCOMPARE(s->changeText(), QString::fromUtf8("Treffer +50 · daneben −50"));
        QCOMPARE(s->lastRounds(4).size(), 4);
        // Of the twenty rounds played the last four are D17 to D20, the oldest in front.
        QCOMPARE(s->lastRounds(4).first().toMap().value("label").toString(), QStringLiteral("D17"));
    }

    void bobs27BelowZeroEndsWithoutRecord() {
        h = std::make_unique<ViewHarness>(QSize(1280, 720));
        // Stored before the page is pushed, so that the page reads it as its record.
        prefs()->writeInt(QStringLiteral("record_bobs27"), 99);
        auto *s = stateOf<Bobs27ScreenState>(push(QStringLiteral("Bobs27Screen.qml")));
        QVERIFY(s);
        // The stored record has to be read before the game ends, as it is what the result is
        // measured against.
        QTRY_COMPARE(s->recordText(), QStringLiteral("99"));
        // Three hits on D1 add 6 to 27; the five misses after it fall on D2 to D6, which is why
        // the headline names D6.
        s->submit(3); // 33
        for (int i = 0; i < 5; ++i) s->submit(0); // 29 23 15 5 -7
        QVERIFY(s->isFinished());
        QCOMPARE(side().name, QStringLiteral("Unter 0"));
        QCOMPARE(ExternalDisplay::current()->info, std::optional<QString>("Training beendet"));
        QVERIFY(h->waitFor(QStringLiteral("bobs27Summary")));
        QCOMPARE(h->text(QStringLiteral("summary-headline")), QStringLiteral("Unter 0 bei D6"));
        // A game that ends below 0 leaves the stored record as it was.
        QCOMPARE(prefs()->getInt(QStringLiteral("record_bobs27")), std::optional<qint64>(99));
        // Back from the result page, the pad returns.
        QVERIFY(tap(QStringLiteral("summary-undo")));
        QTRY_VERIFY(!s->isFinished());
        QVERIFY(h->waitFor(QStringLiteral("kbInputArea")));
    }

    void bobs27RecordComparesWithTheStoredOne() {
        auto *s = open<Bobs27ScreenState>(QStringLiteral("Bobs27Screen.qml"));
        QVERIFY(s);
        // One hit in each round: 27 + 2 × 210 for the doubles + 50 for the bull = 497.
        for (int i = 0; i < 21; ++i) s->submit(1); // 497
        QVERIFY(h->waitFor(QStringLiteral("bobs27Summary")));
        QCOMPARE(h->text(QStringLiteral("summary-headline")), QStringLiteral("Neuer Rekord: 497!"));
        // Compared without waiting: the record must be in the store by the time the result page is
        // shown.
        QCOMPARE(prefs()->getInt(QStringLiteral("record_bobs27")), std::optional<qint64>(497));
        QVERIFY(tap(QStringLiteral("summary-undo")));
        QVERIFY(h->gone(QStringLiteral("bobs27Summary")));
        // Undo takes back the round but not the stored record, unlike in the 121 training, so the
        // same 497 now merely equals it.
        s->submit(1); // the same score again: no new record now
        QVERIFY(h->waitFor(QStringLiteral("bobs27Summary")));
        QCOMPARE(h->text(QStringLiteral("summary-headline")), QStringLiteral("497 Punkte"));
        QCOMPARE(h->text(QStringLiteral("summary-subline")), QStringLiteral("Alle 21 Doppel gespielt"));
    }

    // ---- Half-It ----------------------------------------------------------

    void halfItTurns() {
        auto *s = open<HalfItScreenState>(QStringLiteral("HalfItScreen.qml"), {{"players", QStringList{"Anna", "Ben"}}});
        QVERIFY(s);
        QCOMPARE(s->pageTitle(), QStringLiteral("Half-It · Runde 1 von 9"));
        QCOMPARE(s->inputHint(), QStringLiteral("Punkte auf 15 tippen"));
        QCOMPARE(s->thrower(), QStringLiteral("Anna"));
        QCOMPARE(s->undoTooltip(), QString::fromUtf8("Letzte Runde zurück (Delete)"));
        typeDigits(s, QStringLiteral("005"));
        // Leading zeros fall away here as in the 121 training, since both use the same input.
        QCOMPARE(s->typed(), QStringLiteral("5"));
        s->back();
        // Three darts on 15 reach at most 3 × 45 = 135, so 150 is refused and stays typed; one
        // step back turns it into 15.
        typeDigits(s, QStringLiteral("150"));
        s->submitInput();
        QCOMPARE(toastText(), QStringLiteral("150 ist auf 15 mit drei Darts nicht möglich"));
        QCOMPARE(s->typed(), QStringLiteral("150"));
        s->back();
        s->submitInput(); // 15
        QCOMPARE(s->thrower(), QStringLiteral("Ben"));
        QVERIFY(s->onKey(Keys::enter)); // nothing typed: 0, halved
        // Ben's 0 is a miss and halves his score, which is still 0 after it; the table below shows
        // the turn as "½".
        QCOMPARE(s->g().scores(), (QList<int>{15, 0}));
        QCOMPARE(s->pageTitle(), QStringLiteral("Half-It · Runde 2 von 9"));
        // The real page's title is compared as well, so the change of round has to reach the page
        // and not just the state.
        QCOMPARE(h->text(QStringLiteral("pageBar-title")), QStringLiteral("Half-It · Runde 2 von 9"));
        // Rounds 1 to 3 are shown at the start; the cell of the next turn shows "…".
        const QVariantList columns = s->columns();
        QCOMPARE(columns[0].toMap().value("caption").toString(), QStringLiteral("Runde 1"));
        QCOMPARE(columns[1].toMap().value("caption").toString(), QStringLiteral("Jetzt"));
        QCOMPARE(columns[2].toMap().value("caption").toString(), QStringLiteral("Als Nächstes"));
        const QVariantList rows = s->rows();
        QCOMPARE(rows[0].toMap().value("cells").toList()[0].toMap().value("text").toString(), QStringLiteral("+15"));
        QCOMPARE(rows[1].toMap().value("cells").toList()[0].toMap().value("text").toString(), QStringLiteral("½"));
        QCOMPARE(rows[0].toMap().value("cells").toList()[1].toMap().value("text").toString(), QString::fromUtf8("…"));
        // After Ben's turn it is Anna's again, now in round 2, so her row is the active one.
        QVERIFY(rows[0].toMap().value("active").toBool());
        // Board: one side per player, the target in the footer.
        QCOMPARE(ExternalDisplay::current()->sides.size(), 2);
        QCOMPARE(ExternalDisplay::current()->footer, std::optional<QString>("Ziel: 16"));
        QVERIFY(ExternalDisplay::current()->sides[0].active);
        // Undo takes back one player's turn, not the round.
        s->undoRound();
        // The turn taken back was Ben's, the last of round 1, so the round goes back with it while
        // Anna's 15 stays.
        QCOMPARE(s->thrower(), QStringLiteral("Ben"));
        QCOMPARE(s->pageTitle(), QStringLiteral("Half-It · Runde 1 von 9"));
    }

    void halfItEndsWithTheSummary() {
        auto *s = open<HalfItScreenState>(QStringLiteral("HalfItScreen.qml"), {{"players", QStringList{"Anna", "Ben"}}});
        QVERIFY(s);
        // Sixteen turns are eight full rounds for two players, all without points; the two bulls
        // of round 9 then decide the game.
        for (int i = 0; i < 16; ++i) s->submit(0);
        s->submit(50);
        // The middle column follows the round, the last three stay at the end.
        QCOMPARE(s->columns()[0].toMap().value("label").toString(), QStringLiteral("19"));
        s->submit(50);
        QVERIFY(h->waitFor(QStringLiteral("halfItSummaryScreen")));
        // Both have 50, so the headline and the board's footer name both players, and both sides
        // can be marked as won.
        QCOMPARE(h->text(QStringLiteral("halfIt-headline")), QStringLiteral("Unentschieden: Anna & Ben"));
        QCOMPARE(s->pageTitle(), QStringLiteral("Half-It · Runde 9 von 9"));
        QCOMPARE(ExternalDisplay::current()->info, std::optional<QString>("Spiel beendet"));
        QCOMPARE(ExternalDisplay::current()->footer, std::optional<QString>("Sieg für Anna & Ben"));
        QVERIFY(ExternalDisplay::current()->sides[1].won);
        // "Letzte Runde zurück": the second player is on the bull again.
        QVERIFY(tap(QStringLiteral("summary-undo")));
        QVERIFY(h->gone(QStringLiteral("halfItSummaryScreen")));
        QTRY_VERIFY(s->running());
        // Just Ben's last turn is gone, so he throws again in round 9 while Anna keeps her 50.
        QCOMPARE(s->thrower(), QStringLiteral("Ben"));
        QCOMPARE(s->targetLabel(), QStringLiteral("Bull"));
        // A rematch: the same players at 0 on a fresh page.
        s->submit(25);
        QVERIFY(h->waitFor(QStringLiteral("halfItSummaryScreen")));
        // Ben's 25 against Anna's 50 now gives a single winner, so the headline is worked out anew
        // after the undo.
        QCOMPARE(h->text(QStringLiteral("halfIt-headline")), QStringLiteral("Sieg für Anna"));
        // Read with the result page on top. The rematch takes that page away and swaps the game
        // page, so one page fewer remains.
        const int depth = h->navigator()->depth();
        QVERIFY(tap(QStringLiteral("summary-again")));
        QTRY_COMPARE(h->navigator()->depth(), depth - 1);
        auto *fresh = stateOf<HalfItScreenState>(h->navigator()->topPage());
        // The depth alone cannot tell a new game page from the old one; the state pointer does.
        QTRY_VERIFY(fresh && fresh != s);
        QCOMPARE(fresh->players(), QStringList({"Anna", "Ben"}));
        QVERIFY(fresh->g().entries.isEmpty());
    }

    void finishedPageClosesWithoutAsking() {
        auto *s = open<Finish121ScreenState>(QStringLiteral("Finish121Screen.qml"));
        QVERIFY(s);
        QTRY_COMPARE(s->recordText(), QStringLiteral("–"));
        const int depth = h->navigator()->depth();
        // The store holds the last writes back, so the result page waits.
        Preferences::resetForTests();
        Preferences::holdObtainForTests(true);
        // Nine empty visits use up three lives of three visits each and finish the game.
        for (int i = 0; i < 9; ++i) s->submitInput();
        QVERIFY(s->isFinished());
        // Leaves while the store is still held: a finished game has nothing to lose, so the page
        // closes without the question.
        s->leave();
        QTRY_COMPARE(h->navigator()->depth(), depth - 1);
        QVERIFY(!h->find(QStringLiteral("confirm-ok")));
        QPointer<Finish121ScreenState> guard(s);
        // Lets the held writes run on after the page has left the navigator; the state goes away
        // after that.
        Preferences::holdObtainForTests(false);
        QTRY_VERIFY(!guard);
        // The result page was still to come when the player left; it must not open afterwards on
        // top of the page now shown.
        QVERIFY(!h->find(QStringLiteral("finish121Summary")));
        QCOMPARE(h->navigator()->depth(), depth - 1);
    }
};

QTEST_MAIN(TestTrainingScreens)
#include "tst_training_screens.moc"
