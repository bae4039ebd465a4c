// The shoot-out screen through its state with a scripted interaction: typing
// and taking back visits, the keys, the outcome and its status line, the
// board for a second screen, sending the result and leaving.

#include "controls/haptics.h"
#include "screens/shootout_screen/shootout_screen_state.h"
#include "session/session.h"
#include "support/await.h"
#include "support/test_env.h"
#include "support/ui_script.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>

// The result's sends, answered by the test: at once, or once released.
class Sends : public QObject {
    Q_OBJECT
public:
    QList<QByteArray> bodies;
    std::optional<QString> answer;
    bool hold = false;
    void release() {
        hold = false;
        emit released();
    }
Q_SIGNALS:
    void released();
};

namespace {

ShootoutTask task(int players, int need, int attempt = 1) {
    ShootoutTask t;
    t.phaseId = 3;
    t.round = 2;
    t.attempt = attempt;
    t.need = need;
    const QStringList names{"Anna", "Bert", "Cem", "Dora"};
    for (int i = 0; i < players; ++i) t.players.append({10 + i, names[i]});
    return t;
}

QCoro::Task<std::optional<QString>> answerOf(std::shared_ptr<Sends> sends, QByteArray body) {
    sends->bodies.append(body);
    if (sends->hold) co_await qCoro(sends.get(), &Sends::released);
    co_return sends->answer;
}

} // namespace

class TestShootoutScreen : public QObject {
    Q_OBJECT

    TestEnv env;
    std::unique_ptr<Session> session;
    std::unique_ptr<UiScript> ui;
    std::shared_ptr<Sends> sends;

    std::unique_ptr<ShootoutScreenState> open(const ShootoutTask &t) {
        auto s = std::make_unique<ShootoutScreenState>();
        s->setSession(session.get());
        s->setInteraction(ui.get());
        s->setTask(QVariant::fromValue(t));
        s->setTournamentName(QStringLiteral("Winter-Cup"));
        const std::shared_ptr<Sends> shared = sends;
        s->setOnSend(QVariant::fromValue(ShootoutSend{[shared](OrderedJson body) { return answerOf(shared, body.toJson()); }}));
        s->start();
        return s;
    }
    static void type(ShootoutScreenState &s, const QString &keys) {
        for (QChar c : keys) {
            if (c == QLatin1Char('\n')) s.key(Qt::Key_Return, 0, QStringLiteral("\r"));
            else if (c == QLatin1Char('<')) s.key(Qt::Key_Backspace, 0, QStringLiteral("\b"));
            else s.key(Qt::Key_0 + c.digitValue(), 0, QString(c));
        }
    }

private slots:
    void init() {
        env.freshStore();
        session = std::make_unique<Session>();
        QCoro::waitFor(session->restore());
        ui = std::make_unique<UiScript>();
        sends = std::make_shared<Sends>();
    }
    void cleanup() {
        ui.reset();
        session.reset();
    }

    // The rows are kept: a typed digit changes the row of the player on turn
    // alone; a visit taken changes that row and the next player's.
    void typingChangesOnlyItsRows() {
        auto s = open(task(3, 1));
        QStringList told;
        connect(s->rowList(), &QAbstractItemModel::dataChanged, this, [&told](const QModelIndex &a, const QModelIndex &b) {
            told << QStringLiteral("%1-%2").arg(a.row()).arg(b.row());
        });
        QSignalSpy added(s->rowList(), &QAbstractItemModel::rowsInserted);
        type(*s, "6");
        QCOMPARE(told, QStringList{"0-0"});
        type(*s, "0\n");
        QCOMPARE(told, (QStringList{"0-0", "0-0", "0-1"}));
        QCOMPARE(s->rows()[1].toMap()["onTurn"].toBool(), true);
        QCOMPARE(added.count(), 0);
    }

    // Digits, Enter and Backspace as the keyboard types them.
    void typingVisits() {
        QList<Haptics::Kind> felt;
        Haptics::setSink([&felt](Haptics::Kind k) { felt.append(k); });
        const auto silent = qScopeGuard([] { Haptics::setSink({}); });
        auto s = open(task(2, 1));
        QCOMPARE(s->title(), QStringLiteral("9-Dart-Shootout · Winter-Cup"));
        QCOMPARE(s->status(), QStringLiteral("Anna wirft · Aufnahme 1 von 3"));
        type(*s, "1800");
        QCOMPARE(s->input(), QStringLiteral("180")); // a fourth digit changes nothing
        QCOMPARE(s->rows()[0].toMap()["cells"].toList()[0].toMap()["text"].toString(), QStringLiteral("180"));
        type(*s, "\n");
        QCOMPARE(s->game().visits()[0], QList<int>{180});
        QCOMPARE(felt, QList<Haptics::Kind>{Haptics::Kind::selectionClick});
        QCOMPARE(s->status(), QStringLiteral("Bert wirft · Aufnahme 1 von 3"));
        QVERIFY(s->rows()[1].toMap()["onTurn"].toBool());

        type(*s, "179\n");
        QCOMPARE(ui->toasts(), QStringList{"error 179 ist keine gültige Aufnahme"});
        QCOMPARE(s->input(), QStringLiteral("179"));
        QCOMPARE(felt.size(), 1); // a refused visit is not felt
        type(*s, "<");
        QCOMPARE(s->input(), QStringLiteral("17"));
        type(*s, "<<<");
        QCOMPARE(s->input(), QString());
        QCOMPARE(s->game().count(), 0); // the third Backspace took Anna's visit back
        QCOMPARE(s->status(), QStringLiteral("Anna wirft · Aufnahme 1 von 3"));

        type(*s, "\n"); // nothing typed: nothing happens
        QCOMPARE(s->game().count(), 0);
        s->submitScore(100); // a quick score
        QCOMPARE(s->game().visits()[0], QList<int>{100});
        QCOMPARE(felt.size(), 2);
    }

    // Ctrl+Z takes back the last visit and leaves the typed digits.
    void ctrlZKeepsTypedDigits() {
        auto s = open(task(2, 1));
        type(*s, "60\n45\n12");
        QVERIFY(s->key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")));
        QCOMPARE(s->game().count(), 1);
        QCOMPARE(s->input(), QStringLiteral("12"));
        QVERIFY(!s->key(Qt::Key_A, 0, QStringLiteral("a")));
    }

    // Level at the cut for one place: the tags, the status, the board, and the send offered all the same.
    void levelAtTheCut() {
        auto s = open(task(3, 1, 2));
        QCOMPARE(s->heading(), QStringLiteral("9-Dart-Shootout um den letzten Platz im K.-o. · Durchgang 2"));
        for (int v : {60, 60, 20, 60, 60, 20, 0, 0, 20}) s->submitScore(v);
        QVERIFY(s->done());
        QCOMPARE(s->resultHeading(), QStringLiteral("Gleichstand an der Grenze"));
        QCOMPARE(s->status(), QStringLiteral("Gleichstand: Anna, Bert werfen nochmal"));
        QCOMPARE(s->tagOf(10), std::optional<QString>("nochmal"));
        QCOMPARE(s->tagOf(12), std::optional<QString>("raus"));
        QCOMPARE(s->sendLabel(), QStringLiteral("Ergebnis senden"));
        const BoardState b = s->board();
        QCOMPARE(b.title, QStringLiteral("Winter-Cup"));
        QCOMPARE(b.info, std::optional<QString>("9-Dart-Shootout um den letzten Platz im K.-o. · Durchgang 2"));
        QCOMPARE(b.footer, std::optional<QString>("Gleichstand: Anna, Bert werfen nochmal"));
        QVERIFY(b.footerHighlight);
        QCOMPARE(b.sides.size(), 3);
        QCOMPARE(b.sides[0].score, QStringLiteral("120"));
        QCOMPARE(b.sides[0].caption, std::optional<QString>("nochmal"));
        QCOMPARE(b.sides[2].stats[2], (QPair<QString, QString>{"3. Aufnahme", "20"}));
        QVERIFY(!b.sides[0].won);
    }

    void statusWithAdvanceAndAgain() {
        auto s = open(task(4, 2));
        const BoardState before = s->board();
        QVERIFY(before.sides[0].active && !before.footer);
        QCOMPARE(before.sides[1].stats[0], (QPair<QString, QString>{"1. Aufnahme", "–"}));
        // Sums 120, 100, 100, 80: Anna through, Bert and Cem again, Dora out.
        for (int v : {40, 40, 40, 40, 40, 30, 30, 20, 40, 30, 30, 20}) s->submitScore(v);
        QCOMPARE(s->status(), QStringLiteral("Weiter: Anna · Gleichstand: Bert, Cem werfen nochmal"));
        QVERIFY(s->board().sides[0].won);

        auto all = open(task(2, 2));
        for (int v : {1, 2, 3, 4, 5, 6}) all->submitScore(v);
        QCOMPARE(all->resultHeading(), QStringLiteral("Shootout entschieden"));
        QCOMPARE(all->status(), QStringLiteral("Weiter: Bert, Anna"));
    }

    // Enter after the last visit sends; Enter again while sending does nothing;
    // a refusal offers "Erneut senden", and a taken result closes with true.
    void sendingTheResult() {
        auto s = open(task(2, 1));
        for (int v : {60, 45, 100, 26, 81}) s->submitScore(v);
        type(*s, "140\n");
        QVERIFY(s->done());
        sends->answer = QStringLiteral("Ergebnis unvollständig");
        type(*s, "\n");
        QTRY_VERIFY(!s->sending());
        QCOMPARE(sends->bodies, QList<QByteArray>{R"({"attempt":1,"scores":{"10":241,"11":211}})"});
        QCOMPARE(s->error(), QStringLiteral("Ergebnis unvollständig"));
        QCOMPARE(s->sendLabel(), QStringLiteral("Erneut senden"));

        sends->answer.reset();
        sends->hold = true;
        s->send();
        QVERIFY(s->sending());
        QVERIFY(s->error().isEmpty());
        QVERIFY(!s->canUndo());
        type(*s, "\n");
        QCOMPARE(sends->bodies.size(), 2);
        sends->release();
        QTRY_VERIFY(ui->log.contains(QStringLiteral("close true")));
    }

    // Correcting after a refused send: the last visit comes back and the error goes.
    void correctAfterRefusal() {
        auto s = open(task(2, 1));
        for (int v : {60, 45, 100, 26, 81, 140}) s->submitScore(v);
        sends->answer = QStringLiteral("Keine Verbindung");
        s->send();
        QTRY_COMPARE(s->error(), QStringLiteral("Keine Verbindung"));
        s->undo();
        QVERIFY(!s->done());
        QVERIFY(s->error().isEmpty());
        QCOMPARE(s->status(), QStringLiteral("Bert wirft · Aufnahme 3 von 3"));
    }

    // No visit: back leaves at once without a result. With visits it asks.
    // While the result is on its way the screen stays, so a refusal is seen.
    void leaving() {
        auto s = open(task(2, 1));
        s->requestLeave();
        QCOMPARE(ui->log, QStringList{"close"});

        ui->log.clear();
        s->submitScore(60);
        ui->answers = {false, true};
        s->requestLeave();
        QTRY_COMPARE(ui->log, QStringList{"dialog ConfirmDialog.qml: Shootout verlassen?"});
        QCOMPARE(ui->asked.last().properties["cancelText"].toString(), QStringLiteral("Weiter werfen"));
        QCOMPARE(ui->asked.last().properties["confirmText"].toString(), QStringLiteral("Verlassen"));
        s->requestLeave();
        QTRY_VERIFY(ui->log.contains(QStringLiteral("close false")));

        auto sending = open(task(2, 1));
        for (int v : {60, 45, 100, 26, 81, 140}) sending->submitScore(v);
        sends->hold = true;
        sends->answer = QStringLiteral("Turnier gesperrt");
        sending->send();
        const int logged = int(ui->log.size());
        sending->requestLeave();
        QCOMPARE(ui->log.size(), logged);
        sends->release();
        QTRY_COMPARE(sending->error(), QStringLiteral("Turnier gesperrt"));
    }
};

QTEST_MAIN(TestShootoutScreen)
#include "tst_shootout_screen.moc"
