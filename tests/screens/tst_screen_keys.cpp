// Keys belong to the screen, not to the control clicked last. On every screen
// that takes keys a person clicks one of its controls with the mouse (a
// button of the title bar, a chip of the shortcut bar, a row, a dialog's
// button, the body) and then types on: the typed visit is booked. One table
// per screen: the local scorer (keyboard and pad), a Kratzer heat, the online
// scorer (league and training game), the training pages, the shoot-out, and
// the bull-off choice of the board area and of the tournament board.

#include "screens/screens_support.h"

#include "rules/shootout.h"
#include "screens/local_game/local_scorer_screen.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/scorer/scorer_screen_state.h"
#include "screens/scorer/visit_queue.h"
#include "screens/shootout_screen/shootout_send.h"
#include "screens/training_screen/training_input.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/league_tournament.h"
#include "support/silent_clips.h"
#include "core/tasks.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"

#include "core/clock.h"
#include "core/hotkeys.h"

#include <QDateTime>
#include <QTest>
#include <functional>
#include <initializer_list>

namespace {

using Step = std::function<bool(ViewHarness &)>;

// Clicks each item in turn with the mouse, as a person does, once it shows.
Step clicks(std::initializer_list<const char *> names) {
    // The names are copied into a list that the returned step captures by value: the step is
    // stored in a table row and runs later, when the braced list it was built from is gone. They
    // are read as UTF-8 because some carry umlauts, as in kb-shortcut-Rückgängig.
    QStringList list;
    for (const char *n : names) list << QString::fromUtf8(n);
    return [list](ViewHarness &h) {
        // Order matters: in scorer-undo, confirmKey-cancel the second name belongs to the dialog
        // that the first click opens. A tap that fails ends the step with false, and the caller's
        // QVERIFY reports it.
        for (const QString &name : list)
            if (!screens::tap(h, name)) return false;
        return true;
    };
}

// Run between the clicks and the next typed visit, so that its digits are not sent while a dialog
// is still open. With no dialog open it returns true at once; after ten seconds it gives up with
// false.
bool dialogsClosed() { return QTest::qWaitFor([] { return openDialogCount() == 0; }, 10000); }

// Each visit typed with the keys: its digits and Enter.
void typeVisits(ViewHarness &h, const QStringList &visits) {
    // Does not wait for a visit to be booked, so callers poll for the result afterwards. An empty
    // list sends no key at all, not even Enter.
    for (const QString &v : visits) {
        h.type(v);
        h.key(Keys::enter);
    }
}

// The empty case is needed because splitting an empty string gives a list with one empty entry:
// typeVisits would then press a lone Enter and the tests would wait for one visit instead of none.
QStringList split(const QString &visits) { return visits.isEmpty() ? QStringList() : visits.split(QLatin1Char(' ')); }

// The local game's visits: "Anna 45, Bernd 60".
QString localVisits(const QPointer<LocalScorerScreenState> &s) {
    // A click that closed the page by mistake leaves the pointer null. The result is then an empty
    // text and the comparison fails, where a plain pointer would dangle.
    QStringList out;
    // The visit stores a seat, an index into the players, so the text shows whose turn the visit
    // was booked on and not just its score.
    if (s)
        for (const LocalVisit &v : s->game().visits) out << s->game().players.value(v.seat) + QLatin1Char(' ') + QString::number(v.score);
    return out.join(QStringLiteral(", "));
}

// Without the check an empty first part would give ", Bernd 60". So "" and "Bernd 60" make "Bernd
// 60", while "Anna 45" and "Bernd 60" make "Anna 45, Bernd 60".
QString joined(const QString &before, const QString &next) { return before.isEmpty() ? next : before + QStringLiteral(", ") + next; }

// The training page's published board: each side's name and score, and the info line.
QString trainingBoard(const QPointer<TrainingInput> &s) {
    // The empty text of a vanished page cannot be mistaken for a board, which has at least the " |
    // " in it.
    if (!s) return {};
    // One board is fetched and used for both the sides and the info line, so the two parts of the
    // text belong to the same moment.
    const BoardState b = s->boardState();
    QStringList out;
    for (const BoardSide &side : b.sides) out << side.name + QLatin1Char(' ') + side.score;
    return out.join(QStringLiteral(", ")) + QStringLiteral(" | ") + b.info.value_or(QString());
}

} // namespace

// Lets Qt's meta type system carry a Step, so that a table column can hold one and QFETCH can read
// it back. The macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class TestScreenKeys : public QObject {
    Q_OBJECT

    // The columns of a scorer's table: the visits typed before, the clicks,
    // the visits booked once they are done ("Anna 45, Bernd 60").
    static void scorerColumns() {
        // A test with a column of its own adds it before calling this, because a row's values are
        // streamed in the order in which the columns were added.
        QTest::addColumn<QString>("before");
        QTest::addColumn<Step>("click");
        // Holds two parts around " | ": the visits booked once the clicks are done, and the visit
        // that typing 60 then adds. "Anna 45 | Bernd 60" means that 45 stood and Bernd threw next;
        // an empty left part means that nothing is booked after the clicks.
        QTest::addColumn<QString>("after");
    }

    // The local scorer of a game of Anna and Bernd over 501.
    static LocalScorerScreenState *showLocal(ViewHarness &h, std::optional<KratzerMode> kratzer = std::nullopt) {
        LocalGame game(true, 1, {QStringLiteral("Anna"), QStringLiteral("Bernd")}, 501);
        // Replaces the game built above as a whole, so the names and the start score come from the
        // heat and not from the 501 game of Anna and Bernd.
        if (kratzer) game = LocalScorerScreen::resumedKratzerGame(kratzer->heat);
        // Has to come before the page properties are built, since the game is handed over with
        // them. It applies to both kinds of game.
        game.recompute();
        QQuickItem *page = h.show(QStringLiteral("LocalScorerScreen.qml"),
                                  LocalScorerScreen::pageProperties(LocalScorerGame{game, kratzer, std::nullopt, silentClips()}));
        // Null when the page did not open or its logic is of another type; callers check for that
        // before they type.
        return page ? page->property("logic").value<LocalScorerScreenState *>() : nullptr;
    }

    // Types the visits before, runs the clicks, and types 60: it is booked.
    static void playLocal(ViewHarness &h, LocalScorerScreenState *state) {
        // The columns are read from the row of the test that is running, so a test that calls this
        // helper must have set up scorerColumns() in its data function.
        QFETCH(QString, before);
        QFETCH(Step, click);
        QFETCH(QString, after);
        const QPointer<LocalScorerScreenState> s(state);
        // A failed check returns from this helper only, not from the test function, which is why
        // callers have nothing left to do after playLocal().
        QVERIFY(s);
        const QStringList typed = split(before);
        typeVisits(h, typed);
        // The visits must be booked before the clicks start; otherwise an undo click could come
        // while there is nothing to take back.
        QTRY_COMPARE(int(s->game().visits.size()), int(typed.size()));
        QVERIFY(click(h));
        QVERIFY(dialogsClosed());
        // Checked before 60 is typed, so a click that booked or removed something wrong is told
        // apart from keys that went astray. For " | Bernd 60" the left part is empty and no visit
        // may stand here.
        QTRY_COMPARE(localVisits(s), after.section(QStringLiteral(" | "), 0, 0));
        typeVisits(h, {QStringLiteral("60")});
        // For "Anna 41 | Bernd 60" the whole list must now read "Anna 41, Bernd 60": the 60 is
        // booked once, as a visit of its own, on the right player.
        QTRY_COMPARE(localVisits(s), joined(after.section(QStringLiteral(" | "), 0, 0), after.section(QStringLiteral(" | "), 1)));
        VERIFY_NO_QML_WARNINGS(h);
    }

private slots:
    // Two persons at the keyboard (1280 x 720, no pad) and on the pad (800 x 480).
    void localScorer_data() {
        // Added ahead of the shared columns because row() streams the pad flag first.
        QTest::addColumn<bool>("pad");
        scorerColumns();
        const auto row = [](const char *name, bool pad, const char *before, Step click, const char *after) {
            // The layout goes into the tag, since the rows of the loop below are added twice and
            // would otherwise share their names.
            QTest::addRow("%s %s", pad ? "pad" : "keyboard", name) << pad << QString::fromLatin1(before) << click << QString::fromUtf8(after);
        };
        for (const bool pad : {false, true}) {
            // Nothing has been thrown yet, so the swap hands the first visit to Bernd. The next
            // row checks that refusing to leave keeps that swap.
            row("swap button", pad, "", clicks({"scorerSwap-button"}), " | Bernd 60");
            row("swap button, back, Weiterspielen", pad, "", clicks({"scorerSwap-button", "scorer-back", "confirm-cancel"}),
                " | Bernd 60");
            // Refusing the undo keeps Anna's 45 and Bernd throws next; with "Ja" in the next row
            // the 45 goes and the 60 is Anna's again.
            row("undo button, Nein", pad, "45", clicks({"scorer-undo", "confirmKey-cancel"}), "Anna 45 | Bernd 60");
            row("undo button, Ja", pad, "45", clicks({"scorer-undo", "confirmKey-ok"}), " | Anna 60");
            row("back, Weiterspielen", pad, "", clicks({"scorer-back", "confirm-cancel"}), " | Anna 60");
            row("title", pad, "", clicks({"scorer-title"}), " | Anna 60");
        }
        // The rows from here on run on one layout each, because the controls they click belong
        // either to the keyboard view or to the pad.
        row("swap chip", false, "", clicks({"kb-shortcut-Spielerwechsel"}), " | Bernd 60");
        row("undo chip, Nein", false, "45", clicks({"kb-shortcut-Rückgängig", "confirmKey-cancel"}), "Anna 45 | Bernd 60");
        row("delete chip", false, "", clicks({"kb-shortcut-Löschen"}), " | Anna 60");
        row("rest chip, refused", false, "", clicks({"kb-shortcut-Rest"}), " | Anna 60");
        row("shortcut bar", false, "", clicks({"kb-shortcuts"}), " | Anna 60");
        row("input box", false, "", clicks({"kb-input"}), " | Anna 60");
        row("a side", false, "", clicks({"kbSide-1"}), " | Anna 60");
        row("the board's middle", false, "", clicks({"kbBoard-centre"}), " | Anna 60");
        row("a visit, Abbrechen", false, "45", clicks({"kb-throw-0-0", "correct-cancel"}), "Anna 45 | Bernd 60");
        // The dialog's field takes the digits typed into it; the page has them again after.
        row("a visit, corrected", false, "45", [](ViewHarness &h) {
            // Written out because clicks() can only tap. It waits for the score field first: keys
            // sent earlier would reach the page and not the dialog.
            if (!screens::tap(h, QStringLiteral("kb-throw-0-0")) || !h.waitFor(QStringLiteral("correct-score"))) return false;
            // Two backspaces for the two digits of 45. With one left out, the typed 41 would
            // follow a leftover digit.
            h.key(Keys::backspace);
            h.key(Keys::backspace);
            h.type(QStringLiteral("41"));
            return screens::tap(h, QStringLiteral("correct-ok"));
        }, "Anna 41 | Bernd 60");
        // OK with nothing entered books a visit of 0, so Anna's turn is over and the typed 60 is
        // Bernd's.
        row("pad OK", true, "", clicks({"pad-ok"}), "Anna 0 | Bernd 60");
        // The 7 must be gone from the input before the typing starts, or the digits would read 760
        // instead of 60.
        row("a pad digit and back", true, "", clicks({"pad-7", "pad-back"}), " | Anna 60");
        // A quick score is booked by the tap itself, without OK or Enter, so the turn has already
        // passed to Bernd.
        row("a quick score", true, "", clicks({"quick-100"}), "Anna 100 | Bernd 60");
        row("a score panel", true, "", clicks({"scorer-panel-1"}), " | Anna 60");
        row("a visit of a panel, Abbrechen", true, "45", clicks({"throw-edit-0", "correct-cancel"}), "Anna 45 | Bernd 60");
    }
    void localScorer() {
        QFETCH(bool, pad);
        ViewHarness h(pad ? QSize(800, 480) : QSize(1280, 720));
        // Set before the page opens; the wait for the pad or the keyboard below then makes sure
        // that the row runs on the layout it names.
        QVERIFY(runTask(h.session()->setShowPad(pad)));
        LocalScorerScreenState *s = showLocal(h);
        QVERIFY(s);
        QVERIFY(h.waitFor(pad ? QStringLiteral("scorer-pad") : QStringLiteral("scorer-keyboard")));
        playLocal(h, s);
    }

    // A Kratzer heat of a tournament, played in the local scorer at the keyboard.
    void kratzerHeat_data() {
        // No column comes before the shared ones, so these rows start with the visits typed
        // before.
        scorerColumns();
        QTest::newRow("undo button, Nein") << "45" << clicks({"scorer-undo", "confirmKey-cancel"}) << "Anna 45 | Bernd 60";
        QTest::newRow("back, Weiterspielen") << "" << clicks({"scorer-back", "confirm-cancel"}) << " | Anna 60";
        QTest::newRow("title") << "" << clicks({"scorer-title"}) << " | Anna 60";
        QTest::newRow("delete chip") << "" << clicks({"kb-shortcut-Löschen"}) << " | Anna 60";
        QTest::newRow("input box") << "" << clicks({"kb-input"}) << " | Anna 60";
        QTest::newRow("a side") << "" << clicks({"kbSide-0"}) << " | Anna 60";
        QTest::newRow("a visit, Abbrechen") << "45" << clicks({"kb-throw-0-0", "correct-cancel"}) << "Anna 45 | Bernd 60";
    }
    void kratzerHeat() {
        ViewHarness h(QSize(1280, 720));
        QVERIFY(runTask(h.session()->setShowPad(false)));
        KratzerHeat heat;
        heat.id = 3;
        heat.round = 1;
        heat.startScore = 501;
        // The list order sets the seats: Anna comes first and throws first, which the expected
        // texts rely on.
        heat.players = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd")}};
        // The callback ignores the JSON it gets and finishes at once without a text, so the heat
        // needs no server.
        KratzerMode mode{heat, QStringLiteral("Wintercup"), [](OrderedJson) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, {}};
        LocalScorerScreenState *s = showLocal(h, mode);
        QVERIFY(s);
        QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
        playLocal(h, s);
    }

    // The online scorer of today's first game at the keyboard; the swap also in a training game.
    void onlineScorer_data() {
        // Has to be the first column, as row() streams it first. It is passed on to the page as
        // its "training" property.
        QTest::addColumn<bool>("training");
        scorerColumns();
        const auto row = [](const char *name, bool training, const char *before, Step click, const char *after) {
            // The name goes in through "%s" so that it is never read as a format string itself.
            QTest::addRow("%s", name) << training << QString::fromLatin1(before) << click << QString::fromUtf8(after);
        };
        // The expected texts name sides and not players, because the visits are read from the
        // server's records, which store home or away. Home is set as the starter, so a swap before
        // the first visit gives the 60 to away.
        row("swap button", false, "", clicks({"scorerSwap-button"}), " | away 60");
        row("swap button, training game", true, "", clicks({"scorerSwap-button"}), " | away 60");
        row("swap chip", false, "", clicks({"kb-shortcut-Spielerwechsel"}), " | away 60");
        row("undo button, Nein", false, "45", clicks({"scorer-undo", "confirmKey-cancel"}), "home 45 | away 60");
        row("undo chip, Nein", false, "45", clicks({"kb-shortcut-Rückgängig", "confirmKey-cancel"}), "home 45 | away 60");
        row("title", false, "", clicks({"scorer-title"}), " | home 60");
        row("delete chip", false, "", clicks({"kb-shortcut-Löschen"}), " | home 60");
        row("input box", false, "", clicks({"kb-input"}), " | home 60");
        row("a side", false, "", clicks({"kbSide-1"}), " | home 60");
        row("the board's middle", false, "", clicks({"kbBoard-centre"}), " | home 60");
        row("a visit, Abbrechen", false, "45", clicks({"kb-throw-0-0", "correct-cancel"}), "home 45 | away 60");
    }
    void onlineScorer() {
        QFETCH(bool, training);
        QFETCH(QString, before);
        QFETCH(Step, click);
        QFETCH(QString, after);
        // Declared before the league and the harness, so it exists before them and outlives them.
        ManualClock clock; // the scorer's flush and poll: nothing moves unasked
        FakeLeague league;
        const DemoLeague ids = seedDemoLeague(league.data());
        ViewHarness h(QSize(1280, 720));
        QVERIFY(runTask(h.session()->setShowPad(false)));
        const league::User &u = league.data().users[ids.homeCaptain];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        const int id = ids.todayGames[0];
        // Looks the game up anew on each call, so the checks see the server's present record and
        // no reference is held while requests change the data.
        const auto game = [&]() -> league::Game & { return league.data().games[id]; };
        // Set before the page opens, so that the first visit belongs to home in the rows without a
        // swap.
        game().firstStarter = QStringLiteral("home");
        league.data().settle(id);
        QVariantMap players;
        // The players of both teams go into one map, keyed by the id as text because a QVariantMap
        // takes only string keys.
        for (const int p : game().homePlayerIds + game().awayPlayerIds)
            players.insert(QString::number(p), league.data().playerJson(league.data().players[p]).toVariantMap());
        auto shown = h.navigator()->pushPage(QStringLiteral("ScorerScreen.qml"),
                                             {{"gameId", id}, {"fixtureId", ids.today}, {"players", players},
                                              {"homeTeamName", "DC Nordstadt 1"}, {"awayTeamName", "Steel Linden"},
                                              {"tournamentId", QVariant()}, {"training", training}});
        QQuickItem *page = h.waitFor(QStringLiteral("scorerScreen"));
        QVERIFY(page);
        const QPointer<ScorerScreenState> s = page->property("logic").value<ScorerScreenState *>();
        QVERIFY(s);
        // The page may be there before its game has arrived from the server, and keys typed too
        // early would have no game to go to.
        QTRY_VERIFY(s->loaded());
        QVERIFY(h.waitFor(QStringLiteral("scorer-keyboard")));
        // Read from the league's data and not from the page, so a visit counts only once the
        // server has it.
        const auto visits = [&] {
            QStringList out;
            for (const league::Visit &v : game().visits) out << v.side + QLatin1Char(' ') + QString::number(v.score);
            return out.join(QStringLiteral(", "));
        };
        // True once nothing is on its way to the server: an empty queue alone is not enough while
        // a flush is still running. It is false when the page's state is gone, so waiting for it
        // then fails instead of crashing.
        const auto idle = [&] { return s && !s->busy() && s->queue().isEmpty() && !s->queue().flushing(); };
        const QStringList typed = split(before);
        typeVisits(h, typed);
        QTRY_VERIFY(int(game().visits.size()) == typed.size() && idle());
        QVERIFY(click(h));
        QVERIFY(dialogsClosed());
        // In rows where the click must change nothing, the comparison below would match at once.
        // Waiting for idle first lets a wrongly sent change arrive and be seen.
        QTRY_VERIFY(idle());
        QTRY_COMPARE(visits(), after.section(QStringLiteral(" | "), 0, 0));
        typeVisits(h, {QStringLiteral("60")});
        QTRY_COMPARE(visits(), joined(after.section(QStringLiteral(" | "), 0, 0), after.section(QStringLiteral(" | "), 1)));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Half-It, 121 and Bob's 27 at the keyboard: a visit typed, a click, and
    // the next visit typed.
    void training_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("visits"); // the first visit and the one after it
        QTest::addColumn<Step>("click");
        QTest::addColumn<bool>("undoes"); // the click takes the first visit back
        struct Screen {
            const char *name;
            const char *file;
            QStringList visits;
        };
        // Each screen gets the same six clicks, with two visits that its own rules accept. The
        // visits must also alter the published board, because the test waits for that change.
        for (const Screen &screen : {Screen{"Half-It", "HalfItScreen.qml", {"30", "32"}},
                                     Screen{"121", "Finish121Screen.qml", {"60", "45"}},
                                     Screen{"Bob's 27", "Bobs27Screen.qml", {"1", "2"}}}) {
            const auto row = [&](const char *name, Step click, bool undoes) {
                QTest::addRow("%s, %s", screen.name, name) << QString::fromLatin1(screen.file) << screen.visits << click << undoes;
            };
            // An undo row types the first visit again after the click; the other rows go on with
            // the second one.
            row("undo button", clicks({"training-undo"}), true);
            row("undo chip", clicks({"kb-shortcut-Rückgängig"}), true);
            row("back, Weiterspielen", clicks({"pageBar-back", "confirm-cancel"}), false);
            row("title", clicks({"pageBar-title"}), false);
            row("the body", clicks({"training-keys"}), false);
            row("input box", clicks({"kb-input"}), false);
        }
    }
    void training() {
        QFETCH(QString, file);
        QFETCH(QStringList, visits);
        QFETCH(Step, click);
        QFETCH(bool, undoes);
        ViewHarness h(QSize(1280, 720));
        QVERIFY(runTask(h.session()->setShowPad(false)));
        // Only Half-It is given player names; the other two pages open without properties.
        const QVariantMap properties = file == QLatin1String("HalfItScreen.qml")
                                           ? QVariantMap{{"players", QStringList{QStringLiteral("Anna")}}}
                                           : QVariantMap();
        // Pushed through the app's navigator, as the local-mode page pushes it:
        // it has a page below, and its back arrow.
        Navigator *nav = h.navigator();
        const auto open = [&]() -> QPointer<TrainingInput> {
            const int depth = nav->depth();
            detach(nav->pushPage(file, properties));
            // Waits for the stack to have grown by one, since the push is not awaited. Without the
            // depth check topPage() could still be the page below.
            if (!QTest::qWaitFor([&] { return nav->depth() == depth + 1 && nav->topPage(); })) return nullptr;
            QQuickItem *page = nav->topPage();
            if (!h.waitFor(QStringLiteral("kb-input"))) return nullptr;
            // The three pages are handled through the TrainingInput base, so the property is read
            // as a plain QObject and then cast. Another type gives null, which callers check.
            return qobject_cast<TrainingInput *>(page->property("logic").value<QObject *>());
        };
        // The same visits on a page that nobody clicked on: the boards it should publish.
        QStringList expected;
        {
            const QPointer<TrainingInput> s = open();
            QVERIFY(s);
            for (const QString &visit : visits) {
                // The board is noted before typing so that the wait can tell when the visit has
                // taken effect. Afterwards expected[0] is the board after the first visit and
                // expected[1] the one after both.
                const QString before = trainingBoard(s);
                typeVisits(h, {visit});
                QTRY_VERIFY(trainingBoard(s) != before);
                expected << trainingBoard(s);
            }
            QQuickItem *page = nav->topPage();
            h.back();
            QVERIFY(h.gone(page->objectName()));
        }
        // A fresh page, opened only when the first one is gone, so that a lookup by name cannot
        // land on the old page and no visit is carried over.
        const QPointer<TrainingInput> s = open();
        QVERIFY(s);
        typeVisits(h, {visits[0]});
        QTRY_COMPARE(trainingBoard(s), expected[0]);
        QVERIFY(click(h));
        QVERIFY(dialogsClosed());
        // The undo must have emptied the game before the visit is typed again, or the two could
        // overlap.
        if (undoes) QTRY_VERIFY(!s->hasEntries());
        // For Half-It an undo row types 30, undoes it, types 30 again and expects the board after
        // one visit. A title row types 30, clicks, types 32 and expects the board after two.
        typeVisits(h, {visits[undoes ? 0 : 1]});
        QTRY_COMPARE(trainingBoard(s), expected[undoes ? 0 : 1]);
        // No digit may be left in the input: the click added none, and Enter took all that were
        // typed.
        QCOMPARE(s->typed(), QString());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The nine-dart shoot-out of three players.
    void shootout_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<Step>("click");
        QTest::addColumn<QString>("status"); // once 60 is typed after the clicks
        const char *bert = "Bert Kurz wirft · Aufnahme 1 von 3";
        const char *cem = "Cem Mittel wirft · Aufnahme 1 von 3";
        // Anna's 45 is taken back, so the 60 is hers again and Bert is next. Had the undo not
        // worked, the 60 would be Bert's and the line would name Cem.
        QTest::newRow("undo button") << "45" << clicks({"shootout-undo"}) << QString::fromUtf8(bert);
        // Here the 45 stays and the 60 is Bert's, which leaves Cem to throw. The rows below start
        // with no visit, so their 60 is Anna's and Bert follows.
        QTest::newRow("back, stay") << "45" << clicks({"shootout-back", "confirm-cancel"}) << QString::fromUtf8(cem);
        QTest::newRow("the table") << "" << clicks({"shootout-table"}) << QString::fromUtf8(bert);
        QTest::newRow("a row") << "" << clicks({"shootout-row-2"}) << QString::fromUtf8(bert);
        QTest::newRow("the status line") << "" << clicks({"shootout-status"}) << QString::fromUtf8(bert);
    }
    void shootout() {
        QFETCH(QString, before);
        QFETCH(Step, click);
        QFETCH(QString, status);
        ViewHarness h(QSize(1280, 720));
        QVERIFY(runTask(h.session()->setShowPad(false)));
        ShootoutTask task;
        task.phaseId = 1;
        task.round = 2;
        task.attempt = 2;
        task.need = 1;
        // The order of this list is the throwing order that the expected status lines are built
        // on.
        task.players = {{1, "Anna Lang"}, {2, "Bert Kurz"}, {3, "Cem Mittel"}};
        ShootoutSend send{[](OrderedJson) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }};
        QVERIFY(h.show(QStringLiteral("ShootoutScreen.qml"),
                       {{"task", QVariant::fromValue(task)}, {"tournamentName", "Winter-Cup"}, {"resultCall", QVariant::fromValue(send)}}));
        QVERIFY(h.waitFor(QStringLiteral("shootout-row-2")));
        typeVisits(h, split(before));
        // The 45 must be booked before the clicks, or the undo would find nothing to take back.
        // Rows without an earlier visit have nothing to wait for.
        if (!before.isEmpty()) QTRY_COMPARE(h.text(QStringLiteral("shootout-status")), QStringLiteral("Bert Kurz wirft · Aufnahme 1 von 3"));
        QVERIFY(click(h));
        QVERIFY(dialogsClosed());
        typeVisits(h, {QStringLiteral("60")});
        // The status line names the next thrower, so it shows both that the 60 was booked and on
        // whose turn.
        QTRY_COMPARE(h.text(QStringLiteral("shootout-status")), status);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Who won the bull-off, at a venue's board and at the tournament's board:
    // after a click on the page, the key 1 picks the home side.
    void bullOff_data() {
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<Step>("click");
        QTest::newRow("board area, refresh") << false << clicks({"board-refresh"});
        QTest::newRow("board area, the game line") << false << clicks({"board-gameLine"});
        QTest::newRow("board area, the names") << false << clicks({"board-home-names"});
        QTest::newRow("board area, the question") << false << clicks({"board-bull-question"});
        QTest::newRow("tournament, refresh") << true << clicks({"tournamentBoard-refresh"});
        QTest::newRow("tournament, the names") << true << clicks({"tournamentBoard-home"});
        QTest::newRow("tournament, the match") << true << clicks({"tournamentBoard-matchPanel"});
    }
    void bullOff() {
        QFETCH(bool, tournament);
        QFETCH(Step, click);
        FakeLeague league;
        const DemoLeague ids = seedDemoLeague(league.data(), QDateTime(QDate(2025, 3, 4), QTime(18, 0)));
        ViewHarness h(QSize(1280, 720));
        QVERIFY(settle(h.session()->login(league.baseUrl(), QStringLiteral("nordstadt@testliga.de"), QStringLiteral("darts"), false)).ok());
        QVERIFY(runTask(h.session()->setBoard(1)));
        // The id of the game whose starter is checked at the end; the tournament branch replaces
        // it with the match it adds.
        int game = ids.todayGames[0];
        if (tournament) {
            const DemoEvening evening = seedDemoEvening(league.data(), ids);
            league::LeagueData &d = league.data();
            // Emptied before the match is added, so what the seeded evening had under this key
            // plays no part in the test.
            d.table("tournaments")[evening.cup]["boards"] = QJsonObject();
            game = league::addMatchTask(d, evening.cup, 1, "Finale", "F", ids.homePlayers[0], ids.homePlayers[1], 3, "Lena Vogt");
            QVERIFY(h.show(QStringLiteral("TournamentBoardScreen.qml"), {{"tournamentId", evening.cup}, {"tournamentName", "Cup"}}));
        } else {
            // The board page is given no properties, so the fixture is put into the session before
            // the page is shown.
            h.session()->setFixtureId(ids.today);
            QVERIFY(h.show(QStringLiteral("BoardScreen.qml")));
        }
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        QVERIFY(click(h));
        // Waited for a second time because a click such as refresh may load the page anew, and a
        // key pressed while the choice is missing would pick nothing.
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        // A single key without Enter: the choice is made by the key press alone.
        h.key(KeyId('1'));
        // Read from the server's record, so the pick must have been sent and not just shown. An
        // unset starter is an empty optional and does not match.
        QTRY_COMPARE(league.data().games[game].firstStarter, std::optional<QString>(QStringLiteral("home")));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

// Supplies main() with an application object and runs the private slots. The moc output is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestScreenKeys)
#include "tst_screen_keys.moc"
