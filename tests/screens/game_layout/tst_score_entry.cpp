// Entering a visit as every scorer does: the typed digits, what a key asks
// of an X01 scorer, the rest entry, the finish keys and the checkout question.

#include "support/await.h"
#include "support/test_env.h"
#include "support/ui_script.h"

#include "screens/game_layout/score_entry.h"
#include "session/session.h"

#include <QTest>
#include <memory>

// Checks the scorer's input rules by calling them directly: how tapped digits build a number, how
// a key id and the session's settings become a scorer key, and how rest and finish entries turn
// into points or a refusal text. Each data function feeds the test of the same name, and init()
// gives every row a session of its own. The checkout question runs as a task against a scripted
// answer. The declaration below lets ScorerKey be a column of the key table.
Q_DECLARE_METATYPE(ScorerKey)

namespace {

constexpr KeyId kQuickKey = 0x71; // "q", bound to 100 below

// The defaults let a row give just the members that matter for its kind: key(K::Score, {}, 100)
// leaves the digit empty and the action at rest.
ScorerKey key(ScorerKey::Kind kind, QString digit = {}, int score = 0, ScorerAction action = ScorerAction::rest) {
    ScorerKey k;
    k.kind = kind;
    k.digit = digit;
    k.score = score;
    k.action = action;
    return k;
}

} // namespace

class TestScoreEntry : public QObject {
    Q_OBJECT
    TestEnv env;
    // Declared after env, so it is destroyed before it.
    std::unique_ptr<Session> session;

private slots:
    // Qt Test calls this before each test function and again before each data row, so a setting
    // changed by one row is not carried on in the session object of the next. A check that fails
    // here keeps the row from running.
    void init() {
        env.freshStore();
        session = std::make_unique<Session>();
        QVERIFY(runTask(session->restore()));
        QVERIFY(runTask(session->setScoreKey(kQuickKey, 100)));
    }

    void typing_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::newRow("leading zeros go") << "005" << "5" << 5;
        QTest::newRow("zero stays alone") << "00" << "0" << 0;
        QTest::newRow("fourth digit ignored") << "1805" << "180" << 180;
        QTest::newRow("zero after a digit") << "10" << "10" << 10;
        // Characters that are no digits leave the entry as it was, so there is nothing for back()
        // to take either.
        QTest::newRow("no digits") << "a-" << "" << 0;
    }
    void typing() {
        QFETCH(QString, digits);
        QFETCH(QString, typed);
        QFETCH(int, number);
        TypedScore t;
        for (const QChar c : digits) t.tap(QString(c));
        QCOMPARE(t.text(), typed);
        QCOMPARE(t.number(), number);
        // back() both removes the last digit and tells whether there was one, so this check
        // changes the entry: "180" is "18" on the next line.
        QCOMPARE(t.back(), !typed.isEmpty());
        QCOMPARE(t.text(), typed.chopped(typed.isEmpty() ? 0 : 1));
        t.clear();
        QVERIFY(!t.back());
    }

    void keys_data() {
        using K = ScorerKey::Kind;
        QTest::addColumn<KeyId>("id");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("minusUndo");
        QTest::addColumn<bool>("typedEmpty");
        QTest::addColumn<ScorerKey>("expected");
        // The numpad digits have consecutive ids, counted from numpad0.
        const KeyId numpad7 = Keys::numpad0 + 7;
        QTest::newRow("digit row") << KeyId(0x37) << false << true << true << key(K::Digit, "7");
        QTest::newRow("numpad digit, held") << numpad7 << true << true << true << key(K::Digit, "7");
        QTest::newRow("enter held") << Keys::enter << true << true << true << key(K::Submit);
        QTest::newRow("numpad enter") << Keys::numpadEnter << false << true << true << key(K::Submit);
        QTest::newRow("backspace held") << Keys::backspace << true << true << false << key(K::Backspace);
        // Minus has four outcomes: with digits typed it deletes like backspace, also when held;
        // with none it asks for the undo; held with none it is Handled, so that one long press
        // does not ask again; with the setting off it is Ignored.
        QTest::newRow("minus with typed digits") << Keys::numpadSubtract << true << true << false << key(K::Backspace);
        QTest::newRow("minus with nothing typed") << Keys::numpadSubtract << false << true << true << key(K::AskUndo);
        QTest::newRow("minus held, nothing typed") << Keys::numpadSubtract << true << true << true << key(K::Handled);
        QTest::newRow("minus with minus-undo off") << Keys::numpadSubtract << false << false << true << key(K::Ignored);
        QTest::newRow("quick score") << kQuickKey << false << true << true << key(K::Score, {}, 100);
        // Quick scores and actions count on the first press alone, unlike digits, enter and
        // backspace, which also work when held.
        QTest::newRow("quick score held") << kQuickKey << true << true << true << key(K::Ignored);
        QTest::newRow("rest action") << Keys::f9 << false << true << false << key(K::Action, {}, 0, ScorerAction::rest);
        QTest::newRow("finish action held") << Keys::f10 << true << true << true << key(K::Ignored);
        QTest::newRow("undo action") << Keys::del << false << true << true << key(K::Action, {}, 0, ScorerAction::undo);
        QTest::newRow("unbound") << KeyId(0x78) << false << true << true << key(K::Ignored);
    }
    void keys() {
        QFETCH(KeyId, id);
        QFETCH(bool, repeat);
        QFETCH(bool, minusUndo);
        QFETCH(bool, typedEmpty);
        QFETCH(ScorerKey, expected);
        QVERIFY(runTask(session->setMinusUndo(minusUndo)));
        const ScorerKey got = readScorerKey(id, repeat, session.get(), typedEmpty);
        // The kinds are compared first because QCOMPARE prints both numbers, while the check of
        // the whole key just says that it failed.
        QCOMPARE(int(got.kind), int(expected.kind));
        QVERIFY(got == expected);
    }

    void restAndFinish_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rest");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("points");
        // In the rows with a refusal the points of -1 are a filler that is not compared.
        QTest::newRow("nothing typed") << "" << 301 << QStringLiteral("Erst den Rest eintippen, dann „Rest“") + keyHint(Keys::f9) << -1;
        QTest::newRow("above the rest") << "302" << 301 << "Rest ist größer als der aktuelle Stand" << -1;
        QTest::newRow("the whole rest left") << "301" << 301 << "" << 0;
        // The typed number is what is left, not what was thrown: 301 - 241 = 60 points.
        QTest::newRow("a visit of 60") << "241" << 301 << "" << 60;
    }
    void restAndFinish() {
        QFETCH(QString, typed);
        QFETCH(int, rest);
        QFETCH(QString, refusal);
        QFETCH(int, points);
        TypedScore t;
        for (const QChar c : typed) t.tap(QString(c));
        // The result holds either points or a refusal. std::get throws on the one not held, so an
        // unexpected refusal cannot pass as points.
        const auto got = restEntry(t, rest, session.get());
        if (refusal.isEmpty())
            QCOMPARE(std::get<int>(got), points);
        else
            QCOMPARE(std::get<QString>(got), refusal);
    }

    void finishKeys() {
        // The second argument is the fewest darts the finish needs, none if it cannot be done; the
        // third is the dart it was done with. So 60 with a minimum of 2 is refused at dart 1 and
        // scores at dart 2.
        QCOMPARE(std::get<QString>(finishEntry(169, std::nullopt, 3)), QStringLiteral("169 ist nicht checkbar"));
        QCOMPARE(std::get<QString>(finishEntry(60, 2, 1)), QStringLiteral("60 braucht mindestens 2 Darts"));
        QCOMPARE(std::get<int>(finishEntry(60, 2, 2)), 60);
        QCOMPARE(finishTitle(2), QStringLiteral("Finish mit dem 2. Dart"));
        QCOMPARE(finishQuestion(60), QStringLiteral("60 checken?"));
    }

    // The darts chosen, within the minimum and 3; anything else is no answer.
    void checkoutQuestion_data() {
        // In the column "darts", -1 stands for no answer.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("darts");
        QTest::newRow("two") << QVariant(2) << 2;
        QTest::newRow("below the minimum") << QVariant(1) << -1;
        QTest::newRow("four") << QVariant(4) << -1;
        QTest::newRow("dismissed") << QVariant() << -1;
        QTest::newRow("no number") << QVariant(QStringLiteral("zwei")) << -1;
    }
    void checkoutQuestion() {
        QFETCH(QVariant, answer);
        QFETCH(int, darts);
        UiScript ui;
        ui.answers = {answer};
        const auto got = runTask(askCheckoutDarts(ui.opener(), 2, QStringLiteral("Gecheckt! Mit wie vielen Darts?")));
        // The outer optional says that the task finished, the inner one whether it gave a number
        // of darts; value_or(-1) below unpacks the inner one.
        QVERIFY(got);
        QCOMPARE(got->value_or(-1), darts);
        QCOMPARE(ui.log, QStringList({"dialog CheckoutDartsDialog.qml: Gecheckt! Mit wie vielen Darts?"}));
        // The minimum has to reach the dialog too, not just the check of its answer.
        QCOMPARE(ui.asked.first().properties.value("minimum"), QVariant(2));
    }
};

QTEST_MAIN(TestScoreEntry)
#include "tst_score_entry.moc"
