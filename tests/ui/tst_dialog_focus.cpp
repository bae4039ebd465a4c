// The keys after a dialog: in the local scorer and on the training pages a
// person opens a dialog, closes it, and types on. The digits must reach the
// page again, whichever way the dialog was answered, also those typed while
// the dialog still fades out.

#include "screens/halfit_screen/halfit_screen_state.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/training_screen/finish121_screen_state.h"
#include "support/await.h"
#include "support/key_burst.h"
#include "support/silent_clips.h"
#include "support/view_harness.h"
#include "core/tasks.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"

#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// Waits until no page slides and no dialog is open, then taps.
bool tapSettled(ViewHarness &h, const QString &name) {
    QQuickItem *stack = h.find(QStringLiteral("navigator"));
    if (stack) (void)QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 3000);
    return h.tap(name);
}

void typeDigits(ViewHarness &h, const QString &digits) {
    for (const QChar c : digits) h.key(KeyId(c.unicode()));
}

bool dialogsClosed() { return QTest::qWaitFor([] { return openDialogCount() == 0; }, 5000); }

// 301 double out over two legs; Anna stands at 40 and throws next.
LocalGame annaAt40() {
    LocalGame g(true, 2, {QStringLiteral("Anna"), QStringLiteral("Bernd")}, 301);
    g.recompute();
    for (int s : {180, 100, 81, 0}) g.add(s);
    return g;
}

// The local scorer on annaAt40, ready for keys; null when it did not show.
LocalScorerScreenState *showAnnaAt40(ViewHarness &h) {
    QQuickItem *page = h.show(QStringLiteral("LocalScorerScreen.qml"),
                              LocalScorerScreen::pageProperties(LocalScorerGame{annaAt40(), std::nullopt, std::nullopt, silentClips()}));
    auto *state = page ? page->property("logic").value<LocalScorerScreenState *>() : nullptr;
    return state && h.waitFor(QStringLiteral("scorer-keyboard")) ? state : nullptr;
}

using Step = std::function<bool(ViewHarness &)>;
// What a row reads off the screen afterwards.
using Reading = std::function<QString()>;
// Brings a screen to where the burst goes and sends it; a null reading when
// the screen did not get there.
using Scene = std::function<Reading(ViewHarness &)>;

QString scoresOf(const QPointer<LocalScorerScreenState> &state) {
    QStringList out;
    if (state)
        for (const LocalVisit &v : state->game().visits) out << QString::number(v.score);
    return out.join(QLatin1Char(' '));
}

Reading readScores(LocalScorerScreenState *state) {
    const QPointer<LocalScorerScreenState> s(state);
    return [s] { return scoresOf(s); };
}

Reading read121(Finish121ScreenState *state) {
    const QPointer<Finish121ScreenState> s(state);
    return [s] {
        return s ? QStringLiteral("%1 vor %2, getippt \"%3\"").arg(s->rest()).arg(s->target()).arg(s->typed()) : QString();
    };
}

// The local-mode page's setup dialog for a card, answered by a tap on its start button.
bool startFromLocalMode(ViewHarness &h, const QString &card, const QString &start) {
    if (!h.show(QStringLiteral("LocalModeScreen.qml")) || !tapSettled(h, QStringLiteral("areaCard-") + card)) return false;
    return h.waitFor(start) && h.tap(start);
}

template <typename T> T *logicOf(QQuickItem *page) {
    return page ? qobject_cast<T *>(page->property("logic").value<QObject *>()) : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Scene)

class TestDialogFocus : public QObject {
    Q_OBJECT

    // Pushes a page through the app's navigator, as the screens do.
    static QQuickItem *push(ViewHarness &h, const QString &file, const QVariantMap &properties = {}) {
        Navigator *nav = h.navigator();
        const int depth = nav->depth();
        detach(nav->pushPage(file, properties));
        if (!QTest::qWaitFor([&] { return nav->depth() == depth + 1 && nav->topPage(); })) return nullptr;
        QQuickItem *page = nav->topPage();
        h.waitFor(page->objectName());
        return page;
    }

private slots:
    // Buttons show hover as on a desktop with a mouse.
    void initTestCase() { qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1"); }

    // A button that opens a dialog is no longer under the mouse while the
    // dialog shows, and its tooltip does not stay over the page once a row
    // of the dialog was clicked: the player list over the Half-It setup.
    void buttonLeftAfterDialog() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(runTask(h.session()->addLocalPlayers({QStringLiteral("Anna"), QStringLiteral("Jörg")})));
        QVERIFY(h.show(QStringLiteral("LocalModeScreen.qml")));
        QVERIFY(h.tap(QStringLiteral("areaCard-halfit")));
        QQuickItem *pick = h.waitFor(QStringLiteral("pick-1"));
        QVERIFY(pick);
        const auto centre = [](QQuickItem *item) {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };
        // The tooltip as a person sees it: its text shown somewhere in the window.
        const auto tipShown = [&h] {
            const std::function<bool(QQuickItem *)> shows = [&](QQuickItem *item) {
                if (!item->isVisible()) return false;
                if (item->property("text").toString() == QStringLiteral("Aus Spielerliste wählen")) return true;
                const QList<QQuickItem *> children = item->childItems();
                return std::any_of(children.begin(), children.end(), shows);
            };
            return shows(h.view()->contentItem());
        };
        const QPoint at = centre(pick);
        QTest::mouseMove(h.view(), at + QPoint(1, 0));
        QTest::mouseMove(h.view(), at);
        QTRY_VERIFY(pick->property("hovered").toBool());
        QTRY_VERIFY(tipShown());
        QTest::mouseClick(h.view(), Qt::LeftButton, {}, at);
        QQuickItem *row = h.waitFor(QStringLiteral("pick-name-0"));
        QVERIFY(row);
        QVERIFY(!pick->property("hovered").toBool());
        QTRY_VERIFY(!tipShown());
        const QPoint rowAt = centre(row);
        QTest::mouseMove(h.view(), rowAt);
        QTest::mouseClick(h.view(), Qt::LeftButton, {}, rowAt);
        QTRY_VERIFY(!row->isVisible() || !h.find(QStringLiteral("pick-name-0")));
        QTRY_COMPARE(h.text(QStringLiteral("name-1")), QStringLiteral("Anna"));
        QTest::mouseMove(h.view(), rowAt + QPoint(40, 0));
        QTest::mouseMove(h.view(), rowAt + QPoint(50, 0));
        QVERIFY(!pick->property("hovered").toBool());
        QVERIFY(!tipShown());
        // Back over the button, it shows hover again, and leaves it after.
        QTest::mouseMove(h.view(), at);
        QTRY_VERIFY(pick->property("hovered").toBool());
        QTest::mouseMove(h.view(), rowAt + QPoint(50, 0));
        QTRY_VERIFY(!pick->property("hovered").toBool());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Each row opens one of the scorer's dialogs and closes it as a person
    // would; then "26" and Enter must book a visit of 26.
    void localScorer_data() {
        QTest::addColumn<Step>("dialog");
        QTest::addColumn<int>("visitsAfter"); // visits in the game once the dialog closed
        QTest::newRow("checkout darts, answered by a tap") << Step([](ViewHarness &h) {
            typeDigits(h, QStringLiteral("40"));
            h.key(Keys::enter);
            return h.waitFor(QStringLiteral("darts-2")) && tapSettled(h, QStringLiteral("darts-2"));
        }) << 5;
        QTest::newRow("checkout darts, cancelled by Esc") << Step([](ViewHarness &h) {
            typeDigits(h, QStringLiteral("40"));
            h.key(Keys::enter);
            if (!h.waitFor(QStringLiteral("darts-1"))) return false;
            h.key(Keys::escape);
            if (!dialogsClosed()) return false;
            h.key(Keys::backspace); // the typed 40 stays; take it away
            h.key(Keys::backspace);
            return true;
        }) << 4;
        QTest::newRow("undo, confirmed by Enter") << Step([](ViewHarness &h) {
            h.key(Keys::del);
            if (!h.waitFor(QStringLiteral("confirmKey-ok"))) return false;
            h.key(Keys::enter);
            return true;
        }) << 3;
        QTest::newRow("finish, refused by Esc") << Step([](ViewHarness &h) {
            h.key(Keys::f11); // finish with the second dart
            if (!h.waitFor(QStringLiteral("confirmKey-cancel"))) return false;
            h.key(Keys::escape);
            return true;
        }) << 4;
        QTest::newRow("leave, play on") << Step([](ViewHarness &h) {
            return tapSettled(h, QStringLiteral("scorer-back")) && h.waitFor(QStringLiteral("confirm-cancel")) &&
                   tapSettled(h, QStringLiteral("confirm-cancel"));
        }) << 4;
    }
    void localScorer() {
        QFETCH(Step, dialog);
        QFETCH(int, visitsAfter);
        ViewHarness h(QSize(1280, 720));
        LocalScorerScreenState *state = showAnnaAt40(h);
        QVERIFY(state);
        QVERIFY(dialog(h));
        QVERIFY(dialogsClosed());
        QTRY_COMPARE(int(state->game().visits.size()), visitsAfter);

        typeDigits(h, QStringLiteral("26"));
        QTRY_COMPARE(state->input(), QStringLiteral("26"));
        h.key(Keys::enter);
        QTRY_COMPARE(int(state->game().visits.size()), visitsAfter + 1);
        QCOMPARE(state->game().visits.last().score, 26);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A fast hand: the answer and the whole next visit are typed before the
    // dialog has closed. Every key reaches the scorer, in order.
    void localVisitQueuedBehindTheAnswer_data() {
        QTest::addColumn<QList<KeyId>>("ask");      // typed first; opens the dialog
        QTest::addColumn<QString>("dialog");        // an item of the dialog
        QTest::addColumn<QList<KeyId>>("queued");   // the answer and the next visit, at once
        QTest::addColumn<QList<int>>("lastScores"); // the game's last visits afterwards
        const QList<KeyId> next{KeyId('2'), KeyId('6'), Keys::enter};
        QTest::newRow("checkout darts") << QList<KeyId>{KeyId('4'), KeyId('0'), Keys::enter} << QStringLiteral("darts-2")
                                        << (QList<KeyId>{KeyId('2')} + next) << QList<int>{40, 26};
        QTest::newRow("finish confirmed") << QList<KeyId>{Keys::f11} << QStringLiteral("confirmKey-ok")
                                          << (QList<KeyId>{Keys::enter} + next) << QList<int>{40, 26};
        QTest::newRow("undo confirmed") << QList<KeyId>{Keys::del} << QStringLiteral("confirmKey-ok")
                                        << (QList<KeyId>{Keys::enter} + next) << QList<int>{81, 26};
        QTest::newRow("checkout darts cancelled") << QList<KeyId>{KeyId('4'), KeyId('0'), Keys::enter}
                                                  << QStringLiteral("darts-1")
                                                  << (QList<KeyId>{Keys::escape, Keys::backspace, Keys::backspace} + next)
                                                  << QList<int>{0, 26};
    }
    void localVisitQueuedBehindTheAnswer() {
        QFETCH(QList<KeyId>, ask);
        QFETCH(QString, dialog);
        QFETCH(QList<KeyId>, queued);
        QFETCH(QList<int>, lastScores);
        ViewHarness h(QSize(1280, 720));
        LocalScorerScreenState *state = showAnnaAt40(h);
        QVERIFY(state);
        for (const KeyId k : ask) h.key(k);
        QVERIFY(h.waitFor(dialog));
        h.queueKeys(queued);
        QVERIFY(dialogsClosed());
        QTRY_COMPARE(state->game().visits.last().score, lastScores.last());
        const QList<LocalVisit> &visits = state->game().visits;
        QList<int> last;
        for (qsizetype i = visits.size() - lastScores.size(); i < visits.size(); ++i) last.append(visits[i].score);
        QCOMPARE(last, lastScores);
        QCOMPARE(state->input(), QString());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A burst of keys with one time stamp, as a keypad macro types it, sent
    // while a question closes or a page opens: the repeated digit of "100"
    // counts like any other key. A key held down still counts once on the
    // training pages, which take no repeats.
    void burstOfKeys_data() {
        using keyburst::queue;
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<QString>("expected");
        const QList<KeyId> hundred{KeyId('1'), KeyId('0'), KeyId('0'), Keys::enter};
        QTest::newRow("local scorer, after the darts question") << Scene([hundred](ViewHarness &h) -> Reading {
            LocalScorerScreenState *state = showAnnaAt40(h);
            if (!state) return {};
            typeDigits(h, QStringLiteral("40"));
            h.key(Keys::enter);
            if (!h.waitFor(QStringLiteral("darts-2"))) return {};
            queue(h.view(), QList<KeyId>{KeyId('2')} + hundred);
            return readScores(state);
        }) << "180 100 81 0 40 100";
        QTest::newRow("local scorer, after the undo question") << Scene([hundred](ViewHarness &h) -> Reading {
            LocalScorerScreenState *state = showAnnaAt40(h);
            if (!state) return {};
            h.key(Keys::del);
            if (!h.waitFor(QStringLiteral("confirmKey-ok"))) return {};
            queue(h.view(), QList<KeyId>{Keys::enter} + hundred);
            return readScores(state);
        }) << "180 100 81 100";
        QTest::newRow("local scorer, right after \"Spiel starten\"") << Scene([hundred](ViewHarness &h) -> Reading {
            // The scorer the setup opens has the app's caller: nobody listens here.
            if (!runTask(h.session()->setCaller(false))) return {};
            if (!startFromLocalMode(h, QStringLiteral("x01"), QStringLiteral("start-game"))) return {};
            queue(h.view(), QList<KeyId>{KeyId('6'), KeyId('0'), Keys::enter} + hundred);
            QQuickItem *page = h.waitFor(QStringLiteral("localScorerScreen"));
            return page ? readScores(page->property("logic").value<LocalScorerScreenState *>()) : Reading();
        }) << "60 100";
        QTest::newRow("121, after the darts question") << Scene([hundred](ViewHarness &h) -> Reading {
            auto *s = logicOf<Finish121ScreenState>(push(h, QStringLiteral("Finish121Screen.qml")));
            if (!s) return {};
            typeDigits(h, QStringLiteral("81"));
            h.key(Keys::enter);
            typeDigits(h, QStringLiteral("40"));
            h.key(Keys::enter);
            if (!h.waitFor(QStringLiteral("darts-2"))) return {};
            queue(h.view(), QList<KeyId>{KeyId('2')} + hundred);
            return read121(s);
        }) << "22 vor 122, getippt \"\"";
        QTest::newRow("121, right after \"Start\"") << Scene([hundred](ViewHarness &h) -> Reading {
            if (!startFromLocalMode(h, QStringLiteral("finish121"), QStringLiteral("training-start"))) return {};
            queue(h.view(), hundred);
            QQuickItem *page = h.waitFor(QStringLiteral("finish121Screen"));
            return page ? read121(logicOf<Finish121ScreenState>(page)) : Reading();
        }) << "21 vor 121, getippt \"\"";
        QTest::newRow("121, a key held down") << Scene([](ViewHarness &h) -> Reading {
            auto *s = logicOf<Finish121ScreenState>(push(h, QStringLiteral("Finish121Screen.qml")));
            if (!s) return {};
            keyburst::queueHeld(h.view(), KeyId('5'), 3);
            return read121(s);
        }) << "121 vor 121, getippt \"5\"";
    }
    void burstOfKeys() {
        QFETCH(Scene, scene);
        QFETCH(QString, expected);
        ViewHarness h(QSize(1280, 720));
        const Reading read = scene(h);
        QVERIFY(read);
        QVERIFY(dialogsClosed());
        QTRY_COMPARE(read(), expected);
        QCoreApplication::processEvents(); // and nothing more arrives
        QCOMPARE(read(), expected);
        VERIFY_NO_QML_WARNINGS(h);
    }

    void halfItLeavePrompt() {
        ViewHarness h(QSize(1280, 720));
        auto *s = logicOf<HalfItScreenState>(push(h, QStringLiteral("HalfItScreen.qml"), {{"players", QStringList{"Anna"}}}));
        QVERIFY(s);
        QVERIFY(tapSettled(h, QStringLiteral("pageBar-back")));
        QVERIFY(h.waitFor(QStringLiteral("confirm-cancel")));
        QVERIFY(tapSettled(h, QStringLiteral("confirm-cancel")));
        QVERIFY(dialogsClosed());
        typeDigits(h, QStringLiteral("30"));
        QTRY_COMPARE(s->typed(), QStringLiteral("30"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The darts question answered with a digit key: the next digits are the
    // page's again, also when they are typed before the question has closed.
    void finish121DartsQuestion_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("after the question, 1280x720") << QSize(1280, 720) << false;
        QTest::newRow("at once, 800x480") << QSize(800, 480) << true;
    }
    void finish121DartsQuestion() {
        QFETCH(QSize, window);
        QFETCH(bool, atOnce);
        ViewHarness h(window);
        auto *s = logicOf<Finish121ScreenState>(push(h, QStringLiteral("Finish121Screen.qml")));
        QVERIFY(s);
        typeDigits(h, QStringLiteral("81"));
        h.key(Keys::enter);
        QTRY_COMPARE(s->rest(), 40);
        typeDigits(h, QStringLiteral("40"));
        h.key(Keys::enter);
        QVERIFY(h.waitFor(QStringLiteral("darts-2")));
        if (atOnce) {
            h.queueKeys({KeyId('2'), KeyId('6'), KeyId('0'), Keys::enter});
        } else {
            h.key(KeyId('2'));
            QTRY_COMPARE(s->target(), 122);
            QVERIFY(dialogsClosed());
            typeDigits(h, QStringLiteral("60"));
            QTRY_COMPARE(s->typed(), QStringLiteral("60"));
            h.key(Keys::enter);
        }
        QTRY_COMPARE(s->rest(), 62);
        QCOMPARE(s->target(), 122);
        QCOMPARE(s->typed(), QString());
        QVERIFY(dialogsClosed());
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestDialogFocus)
#include "tst_dialog_focus.moc"
