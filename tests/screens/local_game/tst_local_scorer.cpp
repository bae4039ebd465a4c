// The local X01 scorer's turn flow, keys, computer opponents, caller, win
// countdown and summary results, driven through its state with the dialogs
// answered by a script.

#include "caller/clip_player.h"
#include "core/clock.h"
#include "screens/local_game/local_scorer_projection.h"
#include "screens/local_game/local_scorer_screen_state.h"
#include "screens/local_game/scorer_script.h"
#include "scoreboard/external_display.h"
#include "controls/kb_shortcut.h"
#include "session/session.h"
#include "ui/layout_rules.h"
#include "ui/scorer_body_layout.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The audio behind the caller: records the clips and ends each at once.
class FakeClips : public ClipPlayer {
public:
    // The list is borrowed and has to outlive the clips; in these tests it is the fixture's
    // `played`.
    explicit FakeClips(QStringList *played) : m_played(played) {}
    void play(const QString &path) override {
        // Keeps the file name after the last slash and cuts four characters, the dot and a
        // three-letter extension, so tests can compare plain names such as score_60.
        m_played->append(path.section(QLatin1Char('/'), -1).chopped(4));
        // Queued, so the end arrives only after play() has returned and the caller is not entered
        // again from inside its own call. The next clip therefore needs the event loop, which is
        // why tests wait with QTRY_COMPARE.
        QMetaObject::invokeMethod(this, &ClipPlayer::ended, Qt::QueuedConnection);
    }
    void stop() override {}
    void release() override {}

private:
    QStringList *m_played;
};

// What a test changes about the game; the defaults are 501, double out, one leg and two persons.
// `bots` maps a seat index to the level of the computer playing there, and a seat without an entry
// is a person.
struct Setup {
    int start = 501;
    QString out = QStringLiteral("double");
    QStringList players{QStringLiteral("Anna"), QStringLiteral("Bernd")};
    int legs = 1;
    QMap<int, QString> bots;
};

LocalGame gameOf(const Setup &s) {
    // Everything but "single" sets the double-out flag, so "master" sets that flag and the
    // master-out flag together.
    LocalGame g(s.out != QLatin1String("single"), s.legs, s.players, s.start, s.bots, false, std::nullopt,
                s.out == QLatin1String("master"));
    g.recompute();
    return g;
}

// Runs the inputs: "t:<digits>" types, "E" Enter, "S:<n>" a quick score,
// "R" rest, "F<n>" / "K<n>" a finish without / with the question, "B"
// backspace, "U" undo, "A" undo with the question, "W" the starter swap,
// "C:<position>" the correction of a visit.
void play(LocalScorerScreenState &s, const QStringList &inputs) {
    // A failing QVERIFY in here leaves only this function: the failure is recorded, but the
    // calling test goes on to its own comparisons.
    for (const QString &in : inputs) {
        if (in.startsWith(QLatin1String("t:"))) {
            // One tap per character, so the rules for leading zeros and the three-digit limit
            // apply as they do to a person typing.
            for (const QChar c : in.mid(2)) s.tap(QString(c));
        } else if (in == QLatin1String("E")) {
            QVERIFY(runTask(s.submit()));
        } else if (in.startsWith(QLatin1String("S:"))) {
            // The score is passed directly and not typed, so the typed input plays no part in it.
            // If the score is a checkout, the darts question can still come up.
            QVERIFY(runTask(s.submit(in.mid(2).toInt())));
        } else if (in == QLatin1String("R")) {
            QVERIFY(runTask(s.submitRest()));
        } else if (in.startsWith(QLatin1Char('F'))) {
            QVERIFY(runTask(s.finishWith(in.mid(1).toInt())));
        } else if (in.startsWith(QLatin1Char('K'))) {
            QVERIFY(runTask(s.finishWith(in.mid(1).toInt(), true)));
        } else if (in == QLatin1String("B")) {
            s.backspace();
        } else if (in == QLatin1String("U")) {
            s.undo();
        } else if (in == QLatin1String("A")) {
            QVERIFY(runTask(s.askUndo()));
        } else if (in == QLatin1String("W")) {
            s.swapStarter();
        } else if (in.startsWith(QLatin1String("C:"))) {
            QVERIFY(runTask(s.correct(in.mid(2).toInt())));
        } else {
            // A mistyped code in a data row fails loudly; skipped silently, it could leave a row
            // passing for the wrong reason.
            QFAIL(qPrintable(QStringLiteral("unknown input ") + in));
        }
    }
}

// A seat as one line: name, shown rest, then "a" (to throw), "s" (starts
// the leg), "w" (won), its legs, last visit, leg darts and average.
QString seatLine(const ScorerSeat &v) {
    // For example "Anna 460 s L0 41/3/41.0": 460 left, started the leg, not to throw, no legs won,
    // last visit 41, three darts in the leg, average 41.0. Marks that do not apply are left out,
    // so an unexpected one shows up in the comparison too.
    QString line = v.name + QLatin1Char(' ') + QString::number(v.rest);
    if (v.active) line += QStringLiteral(" a");
    if (v.startsLeg) line += QStringLiteral(" s");
    if (v.won) line += QStringLiteral(" w");
    return line + QStringLiteral(" L") + QString::number(v.legs) + QLatin1Char(' ') + v.lastVisit + QLatin1Char('/') +
           QString::number(v.legDarts) + QLatin1Char('/') + v.average;
}

BotDart dart(const QString &segment, int value, bool isDouble = false) { return {segment, value, isDouble}; }

} // namespace

// Lets the type be a column of a data table, so that addColumn() and QFETCH can store it in a
// QVariant.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(BotVisit)

class TestLocalScorer : public QObject {
    Q_OBJECT
    TestEnv env;
    std::unique_ptr<Session> session;
    // Shared with the FakeClips of each scorer a test makes, so it outlives them; tests clear it
    // to look only at later calls.
    QStringList played;
    std::unique_ptr<ScorerScript> scripted;
    // The bots' darts and the win countdown move only when a test steps it.
    std::unique_ptr<ManualClock> clock;

    // The scorer as it opens with this game: its bots on a seeded source, its
    // caller heard by `played`.
    std::unique_ptr<LocalScorerScreenState> scorer(const Setup &setup, std::optional<KratzerMode> kratzer = std::nullopt,
                                                   quint32 seed = 7) {
        // The seed is fixed, so a bot throws the same darts on each run and a failure can be
        // repeated. begin() is not called here: a bot in the first seat waits for it, while a bot
        // that follows a person's visit throws without it.
        auto s = std::make_unique<LocalScorerScreenState>(
            LocalScorerGame{gameOf(setup), std::move(kratzer), seed, [this]() { return new FakeClips(&played); }});
        s->setSession(session.get());
        s->setInteraction(&scripted->ui);
        s->start();
        return s;
    }

private slots:
    void init() {
        // The display is reached through static calls and so outlives a test; a board left by the
        // previous scorer would otherwise still be current.
        ExternalDisplay::resetForTests();
        env.freshStore();
        session = std::make_unique<Session>();
        QVERIFY(runTask(session->restore()));
        played.clear();
        scripted = std::make_unique<ScorerScript>();
        clock = std::make_unique<ManualClock>();
    }
    // Takes the manual clock away as soon as the test is over, so the next init() builds its store
    // and session without the old one in place.
    void cleanup() { clock.reset(); }

    void typing_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("input");
        // A zero at the front is replaced by the next digit: "0", still "0", then "5".
        QTest::newRow("leading zeros go") << "005" << "5";
        QTest::newRow("zero stays alone") << "00" << "0";
        // Three digits are enough for any score or rest; a further digit is dropped and does not
        // push the first one out.
        QTest::newRow("fourth digit ignored") << "1234" << "123";
        QTest::newRow("zero after a digit") << "10" << "10";
    }
    void typing() {
        QFETCH(QString, digits);
        QFETCH(QString, input);
        auto s = scorer({});
        play(*s, {QStringLiteral("t:") + digits});
        QCOMPARE(s->input(), input);
        s->backspace();
        // Backspace takes one character from the end, and from a single digit it leads back to
        // nothing typed, not to "0".
        QCOMPARE(s->input(), input.chopped(1));
    }

    // Each row plays its inputs and compares the whole outcome: rests, legs, whose turn it is, the
    // text still typed, the questions asked, the last error and the darts recorded. `answers` are
    // used up by the dialogs in order, and -1 cancels one.
    void turnFlow_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QList<int>>("rests");
        QTest::addColumn<QList<int>>("legs");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QList<int>>("darts"); // darts of the visits recorded, in order

        Setup two;
        Setup r170;
        r170.start = 170;
        // Two legs to win, taken over by the setups copied from this one. A single checkout then
        // starts a new leg, so the rests in those rows read the start score again and not 0.
        r170.legs = 2;
        Setup r40 = r170;
        r40.start = 40;
        Setup r100 = r170;
        r100.start = 100;
        Setup r159 = r170;
        r159.start = 159;
        Setup r60 = r170;
        r60.start = 60;
        Setup single60 = r60;
        single60.out = QStringLiteral("single");

        // An empty input counts as a visit without a score and uses up three darts.
        QTest::newRow("Enter on nothing is a visit of 0")
            << two << QStringList{"E"} << QList<int>{} << QList<int>{501, 501} << QList<int>{0, 0} << 1 << ""
            << QStringList{} << "" << QList<int>{3};
        // Anna throws the first and third visit, 501 - 60 - 140 = 301, and Bernd the second, 501 -
        // 100 = 401. After three visits Bernd is to throw.
        QTest::newRow("typed visits alternate")
            << two << QStringList{"t:60", "E", "t:100", "E", "S:140"} << QList<int>{} << QList<int>{301, 401}
            << QList<int>{0, 0} << 1 << "" << QStringList{} << "" << QList<int>{3, 3, 3};
        // Three darts score 180 at most. The refused number stays typed so that it can be
        // corrected, and the turn does not move.
        QTest::newRow("181 is refused, the input stays")
            << two << QStringList{"t:181", "E"} << QList<int>{} << QList<int>{501, 501} << QList<int>{0, 0} << 0
            << "181" << QStringList{} << "181 ist mit drei Darts nicht möglich." << QList<int>{};
        // 170 takes T20, T20 and the bull, so only three darts are possible and there is nothing
        // to ask. The turn goes to seat 1 because the other seat starts the next leg.
        QTest::newRow("170 checks out with 3 darts, no question")
            << r170 << QStringList{"t:170", "E"} << QList<int>{} << QList<int>{170, 170} << QList<int>{1, 0} << 1 << ""
            << QStringList{} << "" << QList<int>{3};
        // 40 is a double by itself, so one, two or three darts are all possible and the question
        // starts at 1.
        QTest::newRow("40 asks with every button")
            << r40 << QStringList{"t:40", "E"} << QList<int>{1} << QList<int>{40, 40} << QList<int>{1, 0} << 1 << ""
            << QStringList{"darts ab 1"} << "" << QList<int>{1};
        // 100 takes at least T20 and D20, so the question starts at 2.
        QTest::newRow("100 asks from 2")
            << r100 << QStringList{"t:100", "E"} << QList<int>{2} << QList<int>{100, 100} << QList<int>{1, 0} << 1 << ""
            << QStringList{"darts ab 2"} << "" << QList<int>{2};
        // Cancelling is different from any answer: no visit, the same turn, and the 100 still
        // typed for another try.
        QTest::newRow("cancelled question records nothing")
            << r100 << QStringList{"t:100", "E"} << QList<int>{-1} << QList<int>{100, 100} << QList<int>{0, 0} << 0
            << "100" << QStringList{"darts ab 2"} << "" << QList<int>{};
        // Three darts cannot finish 159 on a double, so scoring it in full cannot be a checkout.
        // It is booked as a bust with three darts instead of being refused.
        QTest::newRow("159 is a bust without a question")
            << r159 << QStringList{"t:159", "E"} << QList<int>{} << QList<int>{159, 159} << QList<int>{0, 0} << 1 << ""
            << QStringList{} << "" << QList<int>{3};
        // 40 - 39 = 1, and no double scores 1, so the leg could not be finished from there.
        QTest::newRow("leaving 1 is a bust under double out")
            << r40 << QStringList{"t:39", "E"} << QList<int>{} << QList<int>{40, 40} << QList<int>{0, 0} << 1 << ""
            << QStringList{} << "" << QList<int>{3};
        // The typed number is what is left, not what was scored: 501 - 441 = 60 is recorded.
        QTest::newRow("rest entry scores the difference")
            << two << QStringList{"t:441", "R"} << QList<int>{} << QList<int>{441, 501} << QList<int>{0, 0} << 1 << ""
            << QStringList{} << "" << QList<int>{3};
        // A rest of 0 means the whole 40 was scored, so this way to a checkout asks for the darts
        // just as the typed score does.
        QTest::newRow("rest entry on a checkout asks the darts")
            << r40 << QStringList{"t:0", "R"} << QList<int>{2} << QList<int>{40, 40} << QList<int>{1, 0} << 1 << ""
            << QStringList{"darts ab 1"} << "" << QList<int>{2};
        // Unlike Enter, the rest key does not take an empty input for 0: that would claim a
        // checkout. It explains itself and records nothing.
        QTest::newRow("rest with nothing typed")
            << two << QStringList{"R"} << QList<int>{} << QList<int>{501, 501} << QList<int>{0, 0} << 0 << ""
            << QStringList{} << "Erst den Rest eintippen, dann „Rest“ (F9)" << QList<int>{};
        // 61 left from 60 would be a negative score; it is refused and stays typed.
        QTest::newRow("rest above the current one")
            << r60 << QStringList{"t:61", "R"} << QList<int>{} << QList<int>{60, 60} << QList<int>{0, 0} << 0 << "61"
            << QStringList{} << "Rest ist größer als der aktuelle Stand" << QList<int>{};
        QTest::newRow("finish with 2 darts")
            << r60 << QStringList{"F2"} << QList<int>{} << QList<int>{60, 60} << QList<int>{1, 0} << 1 << ""
            << QStringList{} << "" << QList<int>{2};
        // Under double out 60 needs a single 20 and D20 at least, so a finish with the first dart
        // cannot be true.
        QTest::newRow("finish below the minimum")
            << r60 << QStringList{"F1"} << QList<int>{} << QList<int>{60, 60} << QList<int>{0, 0} << 0 << ""
            << QStringList{} << "60 braucht mindestens 2 Darts" << QList<int>{};
        // The minimum depends on the out rule: under single out one T20 is enough.
        QTest::newRow("single out finishes 60 with one dart")
            << single60 << QStringList{"F1"} << QList<int>{} << QList<int>{60, 60} << QList<int>{1, 0} << 1 << ""
            << QStringList{} << "" << QList<int>{1};
        // The finish keys claim a checkout outright, so here 159 gets a message and no visit,
        // where the typed 159 above is a bust.
        QTest::newRow("finish on a rest without a finish")
            << r159 << QStringList{"F3"} << QList<int>{} << QList<int>{159, 159} << QList<int>{0, 0} << 0 << ""
            << QStringList{} << "159 ist nicht checkbar" << QList<int>{};
        // The question guards against a stray key; answered with no, neither the rest nor the turn
        // changes.
        QTest::newRow("finish key asks first; no keeps the rest")
            << r60 << QStringList{"K3"} << QList<int>{0} << QList<int>{60, 60} << QList<int>{0, 0} << 0 << ""
            << QStringList{"Finish mit dem 3. Dart | 60 checken?"} << "" << QList<int>{};
        QTest::newRow("finish key, yes checks out")
            << r60 << QStringList{"K3"} << QList<int>{1} << QList<int>{60, 60} << QList<int>{1, 0} << 1 << ""
            << QStringList{"Finish mit dem 3. Dart | 60 checken?"} << "" << QList<int>{3};
        // Anna wins the first leg, so Bernd starts the second and his 20 takes 60 to 40, which
        // puts Anna to throw.
        QTest::newRow("second leg starts with the other seat")
            << r60 << QStringList{"F2", "S:20"} << QList<int>{} << QList<int>{60, 40} << QList<int>{1, 0} << 0
            << "" << QStringList{} << "" << QList<int>{2, 3};
        // Anna takes leg one, Bernd leg two as its starter, and Anna the third for 2 : 1. With the
        // game over no new leg starts, so her rest stays 0 and the turn stays with her.
        QTest::newRow("legs to win ends the game")
            << r60 << QStringList{"F2", "F2", "F3"} << QList<int>{} << QList<int>{0, 60} << QList<int>{2, 1} << 0
            << "" << QStringList{} << "" << QList<int>{2, 2, 3};
        // The swap moves only who starts, not the seats: the 60 goes to Bernd in seat 1, then seat
        // 0 is to throw.
        QTest::newRow("swap before the first visit")
            << two << QStringList{"W", "S:60"} << QList<int>{} << QList<int>{501, 441} << QList<int>{0, 0} << 0 << ""
            << QStringList{} << "" << QList<int>{3};
        QTest::newRow("swap after the first visit is refused")
            << two << QStringList{"S:60", "W"} << QList<int>{} << QList<int>{441, 501} << QList<int>{0, 0} << 1 << ""
            << QStringList{} << "Spielerwechsel nur vor dem ersten Wurf" << QList<int>{3};
        // The 5 was typed for the next visit, which no longer follows, so it is cleared together
        // with the 60.
        QTest::newRow("undo asks, then takes the visit back and clears the input")
            << two << QStringList{"S:60", "t:5", "A"} << QList<int>{1} << QList<int>{501, 501} << QList<int>{0, 0} << 0
            << "" << QStringList{"Rückgängig | Letzten Wurf rückgängig machen?"} << "" << QList<int>{};
        QTest::newRow("undo declined")
            << two << QStringList{"S:60", "A"} << QList<int>{0} << QList<int>{441, 501} << QList<int>{0, 0} << 1 << ""
            << QStringList{"Rückgängig | Letzten Wurf rückgängig machen?"} << "" << QList<int>{3};
        // With nothing to take back there is no question either.
        QTest::newRow("undo without visits asks nothing")
            << two << QStringList{"A"} << QList<int>{} << QList<int>{501, 501} << QList<int>{0, 0} << 0 << ""
            << QStringList{} << "" << QList<int>{};
        // C:0 is the first visit of the game, Anna's 60, and it becomes 100: 501 - 100 = 401.
        // Bernd's later 45 stays, as do the darts and the turn.
        QTest::newRow("correction")
            << two << QStringList{"S:60", "S:45", "C:0"} << QList<int>{100} << QList<int>{401, 456} << QList<int>{0, 0}
            << 0 << "" << QStringList{"Korrektur 60"} << "" << QList<int>{3, 3};
        // Anna's 60 of 100 changed to 100 would leave 0. A correction must not end a leg behind
        // the visits that follow it, so the 60 stays and she keeps her 40.
        QTest::newRow("correction that would finish the leg is refused")
            << r100 << QStringList{"S:60", "C:0"} << QList<int>{100} << QList<int>{40, 100} << QList<int>{0, 0} << 1 << ""
            << QStringList{"Korrektur 60"} << "Damit wäre das Leg beendet. Bitte über „Rückgängig“ korrigieren."
            << QList<int>{3};
        QTest::newRow("cancelled correction")
            << two << QStringList{"S:60", "C:0"} << QList<int>{-1} << QList<int>{441, 501} << QList<int>{0, 0} << 1 << ""
            << QStringList{"Korrektur 60"} << "" << QList<int>{3};
    }
    void turnFlow() {
        QFETCH(Setup, setup);
        QFETCH(QStringList, inputs);
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, rests);
        QFETCH(QList<int>, legs);
        QFETCH(int, turn);
        QFETCH(QString, input);
        QFETCH(QStringList, asked);
        QFETCH(QString, toast);
        QFETCH(QList<int>, darts);
        // Set before any input runs, because a dialog takes its answer the moment it opens.
        scripted->answers = answers;
        auto s = scorer(setup);
        play(*s, inputs);
        QCOMPARE(s->game().remaining(), rests);
        QCOMPARE(s->game().legsWon(), legs);
        QCOMPARE(s->game().turn(), turn);
        QCOMPARE(s->input(), input);
        QCOMPARE(scripted->asked(), asked);
        QCOMPARE(scripted->lastError(), toast);
        // The darts per visit are the only trace of the darts question in the game, so they are
        // compared next to the rests.
        QList<int> recorded;
        for (const LocalVisit &v : s->game().visits) recorded << v.darts;
        QCOMPARE(recorded, darts);
    }

    // `repeat` applies to the last key of a row only; the keys before it are single presses that
    // set up the situation. `handled` is what the last key returned, which tells whether the
    // scorer used it.
    void keys_data() {
        QTest::addColumn<QList<quint64>>("keys");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("visits");
        QTest::addColumn<QStringList>("asked");
        // The number pad's key codes follow one another, so pad + 5 is its 5 key.
        const quint64 pad = Keys::numpad0;
        QTest::newRow("digit row and number pad") << QList<quint64>{'4', pad + 5} << false << QList<int>{} << true << "45" << 0
                                                  << QStringList{};
        QTest::newRow("Enter records") << QList<quint64>{'4', '5', Keys::enter} << false << QList<int>{} << true << "" << 1
                                       << QStringList{};
        QTest::newRow("numpad Enter records") << QList<quint64>{'7', Keys::numpadEnter} << false << QList<int>{} << true << ""
                                              << 1 << QStringList{};
        // Deleting is harmless and may repeat while the key is held: "45" becomes "4".
        QTest::newRow("Backspace deletes, also held") << QList<quint64>{'4', '5', Keys::backspace} << true << QList<int>{}
                                                      << true << "4" << 0 << QStringList{};
        // The minus key has two jobs and the typed text decides: as long as something is typed it
        // deletes, so no undo question appears here.
        QTest::newRow("numpad minus deletes what is typed") << QList<quint64>{'4', Keys::numpadSubtract} << false
                                                            << QList<int>{} << true << "" << 0 << QStringList{};
        QTest::newRow("numpad minus on nothing undoes")
            << QList<quint64>{'6', '0', Keys::enter, Keys::numpadSubtract} << false << QList<int>{1} << true << "" << 0
            << QStringList{"Rückgängig | Letzten Wurf rückgängig machen?"};
        // The same keys as above, but held. The key still counts as handled, yet no question opens
        // and the visit stays; otherwise holding it to clear the input would run on into an undo.
        QTest::newRow("held numpad minus does not undo")
            << QList<quint64>{'6', '0', Keys::enter, Keys::numpadSubtract} << true << QList<int>{1} << true << "" << 1
            << QStringList{};
        QTest::newRow("rest key") << QList<quint64>{'4', '4', '1', Keys::f9} << false << QList<int>{} << true << "" << 1
                                  << QStringList{};
        // A repeated finish key is left unhandled, so a key held too long cannot check out twice.
        QTest::newRow("held finish key does not repeat") << QList<quint64>{Keys::f12} << true << QList<int>{} << false << ""
                                                         << 0 << QStringList{};
        // The key is handled because it got its refusal. 501 has no finish, so asking first would
        // make no sense.
        QTest::newRow("finish key on 501 refuses without asking") << QList<quint64>{Keys::f12} << false << QList<int>{}
                                                                  << true << "" << 0 << QStringList{};
        QTest::newRow("undo key") << QList<quint64>{'6', '0', Keys::enter, Keys::del} << false << QList<int>{1} << true << ""
                                  << 0 << QStringList{"Rückgängig | Letzten Wurf rückgängig machen?"};
        QTest::newRow("unbound key is not handled") << QList<quint64>{'q'} << false << QList<int>{} << false << "" << 0
                                                    << QStringList{};
    }
    void keys() {
        QFETCH(QList<quint64>, keys);
        QFETCH(bool, repeat);
        QFETCH(QList<int>, answers);
        QFETCH(bool, handled);
        QFETCH(QString, input);
        QFETCH(int, visits);
        QFETCH(QStringList, asked);
        scripted->answers = answers;
        auto s = scorer({});
        bool last = false;
        // Only the last result is kept, and only the last key can be marked as repeated.
        for (int i = 0; i < keys.size(); ++i) last = s->onKey(keys[i], repeat && i == keys.size() - 1);
        // onKey() returns at once with a bool, so an undo that has to ask first finishes by way of
        // the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(last, handled);
        QCOMPARE(s->input(), input);
        QCOMPARE(s->game().visits.size(), visits);
        QCOMPARE(scripted->asked(), asked);
    }

    void oneKeyScoresAndSwapKey() {
        QVERIFY(runTask(session->setScoreKey('x', 100)));
        auto s = scorer({});
        // The swap makes Bernd the starter, so the 100 on the score key is taken from seat 1 and
        // Anna stays on 501.
        QVERIFY(s->onKey(Keys::f8, false)); // swap: the second seat starts
        QCOMPARE(s->game().turn(), 1);
        QVERIFY(s->onKey('x', false));
        QCOMPARE(s->game().remaining(), (QList<int>{501, 401}));
        // A held score key would otherwise book a visit for each repeat, alternating between the
        // players.
        QVERIFY(!s->onKey('x', true)); // a held score key does not repeat
        QCOMPARE(s->game().visits.size(), 1);
    }

    // Person against a bot: the bot answers at once, dart by dart, and undo
    // takes both visits back.
    void botAnswersAndUndoTakesBothBack() {
        Setup setup;
        setup.bots = {{1, QStringLiteral("bundesliga")}};
        auto s = scorer(setup);
        s->begin();
        // Anna throws first, so begin() starts nothing for the computer.
        QVERIFY(!s->botVisit());
        play(*s, {"S:60"});
        // The whole visit is fixed as soon as the person's is booked; the ticks only reveal it
        // dart by dart. Until the last of them the game still holds one visit.
        QVERIFY(s->botVisit());
        QVERIFY(s->locked());
        s->tap(QStringLiteral("5"));
        QCOMPARE(s->input(), QString()); // locked while the bot throws
        QCOMPARE(s->botDartsText(), QStringLiteral("·   ·   ·"));
        s->botTick();
        QCOMPARE(s->botDartsShown(), 1);
        // Copied, because the state gives the visit up once it is booked and the checks below
        // still need its darts and points.
        const BotVisit visit = *s->botVisit();
        QCOMPARE(s->botDartsText(), visit.darts[0].segment + QStringLiteral("   ·   ·"));
        // The shown rest runs ahead of the game: the darts revealed so far are subtracted although
        // nothing has been booked.
        QCOMPARE(s->shownRemaining(1), 501 - visit.darts[0].value);
        QCOMPARE(s->suggestionLine(), QStringLiteral("Bernd:   ") + s->botDartsText());
        // One dart is already shown, so this gives the remaining darts and one tick more, the one
        // that books. With three darts that is three ticks: the second, the third and the booking.
        for (qsizetype i = 1; i <= visit.darts.size(); ++i) s->botTick();
        QVERIFY(!s->botVisit());
        QCOMPARE(s->game().visits.size(), 2);
        QCOMPARE(s->game().visits[1].score, visit.points);
        QCOMPARE(s->game().turn(), 0);
        // Taking back only the computer's visit would let it throw again at once, and the person
        // could not reach the own mistake. So undo goes back to the last visit of a person.
        s->undo();
        QVERIFY(s->game().visits.isEmpty());
        QCOMPARE(s->game().turn(), 0);
        QVERIFY(!s->botVisit()); // the person throws again
    }

    void undoDuringRevealDropsTheBotVisit() {
        Setup setup;
        setup.bots = {{1, QStringLiteral("kreisliga")}};
        auto s = scorer(setup);
        play(*s, {"S:60"});
        s->botTick();
        s->botTick();
        QCOMPARE(s->botDartsShown(), 2);
        s->undo();
        QVERIFY(!s->botVisit());
        QVERIFY(s->game().visits.isEmpty());
        // Four ticks would have been enough for three darts and the booking, so a visit that was
        // only hidden and not dropped would turn up here.
        for (int i = 0; i < 4; ++i) s->botTick();
        QVERIFY(s->game().visits.isEmpty()); // never recorded
    }

    void botStarterThrowsAfterTheFirstFrame() {
        Setup setup;
        setup.bots = {{0, QStringLiteral("oberliga")}};
        auto s = scorer(setup);
        // start() alone does not let the computer throw; begin() does.
        QVERIFY(!s->botVisit());
        s->begin();
        QVERIFY(s->botVisit());
        // A dart each pause, then one more pause with the whole visit shown.
        clock->advance(3 * session->botDartDelay());
        QCOMPARE(s->botDartsShown(), 3);
        // All three darts are on show and still nothing is booked: the extra pause leaves time to
        // read the visit.
        QVERIFY(s->game().visits.isEmpty());
        clock->advance(session->botDartDelay());
        QCOMPARE(s->game().visits.size(), 1);
        QCOMPARE(s->game().turn(), 1);
        // Undo with the bot to throw next: back to before its visit, and it throws again.
        s->undo();
        QVERIFY(s->game().visits.isEmpty());
        QVERIFY(s->botVisit());
    }

    void botsOnlyPlayToTheSummary() {
        Setup setup;
        setup.legs = 2;
        setup.bots = {{0, QStringLiteral("bundesliga")}, {1, QStringLiteral("bundesliga")}};
        // Shortens the pauses, so the game fits into the bounded loop below.
        QVERIFY(runTask(session->setBotSpeed(QStringLiteral("fast"))));
        auto s = scorer(setup);
        s->begin();
        // Each step moves the clock by one countdown tick, which drives both the darts and the
        // countdown at the end. The limit makes a game that gets stuck fail at the winner check
        // instead of hanging.
        for (int i = 0; i < 1000 && scripted->closed().isEmpty(); ++i) clock->advance(LocalScorerScreenState::winTickMs);
        QVERIFY(s->game().winner());
        QCOMPARE(scripted->summaries.size(), 1);
        // The summary gets the complete game, with the winning visit in it.
        QCOMPARE(scripted->summaries[0].visits, s->game().visits);
        QCOMPARE(scripted->closed(), QStringList{QString()});
        // Bots only: undo takes one visit, and the bot to throw throws again.
        const qsizetype n = s->game().visits.size();
        s->undo();
        QCOMPARE(s->game().visits.size(), n - 1);
    }

    void bustIsRevealedWithTheRestKept() {
        // Search the seeds for a bust on a rest of 3 that leaves 1 or 0 (not a
        // rest below 0), so the test does not depend on how the bot aims.
        for (quint32 seed = 1; seed < 2000; ++seed) {
            Setup setup;
            setup.start = 3;
            setup.bots = {{0, QStringLiteral("kreisklasse")}};
            auto s = scorer(setup, std::nullopt, seed);
            s->begin();
            // Fixed by begin(), so the seed can be judged before any dart is shown.
            const BotVisit v = *s->botVisit();
            int thrown = 0;
            for (const BotDart &d : v.darts) thrown += d.value;
            // What is wanted is a bust whose darts add up to 2 or 3: it leaves 1, or reaches 0
            // without a double. Two single 1s do it, since 3 - 2 = 1. There the darts alone do not
            // give the bust away by going below 0.
            if (!v.bust || thrown > 3) continue;
            // The darts count down until the one that busts, which shows the rest before the visit.
            int left = 3;
            for (qsizetype i = 0; i < v.darts.size(); ++i) {
                // Compared before each tick, so the loop sees the rest count down. For two single
                // 1s that is 3, then 2; the dart that busts is compared after the loop, where the
                // rest is back at 3 and not at 1.
                QCOMPARE(s->shownRemaining(0), left);
                s->botTick();
                left -= v.darts[i].value;
            }
            QCOMPARE(s->shownRemaining(0), 3);
            QCOMPARE(s->panels()[0].toMap().value("rest").toInt(), 3);
            QVERIFY(s->botDartsText().endsWith(QStringLiteral("   → Bust")));
            // The darts are all shown, so this tick books the visit.
            s->botTick();
            QCOMPARE(s->game().visits.size(), 1);
            QVERIFY(s->game().visits[0].bust);
            // A bust uses up the turn and is booked with three darts, even when it came with an
            // earlier one.
            QCOMPARE(s->game().visits[0].darts, 3);
            QCOMPARE(s->game().remaining()[0], 3);
            // The first fitting seed is enough; the failure below is reached only when none of
            // them gave such a bust.
            return;
        }
        QFAIL("no bust found");
    }

    // Both scorers use the fixture's default seed, so what they throw may depend on nothing but
    // seed, level and rest.
    void sameSeedSameVisits() {
        Setup setup;
        setup.bots = {{0, QStringLiteral("bezirksliga")}};
        auto a = scorer(setup);
        auto b = scorer(setup);
        a->begin();
        b->begin();
        QCOMPARE(a->botVisit()->points, b->botVisit()->points);
        QCOMPARE(a->botVisit()->darts.size(), b->botVisit()->darts.size());
    }

    // `visits` is what the game holds after the summary, and `closed` what the scorer was closed
    // with; an empty list means that it stayed open.
    void winCountdownAndSummary_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("visits");
        QTest::addColumn<QStringList>("closed");
        QTest::newRow("done closes") << "done" << 1 << QStringList{QString()};
        QTest::newRow("closed without result") << "" << 1 << QStringList{QString()};
        // Undo and rematch both end with no visits, but undo goes on in the same leg with the
        // winning visit gone, while a rematch starts a new game.
        QTest::newRow("undo takes the winning visit back") << "undo" << 0 << QStringList{};
        QTest::newRow("rematch starts anew") << "rematch" << 0 << QStringList{};
    }
    void winCountdownAndSummary() {
        QFETCH(QString, result);
        QFETCH(int, visits);
        QFETCH(QStringList, closed);
        scripted->summaryResult = result;
        Setup setup;
        setup.start = 40;
        auto s = scorer(setup);
        // Bernd starts and wins with the first visit, so the score below reads 0 : 1: legs are
        // given in seat order, not winner first.
        s->swapStarter(); // a swap before the game holds for the rematch
        scripted->answers = {2};
        play(*s, {"t:40", "E"});
        QVERIFY(s->countdownRunning());
        QCOMPARE(s->winSeconds(), 5);
        QCOMPARE(s->winnerName(), QStringLiteral("Bernd"));
        QCOMPARE(s->winSubtitle(), QStringLiteral("0 : 1 Legs"));
        QCOMPARE(s->suggestionLine(), QStringLiteral("Spiel beendet · Sieg für Bernd"));
        // No more input once the game is won; what is left is undo, leaving or the summary.
        QVERIFY(s->locked());
        // Does not wait for the five seconds, and has to stop the countdown as well, or a second
        // summary would follow when it ran out.
        s->showSummaryNow();
        QVERIFY(!s->countdownRunning());
        QCOMPARE(scripted->summaries.size(), 1);
        QCOMPARE(s->game().visits.size(), visits);
        QCOMPARE(scripted->closed(), closed);
        // The summary counts as shown only when it ended the game. After undo or a rematch the
        // scorer is in use again, and a later win has to be able to open a new one.
        QCOMPARE(s->summaryShown(), closed.size() == 1);
        if (result == QLatin1String("rematch")) QCOMPARE(s->game().turn(), 1);
    }

    void countdownOpensTheSummaryOnItsFifthTick() {
        Setup setup;
        setup.start = 40;
        auto s = scorer(setup);
        play(*s, {"F1"});
        QVERIFY(s->countdownRunning());
        // 5 - 4 = 1: one second left and no summary yet. The fifth tick opens it, with no further
        // tick spent on showing 0.
        clock->advance(4 * LocalScorerScreenState::winTickMs);
        QCOMPARE(s->winSeconds(), 1);
        QVERIFY(scripted->summaries.isEmpty());
        clock->advance(LocalScorerScreenState::winTickMs);
        QCOMPARE(scripted->summaries.size(), 1);
        QVERIFY(!s->countdownRunning());
    }

    // The undo question stands over the countdown's end: the countdown waits
    // for the answer. "Ja" takes the win back and no summary opens; "Nein"
    // lets the countdown run on to the summary.
    void undoQuestionHoldsTheCountdown_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void undoQuestionHoldsTheCountdown() {
        QFETCH(bool, yes);
        Setup setup;
        setup.start = 40;
        auto s = scorer(setup);
        // Anna goes from 40 to 20, Bernd scores nothing, and Anna finishes with one dart. Three
        // visits let the test see that undo removes one and keeps two.
        play(*s, {"S:20", "S:0", "F1"}); // Anna checks 20 out; undo takes only that visit back
        QVERIFY(s->game().winner());
        clock->advance(2 * LocalScorerScreenState::winTickMs);
        QCOMPARE(s->winSeconds(), 3);
        // Keeps the dialog open until finishDialog() answers it, so the clock can be moved while
        // the question stands.
        scripted->answers = {ScorerScript::hold};
        // The task starts running when it is called and stops at the held question, so the dialog
        // is already open on the next line. It is kept so that it can be awaited after the answer.
        QCoro::Task<> asking = s->askUndo();
        QCOMPARE(scripted->ui.heldDialogs(), 1);
        // Far more ticks than the three that are left, so a countdown that did not wait would have
        // opened the summary.
        clock->advance(10 * LocalScorerScreenState::winTickMs);
        QCOMPARE(s->winSeconds(), 3);
        QVERIFY(scripted->summaries.isEmpty());
        scripted->ui.finishDialog(yes ? 1 : 0);
        QVERIFY(runTask(std::move(asking)));
        if (yes) {
            QVERIFY(!s->countdownRunning());
            QVERIFY(!s->game().winner());
            // Only the checkout is gone, and no timer of the old countdown may be left to open a
            // summary afterwards.
            QCOMPARE(s->game().visits.size(), 2);
            clock->advance(10 * LocalScorerScreenState::winTickMs);
            QVERIFY(scripted->summaries.isEmpty());
            QVERIFY(scripted->closed().isEmpty());
        } else {
            // The countdown goes on from the 3 it had, neither from 5 again nor with the waited
            // time taken off: two ticks leave 1, and the third opens the summary.
            clock->advance(2 * LocalScorerScreenState::winTickMs);
            QCOMPARE(s->winSeconds(), 1);
            QVERIFY(scripted->summaries.isEmpty());
            clock->advance(LocalScorerScreenState::winTickMs);
            QCOMPARE(scripted->summaries.size(), 1);
            QCOMPARE(scripted->summaries.first().visits.size(), 3);
        }
    }

    // The person's 60, then the undo question while the computer throws: its
    // darts wait under the question however far the clock runs. "Ja" takes
    // the 60 back and the computer's visit with it, unbooked; "Nein" lets
    // the computer throw on from where it stood, and its visit is booked.
    void undoQuestionHoldsTheComputer_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("shownBefore"); // darts landed when the question opens
        QTest::newRow("Ja, before the first dart") << true << 0;
        QTest::newRow("Nein, before the first dart") << false << 0;
        QTest::newRow("Ja, after a dart") << true << 1;
        QTest::newRow("Nein, after a dart") << false << 1;
    }
    void undoQuestionHoldsTheComputer() {
        QFETCH(bool, yes);
        QFETCH(int, shownBefore);
        Setup setup;
        setup.bots = {{1, QStringLiteral("bundesliga")}};
        auto s = scorer(setup);
        s->begin();
        play(*s, {"S:60"});
        QVERIFY(s->botVisit());
        // A copy, since the checks at the end still need it after the state has dropped its own.
        const BotVisit visit = *s->botVisit();
        const int pause = session->botDartDelay();
        // Moves the reveal to the point the row asks for: no dart or one dart on show when the
        // question opens.
        clock->advance(shownBefore * pause);
        QCOMPARE(s->botDartsShown(), shownBefore);
        const int restShown = s->shownRemaining(1);
        scripted->answers = {ScorerScript::hold};
        QCoro::Task<> asking = s->askUndo();
        QCOMPARE(scripted->ui.heldDialogs(), 1);
        // Twenty pauses would be enough for the whole visit and its booking, so dart count, shown
        // rest and visits staying put prove that the reveal is held.
        clock->advance(20 * pause);
        QCOMPARE(s->botDartsShown(), shownBefore);
        QCOMPARE(s->shownRemaining(1), restShown);
        QCOMPARE(s->game().visits.size(), 1);
        scripted->ui.finishDialog(yes ? 1 : 0);
        QVERIFY(runTask(std::move(asking)));
        if (yes) {
            QVERIFY(s->game().visits.isEmpty());
            QVERIFY(!s->botVisit());
            QCOMPARE(s->game().turn(), 0);
            // Also checks that no pause left over from the dropped visit still fires and books it.
            clock->advance(20 * pause);
            QVERIFY(s->game().visits.isEmpty()); // Anna throws again
            return;
        }
        // The answer itself reveals nothing; the next dart needs a full pause of its own.
        QCOMPARE(s->botDartsShown(), shownBefore);
        clock->advance(pause);
        // Capped at the length of the visit, because a tick after the last dart books and adds no
        // further one.
        QCOMPARE(s->botDartsShown(), std::min<int>(shownBefore + 1, int(visit.darts.size())));
        // Enough for either row: from no dart shown, one pause above and three here give three
        // darts and the booking.
        clock->advance(int(visit.darts.size()) * pause);
        QVERIFY(!s->botVisit());
        QCOMPARE(s->game().visits.size(), 2);
        QCOMPARE(s->game().visits[1].score, visit.points);
        QCOMPARE(s->game().visits[1].seat, 1);
    }

    void winBannerUndoStopsTheCountdown() {
        Setup setup;
        setup.start = 40;
        auto s = scorer(setup);
        play(*s, {"F1"});
        // Undo works straight from the win banner, without the question askUndo() would put first,
        // and it has to stop the countdown itself.
        s->undo();
        QVERIFY(!s->countdownRunning());
        QVERIFY(!s->game().winner());
        QCOMPARE(s->game().remaining(), (QList<int>{40, 40}));
    }

    void leavingAsksOnlyBeforeTheWin() {
        Setup setup;
        setup.start = 40;
        auto s = scorer(setup);
        scripted->answers = {0};
        // Answering no to the question keeps the game open, so the result is false and not empty.
        QCOMPARE(runTask(s->confirmLeave()), std::optional<bool>(false));
        QCOMPARE(scripted->asked(), QStringList{"Spiel beenden?"});
        play(*s, {"F1"});
        // After the win there is nothing left to lose, so leaving is confirmed at once and the
        // number of questions stays at one.
        QCOMPARE(runTask(s->confirmLeave()), std::optional<bool>(true));
        QCOMPARE(scripted->asked().size(), 1);
        s->requestLeave();
        QTRY_COMPARE(scripted->closed(), QStringList{QString()});
    }

    void callerCallsTheGame() {
        Setup setup;
        setup.start = 140;
        auto s = scorer(setup);
        s->begin();
        play(*s, {"S:60"});
        // The score called is Anna's, the rest is that of Bernd, who throws next: he still has
        // 140, which can be finished in three darts.
        QTRY_COMPARE(played, (QStringList{"game_on", "score_60", "require_140"}));
        play(*s, {"S:0"});
        // A 0 has its own clip, and then Anna's 140 - 60 = 80 is called. mid(3) skips the three
        // clips already checked.
        QTRY_COMPARE(played.mid(3), (QStringList{"no_score", "require_80"}));
        played.clear();
        // Switched off while the game is running; it applies from the next visit on, without a new
        // scorer.
        QVERIFY(runTask(session->setCaller(false)));
        play(*s, {"S:20"});
        // Clips follow one another through the event loop, so an empty list would prove nothing
        // without giving a late one the chance to play.
        QTest::qWait(10);
        QVERIFY(played.isEmpty());
    }

    void checkoutHelpAndDisplay() {
        Setup setup;
        setup.start = 100;
        setup.legs = 3;
        auto s = scorer(setup);
        QCOMPARE(s->suggestionLine(), QString());
        QVERIFY(!s->footer());
        // The lines were empty on 100 a moment ago; the same scorer shows the finish as soon as
        // the setting changes, with no visit in between.
        QVERIFY(runTask(session->setShowCheckout(true)));
        QCOMPARE(s->suggestionLine(), QStringLiteral("Finish: T20  ·  D20"));
        QCOMPARE(s->footer(), std::optional<QString>(QStringLiteral("Finish: T20  ·  D20")));
        QCOMPARE(s->title(), QStringLiteral("100 Double Out · First to 3"));
        // The long toolbar title names the leg; the one for the keyboard scorer leaves out format
        // and leg, since keyboardTitle() shows both.
        QCOMPARE(s->toolbarTitle(false), QStringLiteral("100 Double Out · First to 3 · Leg 1"));
        QCOMPARE(s->toolbarTitle(true), QStringLiteral("100 Double Out"));
        QCOMPARE(s->keyboardTitle(), QStringLiteral("Leg 1 · First to 3"));
        play(*s, {"S:41"});
        // The average is per three darts: one visit of 41 gives 41.0. A seat that has not thrown
        // shows a dash, which keeps it apart from a real 0.
        const ScorerSeat anna = s->seat(0);
        QCOMPARE(anna.rest, 59);
        QCOMPARE(anna.lastVisit, QStringLiteral("41"));
        QCOMPARE(anna.average, QStringLiteral("41.0"));
        QVERIFY(anna.startsLeg);
        QVERIFY(!anna.active);
        QCOMPARE(s->seat(1).lastVisit, QStringLiteral("–"));
        QCOMPARE(s->seat(1).average, QStringLiteral("–"));
        QCOMPARE(s->history(0).size(), 1);
        QCOMPARE(s->history(0)[0].rest, 59);
        QCOMPARE(s->kbSide(0).stats[0], (QPair<QString, QString>{"Ø Spiel", "41.0"}));
    }

    void boardOfTwoSeats() {
        Setup setup;
        setup.legs = 3;
        setup.bots = {{1, QStringLiteral("oberliga")}};
        auto s = scorer(setup);
        play(*s, {"S:100"});
        BoardState b = *ExternalDisplay::current();
        // The display knows its owner by address. The state is turned into its GameDisplay part
        // first, because with several base classes that part can lie at another address than the
        // state itself.
        QCOMPARE(ExternalDisplay::owner(), static_cast<ExternalDisplay::Owner>(static_cast<GameDisplay *>(s.get())));
        QCOMPARE(b.title, QStringLiteral("501 Double Out · First to 3"));
        QCOMPARE(b.info, std::optional<QString>(QStringLiteral("Leg 1")));
        QCOMPARE(b.sides.size(), 2);
        QCOMPARE(b.sides[0].score, QStringLiteral("401"));
        // With two seats there is room for the full statistics and the visit history; with three
        // the board falls back to a short form, checked in boardOfThreeSeats().
        QCOMPARE(b.sides[0].stats.size(), 6);
        QCOMPARE(b.sides[0].stats[0], (QPair<QString, QString>{"Ø Spiel", "100.0"}));
        QCOMPARE(b.sides[0].history->size(), 1);
        QCOMPARE(b.sides[0].legsToWin, std::optional<int>(3));
        QVERIFY(b.sides[0].startsLeg);
        QVERIFY(b.sides[1].active);
        QVERIFY(b.dots);
        // The bot's darts count down on the board, the dart line in its footer.
        s->botTick();
        b = *ExternalDisplay::current();
        // The board is published again for each dart, so it shows the same counted-down rest as
        // the scorer although the visit is not booked yet.
        QCOMPARE(b.sides[1].score, QString::number(s->shownRemaining(1)));
        QCOMPARE(b.footer, std::optional<QString>(s->botDartsText()));
        QVERIFY(b.footerHighlight);
    }

    void boardOfThreeSeats() {
        Setup setup;
        setup.players << QStringLiteral("Carla");
        auto s = scorer(setup);
        play(*s, {"S:60", "S:0"});
        const BoardState b = *ExternalDisplay::current();
        QCOMPARE(b.sides.size(), 3);
        // Bernd has thrown and scored 0, Carla has not thrown: "0" and "0.0" on one side, dashes
        // on the other. The darts read 0 in the second case, because a count needs no dash.
        QCOMPARE(b.sides[1].stats, (QList<QPair<QString, QString>>{{"Letzte", "0"}, {"Darts", "3"}, {"Ø", "0.0"}}));
        QCOMPARE(b.sides[2].stats, (QList<QPair<QString, QString>>{{"Letzte", "–"}, {"Darts", "0"}, {"Ø", "–"}}));
        QVERIFY(!b.sides[0].history);
        QVERIFY(!b.footer); // no checkout help, no bot, no winner
        QVERIFY(!b.footerHighlight);
    }

    void summaryKeepsItsOwnBoard_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("scorerBoardAgain");
        QTest::newRow("done clears the display") << "done" << false;
        QTest::newRow("undo shows the scorer again") << "undo" << true;
    }
    void summaryKeepsItsOwnBoard() {
        QFETCH(QString, result);
        QFETCH(bool, scorerBoardAgain);
        Setup setup;
        setup.start = 40;
        auto s = scorer(setup);
        BoardState summary;
        summary.title = QStringLiteral("Zusammenfassung");
        std::optional<BoardState> whileOpen;
        scripted->summaryResult = result;
        // Runs while the summary stands open and puts its own board on the display, so the test
        // can see whether the scorer publishes over it.
        scripted->onSummary = [&](const LocalSummary &) {
            ExternalDisplay::show(summary); // as the summary page does
            whileOpen = ExternalDisplay::current();
        };
        play(*s, {"F1"});
        QCOMPARE(ExternalDisplay::current()->footer, std::optional<QString>(QStringLiteral("Sieg für Anna")));
        QCOMPARE(ExternalDisplay::current()->info, std::optional<QString>(QStringLiteral("Spiel beendet")));
        s->showSummaryNow();
        // Still the summary's board: the scorer left the display alone while the summary was open.
        QCOMPARE(whileOpen, std::optional<BoardState>(summary));
        // After undo the game goes on, so the scorer has to put its board back. After "done" it is
        // closing and has to clear the display, or the summary's board would stay there.
        if (scorerBoardAgain)
            QCOMPARE(ExternalDisplay::current(), std::optional<BoardState>(s->board()));
        else
            QVERIFY(!ExternalDisplay::current());
    }

    void closedScorerLetsGoOfTheBoard() {
        auto s = scorer({});
        play(*s, {"S:60"});
        QVERIFY(ExternalDisplay::current());
        s.reset();
        // Destroying the state is enough to clear the display; otherwise it would go on showing a
        // game that no longer exists.
        QVERIFY(!ExternalDisplay::current());
    }

    // What the scorer shows, from the game alone: the titles, the lines under
    // the panels and on the board, and each seat.
    void projection_data() {
        QTest::addColumn<Setup>("setup");
        // One number per visit, going round the seats: -41 is a checkout of 41 with two darts, a
        // positive number a visit without given darts.
        QTest::addColumn<QList<int>>("visits");     // scores; -n: a checkout of n with 2 darts
        QTest::addColumn<bool>("heat");              // a Kratzer heat "Wintercup", round 2 on board 3
        QTest::addColumn<bool>("showCheckout");
        QTest::addColumn<BotVisit>("reveal");        // a bot's visit on the seat to throw
        QTest::addColumn<int>("revealed");           // darts of it shown
        QTest::addColumn<QStringList>("titles");     // title, toolbar, keyboard scorer's toolbar, keyboard title
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("footer");         // "-" for none
        QTest::addColumn<QString>("info");           // the board's info line
        QTest::addColumn<QStringList>("seats");

        Setup first3;
        first3.legs = 3;
        Setup r100 = first3;
        r100.start = 100;
        Setup r40;
        r40.start = 40;
        Setup three;
        three.players << QStringLiteral("Carla");
        three.start = 101;
        Setup doubleInBot = first3;
        // A visit without darts means that no computer is throwing; the test turns it into a null
        // pointer.
        const BotVisit none;
        // After the darts come the points and two flags, the first for a checkout and the second
        // for a bust. Here T20, S20 and S5 give 85.
        const BotVisit twoShown{{dart("T20", 60), dart("S20", 20), dart("S5", 5)}, 85, false, false};
        const BotVisit bust{{dart("T20", 60)}, 40, false, true};
        const BotVisit check{{dart("S20", 20), dart("D10", 20, true)}, 40, true, false};
        const QStringList fresh3{"501 Double Out · First to 3", "501 Double Out · First to 3 · Leg 1", "501 Double Out",
                                 "Leg 1 · First to 3"};

        QTest::newRow("fresh game") << first3 << QList<int>{} << false << false << none << 0 << fresh3 << "" << "-"
                                    << "Leg 1" << QStringList{"Anna 501 a s L0 –/0/–", "Bernd 501 L0 –/0/–"};
        // 501 - 41 = 460. Finish help is on, but Bernd on 501 has no finish, so the lines stay
        // empty.
        QTest::newRow("after a visit") << first3 << QList<int>{41} << false << true << none << 0 << fresh3 << "" << "-"
                                       << "Leg 1" << QStringList{"Anna 460 s L0 41/3/41.0", "Bernd 501 a L0 –/0/–"};
        QTest::newRow("finish help") << r100 << QList<int>{} << false << true << none << 0
                                     << QStringList{"100 Double Out · First to 3", "100 Double Out · First to 3 · Leg 1",
                                                    "100 Double Out", "Leg 1 · First to 3"}
                                     << "Finish: T20  ·  D20" << "Finish: T20  ·  D20" << "Leg 1"
                                     << QStringList{"Anna 100 a s L0 –/0/–", "Bernd 100 L0 –/0/–"};
        // 40 with two darts is an average of 40 × 3 / 2 = 60.0. The result takes the place of the
        // finish help and of the leg on the info line.
        QTest::newRow("won game") << r40 << QList<int>{-40} << false << true << none << 0
                                  << QStringList{"40 Double Out · 1 Leg", "40 Double Out · 1 Leg · Leg 1", "40 Double Out",
                                                 "Leg 1 · 1 Leg"}
                                  << "Spiel beendet · Sieg für Anna" << "Sieg für Anna" << "Spiel beendet"
                                  << QStringList{"Anna 0 w L1 40/2/60.0", "Bernd 40 L0 –/0/–"};
        // Bernd's 100 from 101 would leave 1 and busts: the rest stays 101, the three darts count,
        // and the average is 0.0. The 100 itself appears nowhere.
        QTest::newRow("bust leaves the rest") << three << QList<int>{60, 100, 60} << false << false << none << 0
                                              << QStringList{"101 Double Out · 1 Leg", "101 Double Out · 1 Leg · Leg 1",
                                                             "101 Double Out", "Leg 1 · 1 Leg"}
                                              << "" << "-" << "Leg 1"
                                              << QStringList{"Anna 41 a s L0 60/3/60.0", "Bernd 101 L0 Bust/3/0.0",
                                                             "Carla 41 L0 60/3/60.0"};
        // Two of the three darts are shown: 501 - 60 - 20 = 421, with a dot for the one to come.
        // Last visit and average stay dashes because nothing is booked.
        QTest::newRow("bot reveal counts down") << first3 << QList<int>{60} << false << true << twoShown << 2 << fresh3
                                                << "Bernd:   T20   S20   ·" << "T20   S20   ·" << "Leg 1"
                                                << QStringList{"Anna 441 s L0 60/3/60.0", "Bernd 421 a L0 –/0/–"};
        // With the third dart the rest is 416 and the sum of 85 is added to the line, before the
        // visit is booked.
        QTest::newRow("whole reveal shows the sum") << first3 << QList<int>{60} << false << false << twoShown << 3 << fresh3
                                                    << "Bernd:   T20   S20   S5   = 85" << "T20   S20   S5   = 85"
                                                    << "Leg 1" << QStringList{"Anna 441 s L0 60/3/60.0", "Bernd 416 a L0 –/0/–"};
        // T20 on a rest of 40 busts with the first dart, so the shown rest goes back to 40 and not
        // to -20. The two darts not thrown stay dots.
        QTest::newRow("busting dart shows the rest before") << r40 << QList<int>{0} << false << false << bust << 1
                                                            << QStringList{"40 Double Out · 1 Leg", "40 Double Out · 1 Leg · Leg 1",
                                                                           "40 Double Out", "Leg 1 · 1 Leg"}
                                                            << "Bernd:   T20   ·   ·   → Bust" << "T20   ·   ·   → Bust"
                                                            << "Leg 1" << QStringList{"Anna 40 s L0 0/3/0.0", "Bernd 40 a L0 –/0/–"};
        // The rest already reads 0, but there is no won mark and no leg: both come only when the
        // visit is booked.
        QTest::newRow("checkout revealed") << r40 << QList<int>{0} << false << false << check << 2
                                           << QStringList{"40 Double Out · 1 Leg", "40 Double Out · 1 Leg · Leg 1",
                                                          "40 Double Out", "Leg 1 · 1 Leg"}
                                           << "Bernd:   S20   D10   ·   → Check!" << "S20   D10   ·   → Check!" << "Leg 1"
                                           << QStringList{"Anna 40 s L0 0/3/0.0", "Bernd 0 a L0 –/0/–"};
        // Finish help is switched on and 101 is low, yet a heat shows none. All toolbar titles are
        // the heat's own, so the out rule moves to the board's info line.
        QTest::newRow("heat: no finish help, its own titles")
            << three << QList<int>{} << true << true << none << 0
            << QStringList{"Wintercup · Kratzer · Runde 2 · Board 3", "Wintercup · Kratzer · Runde 2 · Board 3",
                           "Wintercup · Kratzer · Runde 2 · Board 3", "Kratzer · Runde 2"}
            << "" << "-" << "101 Double Out" << QStringList{"Anna 101 a s L0 –/0/–", "Bernd 101 L0 –/0/–", "Carla 101 L0 –/0/–"};
        // Anna 101 - 60 = 41, Bernd busts on 100, Carla 101 - 1 = 100, and Anna checks out 41 with
        // two darts: 101 points in five darts make 60.6. RESULT stands for the line that the test
        // computes.
        QTest::newRow("heat won: the result line")
            << three << QList<int>{60, 100, 1, -41} << true << false << none << 0
            << QStringList{"Wintercup · Kratzer · Runde 2 · Board 3", "Wintercup · Kratzer · Runde 2 · Board 3",
                           "Wintercup · Kratzer · Runde 2 · Board 3", "Kratzer · Runde 2"}
            << "RESULT" << "RESULT" << "101 Double Out"
            << QStringList{"Anna 0 w L1 41/5/60.6", "Bernd 101 L0 Bust/3/0.0", "Carla 100 L0 1/3/1.0"};
    }
    void projection() {
        QFETCH(Setup, setup);
        QFETCH(QList<int>, visits);
        QFETCH(bool, heat);
        QFETCH(bool, showCheckout);
        QFETCH(BotVisit, reveal);
        QFETCH(int, revealed);
        QFETCH(QStringList, titles);
        QFETCH(QString, suggestion);
        QFETCH(QString, footer);
        QFETCH(QString, info);
        QFETCH(QStringList, seats);
        LocalGame game = gameOf(setup);
        // Darts are passed for a checkout only; the other visits get none, and the expected seats
        // show them counted as three.
        for (int v : visits) game.add(v < 0 ? -v : v, v < 0 ? std::optional<int>(2) : std::nullopt);
        KratzerMode mode;
        mode.tournamentName = QStringLiteral("Wintercup");
        mode.heat.round = 2;
        mode.heat.board = 3;
        // The step only points at the visit, so `reveal` has to live as long as the projection is
        // used. No darts means no visit to show.
        const RevealStep step{reveal.darts.isEmpty() ? nullptr : &reveal, revealed};
        const LocalScorerProjection shown{game, heat ? &mode : nullptr, step, showCheckout};
        QCOMPARE((QStringList{shown.title(), shown.toolbarTitle(false), shown.toolbarTitle(true), shown.keyboardTitle()}),
                 titles);
        if (suggestion == QLatin1String("RESULT")) {
            // Taken from the same function the scorer uses, so this row checks where the line
            // appears; its wording is tested with the Kratzer heats.
            suggestion = kratzerResultLine(game.players, game.remaining(), *game.winner());
            footer = suggestion;
        }
        QCOMPARE(shown.suggestionLine(), suggestion);
        // "-" in the table stands for no footer at all, which is different from an empty one.
        QCOMPARE(shown.footer().value_or(QStringLiteral("-")), footer);
        QStringList lines;
        // Read through seat(), then compared below with the board and the panels, so the three
        // views cannot drift apart.
        for (int i = 0; i < game.seats(); ++i) lines << seatLine(shown.seat(i));
        QCOMPARE(lines, seats);
        // The panels and the board show the same seats and lines.
        const BoardState board = shown.board();
        QCOMPARE(board.title, titles[0]);
        QCOMPARE(board.info, std::optional<QString>(info));
        QCOMPARE(board.footer, shown.footer());
        const QVariantList panels = shown.panels();
        QCOMPARE(panels.size(), game.seats());
        for (int i = 0; i < game.seats(); ++i) {
            QCOMPARE(board.sides[i].score, QString::number(shown.seat(i).rest));
            QCOMPARE(panels[i].toMap().value("rest").toInt(), shown.seat(i).rest);
            // A heat reports 0 legs to win, since its single leg is not worth any pips.
            QCOMPARE(board.sides[i].legsToWin, std::optional<int>(heat ? 0 : setup.legs));
        }
    }

    // A typed digit changes the typed text alone: the panels, the board and
    // the shortcut bar are not rebuilt for it.
    void typingRebuildsOnlyTheInput() {
        auto s = scorer({});
        play(*s, {"S:60"});
        // The spies are set up after the first visit, so its signals are not counted.
        QSignalSpy changed(s.get(), &LocalScorerScreenState::changed);
        QSignalSpy input(s.get(), &LocalScorerScreenState::inputChanged);
        QSignalSpy shortcuts(s.get(), &LocalScorerScreenState::shortcutsChanged);
        const BoardState before = *ExternalDisplay::current();
        // Emptied on purpose: any board published while typing would become visible. The copy
        // taken before serves for the comparison at the end.
        ExternalDisplay::clear();
        play(*s, {"t:45", "B", "t:0"});
        QCOMPARE(s->input(), QStringLiteral("40"));
        // "4", "45", "4", "40": each of the four steps changes the text once.
        QCOMPARE(input.size(), 4);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(shortcuts.size(), 0);
        QVERIFY(!ExternalDisplay::current()); // nothing published for typing
        play(*s, {"E"});
        QCOMPARE(input.size(), 5); // the visit clears the input
        QVERIFY(changed.size() > 0);
        // The visit publishes a board again, and it differs from the earlier one because of the
        // new score.
        QVERIFY(ExternalDisplay::current());
        QVERIFY(*ExternalDisplay::current() != before);
    }

    void bodyLayouts_data() {
        QTest::addColumn<QSizeF>("body");
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("keyboardLayout");
        QTest::addColumn<bool>("darts");
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("margin");
        // Only two seats get the full keyboard arrangement; a third one leads to the variant with
        // panels.
        QTest::newRow("two seats at the keyboard") << QSizeF(1000, 600) << 2 << true << false << "keyboard" << false << 1 << 16.0;
        QTest::newRow("three seats at the keyboard") << QSizeF(1000, 600) << 3 << true << false << "keyboardPanels" << false << 1 << 16.0;
        // Dart input wins over the keyboard setting, even though the body is large enough for the
        // keyboard.
        QTest::newRow("dart input: touch") << QSizeF(1000, 600) << 2 << true << true << "touch" << false << 2 << 12.0;
        // With the keyboard asked for, a body 759 wide, or 419 high in the next row, still gets
        // the touch layout.
        QTest::newRow("too narrow for the keyboard") << QSizeF(759, 600) << 2 << true << false << "touch" << false << 2 << 12.0;
        QTest::newRow("too low for the keyboard") << QSizeF(1000, 419) << 2 << true << false << "touch" << false << 2 << 8.0;
        // In portrait the seats form a grid of two columns, and of three for seven seats; in
        // landscape three seats still fit in one row and four start a grid.
        QTest::newRow("portrait three: two columns") << QSizeF(600, 900) << 3 << false << false << "touch" << true << 2 << 10.0;
        QTest::newRow("portrait five: two columns") << QSizeF(600, 900) << 5 << false << false << "touch" << true << 2 << 10.0;
        QTest::newRow("portrait seven: three columns") << QSizeF(600, 900) << 7 << false << false << "touch" << true << 3 << 10.0;
        QTest::newRow("landscape three in a row") << QSizeF(1200, 700) << 3 << false << false << "touch" << false << 3 << 12.0;
        QTest::newRow("landscape four in a grid") << QSizeF(1200, 700) << 4 << false << false << "touch" << true << 2 << 12.0;
        QTest::newRow("landscape six: three columns") << QSizeF(1200, 700) << 6 << false << false << "touch" << true << 3 << 12.0;
        QTest::newRow("compact landscape") << QSizeF(900, 460) << 2 << false << false << "touch" << false << 2 << 8.0;
    }
    void bodyLayouts() {
        QFETCH(QSizeF, body);
        QFETCH(int, seats);
        QFETCH(bool, keyboardLayout);
        QFETCH(bool, darts);
        QFETCH(QString, arrangement);
        QFETCH(bool, grid);
        QFETCH(int, columns);
        QFETCH(qreal, margin);
        const ScorerBodyLayout l = scorerBodyLayout(body, seats, keyboardLayout, darts);
        QCOMPARE(l.arrangement, arrangement);
        // The keyboard rows end here: grid, columns and margin describe the touch layout, so their
        // values in those rows are not compared.
        if (arrangement != QLatin1String("touch")) return;
        QCOMPARE(l.grid, grid);
        QCOMPARE(l.columns, columns);
        QCOMPARE(l.margin, margin);
        // In landscape the gap follows the margin, 12 or 8 depending on the height; in portrait it
        // stays 8 while the margin is 10.
        QCOMPARE(l.gap, l.landscape ? margin : 8.0);
        // The pad sits beside the panels in landscape and below them in portrait, so only one of
        // its two sizes has a meaning in each case.
        if (l.landscape)
            QCOMPARE(l.padWidth, scorerPadWidth(body));
        else
            QCOMPARE(l.padHeight, portraitPadHeight(body));
    }

    void tinyPortraitBodyKeepsAPad() {
        const ScorerBodyLayout l = scorerBodyLayout(QSizeF(200, 220), 2, false, false);
        QVERIFY(!l.landscape);
        // Half of the 220 high body: on a very small body the pad still keeps a usable share of
        // the height.
        QCOMPARE(l.padHeight, 110.0);
    }

    void shortcutsFollowTheState() {
        auto s = scorer({});
        // Asks for the shortcuts anew on each call, so one lambda can compare the bar before and
        // after a visit. A switched-off entry stays in the list and is marked "(aus)".
        auto texts = [&s]() {
            QStringList out;
            for (const QVariant &v : s->shortcuts()) {
                const auto k = v.value<KbShortcut>();
                out << k.keyLabel + QLatin1Char(' ') + k.text + (k.enabled() ? QString() : QStringLiteral(" (aus)"));
            }
            return out;
        };
        // Before the first visit the swap is possible and there is nothing to undo; one visit
        // turns both around.
        QCOMPARE(texts(), (QStringList{"← Löschen", "F9 Rest", "F10 Finish 1. Dart", "F11 Finish 2. Dart", "F12 Finish 3. Dart",
                                       "F8 Spielerwechsel", "Entf Rückgängig (aus)"}));
        play(*s, {"S:60"});
        QVERIFY(texts().contains(QStringLiteral("F8 Spielerwechsel (aus)")));
        QVERIFY(texts().contains(QStringLiteral("Entf Rückgängig")));
        // A click on a shortcut runs the scorer's operation.
        s->tap(QStringLiteral("7"));
        // The first shortcut is the delete key, so running it removes the 7. That shows the entry
        // carries a working action and not just a label.
        s->shortcuts().first().value<KbShortcut>().run();
        QCOMPARE(s->input(), QString());
    }
};

// As in any source file that declares a Q_OBJECT class itself, the moc output has to be included
// after the class.
QTEST_MAIN(TestLocalScorer)
#include "tst_local_scorer.moc"
