// A whole game scored through the controls alone: a small demo page
// (ControlsDemo.qml beside this file) wires the keyboard scorer, the pads,
// the score panels, the game layout, the numeric pad and the bot widgets to a
// LocalGame, the way a scorer screen does. The tests only press keys and tap
// or hold the controls, and read the game and the screen.

#include "support/view_harness.h"

#include "controls/kb_side.h"
#include "controls/keyboard_scorer.h"
#include "controls/num_pad_item.h"
#include "controls/throw_entry.h"
#include "rules/local_game.h"
#include "screens/bot_widgets/bot_widgets.h"
#include "session/session.h"
#include "ui/toast_host.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <qcoro/qcorotask.h>

// What a scorer screen does with the controls' signals, kept small: typing,
// submitting, the rest entry, finishing with a number of darts, undo and the
// starter swap, for two seats; and a one-rest checkout training.
class DemoScorer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString mode MEMBER m_mode NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString boardTitle READ boardTitle NOTIFY changed)
    Q_PROPERTY(QString botLevel MEMBER m_botLevel NOTIFY changed)
    Q_PROPERTY(QString input MEMBER m_input NOTIFY changed)
    Q_PROPERTY(QString message MEMBER m_message NOTIFY changed)
    Q_PROPERTY(int legsToWin READ legsToWin NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(QString thrower READ thrower NOTIFY changed)
    Q_PROPERTY(QString suggestion READ suggestion NOTIFY changed)
    Q_PROPERTY(QList<KbSide> sides READ sides NOTIFY changed)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY changed)
    Q_PROPERTY(QVariantList panels READ panels NOTIFY changed)
    Q_PROPERTY(QList<int> quickScores READ quickScores NOTIFY changed)
    Q_PROPERTY(QVariant minDarts READ minDarts NOTIFY changed)
    Q_PROPERTY(int rest READ rest NOTIFY changed)
    Q_PROPERTY(QString resetKey READ resetKey NOTIFY changed)
    Q_PROPERTY(int trainingRest MEMBER m_trainingRest NOTIFY changed)
    Q_PROPERTY(QString trainingLine READ trainingLine NOTIFY changed)
    Q_PROPERTY(QVariant trainingMinDarts READ trainingMinDarts NOTIFY changed)
    Q_PROPERTY(QVariantList trainingShortcuts READ trainingShortcuts NOTIFY changed)
public:
    DemoScorer(Session *session, QString mode, int legsToWin)
        : game(true, legsToWin, {QStringLiteral("Anna"), QStringLiteral("Ben")}, 501), m_session(session),
          m_mode(std::move(mode)) {
        game.recompute();
        connect(session, &Session::changed, this, &DemoScorer::changed);
    }

    LocalGame game;
    int trainingDarts = 0; // darts of the checkout that ended the training

    QString title() const { return game.modeLabel(); }
    QString boardTitle() const {
        return QStringLiteral("Leg %1 · First to %2").arg(game.legNo()).arg(game.legsToWin);
    }
    int legsToWin() const { return game.legsToWin; }
    bool locked() const { return game.winner().has_value(); }
    QString thrower() const { return locked() ? QString() : game.players[game.turn()]; }
    int rest() const { return game.remaining()[game.turn()]; }
    QString resetKey() const { return QStringLiteral("%1-%2").arg(game.turn()).arg(game.visits.size()); }
    QList<int> quickScores() const { return m_session->quickScores(); }
    QVariant minDarts() const {
        if (locked()) return {};
        const auto min = game.minCheckout(rest());
        return min ? QVariant(*min) : QVariant();
    }
    QString suggestion() const {
        if (const auto w = game.winner()) return QStringLiteral("Spiel beendet · Sieg für ") + game.players[*w];
        const QStringList *path = game.suggestion();
        return path ? QStringLiteral("Finish: ") + path->join(QStringLiteral("  ·  ")) : QString();
    }

    QList<ScoredVisit> scored(const QList<LocalVisit> &visits) const {
        QList<ScoredVisit> out;
        for (const LocalVisit &v : visits) out.append({v.bust, v.checkout, v.darts, v.score});
        return out;
    }
    QList<LocalVisit> gameVisits(int seat) const {
        QList<LocalVisit> out;
        for (const LocalVisit &v : game.visits)
            if (v.seat == seat) out.append(v);
        return out;
    }
    QString average(int seat) const {
        const PlayerStat &s = game.stats()[seat];
        return s.darts == 0 ? QStringLiteral("–") : QString::number(double(s.points) / s.darts * 3, 'f', 1);
    }
    bool startsLeg(int seat) const {
        return !locked() && seat == (game.starterOffset + game.legNo() - 1) % game.seats();
    }
    RestMark mark(int seat) const { return locked() ? RestMark::None : restMark(game.remaining()[seat], true); }

    QList<KbSide> sides() const {
        QList<KbSide> out;
        for (int seat = 0; seat < 2; ++seat) {
            KbSide side;
            side.mark = mark(seat);
            side.names = {game.players[seat]};
            side.restText = QString::number(game.remaining()[seat]);
            side.active = !locked() && game.turn() == seat;
            side.won = game.winner() == seat;
            side.legs = game.legsWon()[seat];
            side.startsLeg = startsLeg(seat);
            side.history = ThrowEntry::fromVisits(501, scored(game.legVisits(seat)));
            side.stats = kbStats(average(seat), scored(gameVisits(seat)), scored(game.legVisits(seat)));
            out.append(side);
        }
        return out;
    }

    QVariantList panels() const {
        QVariantList out;
        for (int seat = 0; seat < 2; ++seat) {
            const QList<LocalVisit> leg = game.legVisits(seat);
            int darts = 0;
            for (const LocalVisit &v : leg) darts += v.darts;
            out.append(QVariantMap{
                {QStringLiteral("mark"), restMarkName(mark(seat))},
                {QStringLiteral("names"), QStringList{game.players[seat]}},
                {QStringLiteral("active"), !locked() && game.turn() == seat},
                {QStringLiteral("winner"), game.winner() == seat},
                {QStringLiteral("legs"), game.legsWon()[seat]},
                {QStringLiteral("rest"), game.remaining()[seat]},
                {QStringLiteral("entries"), QVariant::fromValue(ThrowEntry::fromVisits(501, scored(leg)))},
                {QStringLiteral("last"), leg.isEmpty() ? QStringLiteral("–")
                                         : leg.last().bust ? QStringLiteral("Bust")
                                                           : QString::number(leg.last().score)},
                {QStringLiteral("darts"), darts},
                {QStringLiteral("average"), average(seat)},
                {QStringLiteral("startsLeg"), startsLeg(seat)},
            });
        }
        return out;
    }

    QVariantList shortcuts() {
        ScorerCallbacks c;
        if (!locked()) {
            c.onDelete = [this] { backspace(); };
            c.onRest = [this] { submitRest(); };
            c.onFinish = [this](int n) { finishWith(n); };
            c.onExtra = [this](int score) { submit(score); };
        }
        if (game.canSwapStarter()) c.onSwap = [this] { swapStarter(); };
        if (!game.visits.isEmpty()) c.onUndo = [this] { undo(); };
        QVariantList out;
        for (const KbShortcut &s : scorerShortcuts(m_session->actionKeys(), c, m_session->scoreKeys()))
            out.append(QVariant::fromValue(s));
        return out;
    }

    Q_INVOKABLE void tap(const QString &digit) {
        if (m_input.size() >= 3) return;
        m_input += digit;
        while (m_input.size() > 1 && m_input.startsWith(QLatin1Char('0'))) m_input.remove(0, 1);
        emit changed();
    }
    Q_INVOKABLE void backspace() {
        m_input.chop(1);
        emit changed();
    }
    Q_INVOKABLE void submit(const QVariant &score) {
        if (locked()) return;
        submitVisit(score.isValid() && !score.isNull() ? score.toInt() : m_input.toInt(), 0);
    }
    // darts 0: the minimum of a checkout, 3 otherwise.
    Q_INVOKABLE void submitVisit(int score, int darts) {
        if (locked()) return;
        if (const auto error = game.check(score)) return refuse(*error);
        game.add(score, darts > 0 ? std::optional<int>(darts) : std::nullopt);
        m_input.clear();
        emit changed();
    }
    Q_INVOKABLE void finishWith(int n) {
        if (locked()) return;
        const int r = rest();
        const auto min = game.minCheckout(r);
        if (!min) return refuse(QStringLiteral("%1 ist nicht checkbar").arg(r));
        if (n < *min) return refuse(QStringLiteral("%1 braucht mindestens %2 Darts").arg(r).arg(*min));
        submitVisit(r, n);
    }
    Q_INVOKABLE void submitRest() {
        if (locked() || m_input.isEmpty()) return refuse(QStringLiteral("Erst den Rest eintippen"));
        const auto points = game.scoreFromRest(m_input.toInt());
        if (!points) return refuse(QStringLiteral("Rest ist größer als der aktuelle Stand"));
        submitVisit(*points, 0);
    }
    Q_INVOKABLE void undo() {
        game.undo();
        m_input.clear();
        emit changed();
    }
    Q_INVOKABLE void swapStarter() {
        if (!game.canSwapStarter()) return refuse(QStringLiteral("Spielerwechsel nur vor dem ersten Wurf"));
        game.swapStarter();
        emit changed();
    }
    Q_INVOKABLE void editVisit(int side, int index) {
        editRequests.append({side, index});
    }
    QList<QPair<int, int>> editRequests;

    // The keys of a scorer: digits type, Enter submits, Backspace deletes,
    // one-key scores submit, and the bound actions run. Held keys repeat digits only.
    Q_INVOKABLE bool onKey(double id, bool repeat) {
        const KeyId key = KeyId(id);
        const bool training = m_mode == QLatin1String("training");
        if (const auto digit = digitKeys().value(key); !digit.isEmpty()) {
            tap(digit);
            return true;
        }
        if (key == Keys::enter || key == Keys::numpadEnter) {
            training ? submitTraining() : submit({});
            return true;
        }
        if (key == Keys::backspace) {
            backspace();
            return true;
        }
        if (repeat) return false;
        if (const auto score = m_session->scoreFor(key)) {
            training ? enterTraining(*score) : submit(*score);
            return true;
        }
        const auto action = m_session->actionFor(key);
        if (!action) return false;
        switch (*action) {
        case ScorerAction::rest: training ? restTraining() : submitRest(); break;
        case ScorerAction::finish1: training ? checkoutTraining(1) : finishWith(1); break;
        case ScorerAction::finish2: training ? checkoutTraining(2) : finishWith(2); break;
        case ScorerAction::finish3: training ? checkoutTraining(3) : finishWith(3); break;
        case ScorerAction::swap: swapStarter(); break;
        case ScorerAction::undo: undo(); break;
        }
        return true;
    }

    // The training: check out 121 from wherever the visits leave it.
    QString trainingLine() const {
        return m_trainingRest == 0 ? QStringLiteral("Gecheckt mit %1 Darts").arg(trainingDarts) : QString();
    }
    QVariant trainingMinDarts() const {
        const auto min = minCheckoutDarts(m_trainingRest, true);
        return min ? QVariant(*min) : QVariant();
    }
    QVariantList trainingShortcuts() {
        ScorerCallbacks c;
        c.onDelete = [this] { backspace(); };
        c.onRest = [this] { restTraining(); };
        c.onFinish = [this](int n) { checkoutTraining(n); };
        c.onExtra = [this](int score) { enterTraining(score); };
        QVariantList out;
        for (const KbShortcut &s : scorerShortcuts(m_session->actionKeys(), c, m_session->scoreKeys(), false))
            out.append(QVariant::fromValue(s));
        return out;
    }
    Q_INVOKABLE void submitTraining() { enterTraining(m_input.toInt()); }
    void enterTraining(int score) {
        if (m_trainingRest == 0) return;
        if (!isPossibleScore(score)) return refuse(impossibleScoreText(score));
        const int left = m_trainingRest - score;
        if (left == 0) {
            if (const auto min = minCheckoutDarts(m_trainingRest, true)) trainingDarts = *min;
        }
        if (left >= 0 && left != 1 && (left != 0 || trainingDarts > 0)) m_trainingRest = left;
        m_input.clear();
        emit changed();
    }
    // The checkout callback the pad's long press and the finish keys run.
    Q_INVOKABLE void checkoutTraining(int n) {
        if (const std::optional<QString> refusal = checkoutRefusal(m_trainingRest, n)) return refuse(*refusal);
        trainingDarts = n;
        m_trainingRest = 0;
        m_input.clear();
        emit changed();
    }
    Q_INVOKABLE void restTraining() {
        if (m_input.isEmpty()) return refuse(QStringLiteral("Erst den Rest eintippen"));
        const int typed = m_input.toInt();
        if (typed > m_trainingRest) return refuse(QStringLiteral("Rest %1 ist größer als %2").arg(typed).arg(m_trainingRest));
        enterTraining(m_trainingRest - typed);
    }

    Q_INVOKABLE void addBot() { pick(); }
    Q_INVOKABLE void removeBot() {
        m_botLevel.clear();
        emit changed();
    }

Q_SIGNALS:
    void changed();

private:
    void refuse(const QString &text) {
        m_message = text;
        emit changed();
    }
    QCoro::Task<> pick() {
        const QPointer<DemoScorer> self(this);
        const std::optional<BotLevel> level = co_await pickBotLevel(dialogOpener(this));
        if (!self || !level) co_return;
        m_botLevel = level->levelId;
        emit changed();
    }

    QPointer<Session> m_session;
    QString m_mode;
    QString m_botLevel;
    QString m_input;
    QString m_message;
    int m_trainingRest = 121;
};

namespace {

QByteArray demoPage() {
    QFile file(QStringLiteral(QUILLON_SOURCE_DIR "/tests/controls/ControlsDemo.qml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestControlsDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewHarness> m_h;
    std::unique_ptr<DemoScorer> m_demo;

    ViewHarness &h() { return *m_h; }
    LocalGame &game() { return m_demo->game; }

    bool open(const QString &mode, int legsToWin, QSize size = QSize(1280, 720)) {
        m_h = std::make_unique<ViewHarness>(size);
        m_demo = std::make_unique<DemoScorer>(m_h->session(), mode, legsToWin);
        return m_h->showQml(demoPage(), {{QStringLiteral("demo"), QVariant::fromValue<QObject *>(m_demo.get())}});
    }

    void type(const QString &digits) {
        for (const QChar c : digits) h().key(KeyId(c.unicode()));
    }
    // A visit typed on the keyboard and entered.
    void typed(int score) {
        type(QString::number(score));
        h().key(Keys::enter);
    }
    // A click wherever the item is, dimmed or not.
    void click(const QString &name) {
        QQuickItem *item = h().find(name);
        QVERIFY2(item, qPrintable(name));
        QTest::mouseClick(h().view(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void taps(const QStringList &names) {
        for (const QString &n : names) QVERIFY2(h().tap(n), qPrintable(n));
    }
    // A long press: the key is held until its long press has fired, then let go.
    bool hold(const QString &name) {
        QQuickItem *item = h().waitFor(name);
        if (!item) return false;
        QObject *area = nullptr;
        for (QQuickItem *child : item->childItems())
            if (QByteArray(child->metaObject()->className()).startsWith("QQuickMouseArea")) area = child;
        if (!area) return false;
        QSignalSpy held(area, SIGNAL(pressAndHold(QQuickMouseEvent *)));
        (void)h().grab(); // a frame: positioners have placed the keys
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(h().view(), Qt::LeftButton, Qt::NoModifier, at);
        const bool ok = held.wait(3000) || !held.isEmpty();
        QTest::mouseRelease(h().view(), Qt::LeftButton, Qt::NoModifier, at);
        return ok;
    }
    QList<int> rests() const { return m_demo->game.remaining(); }
    QList<int> legs() const { return m_demo->game.legsWon(); }

private slots:
    void initTestCase() {
        // The long press fires after 40 ms here, so that holding a key takes no real wait.
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(40);
        QVERIFY(!demoPage().isEmpty());
    }
    void init() { ToastHost::instance()->hide(); }
    void cleanup() {
        if (m_h) VERIFY_NO_QML_WARNINGS(h());
        m_h.reset(); // the page goes before the object it reads
        m_demo.reset();
    }

    // Two legs won by Anna and one by Ben, on the keyboard: typed totals,
    // a one-key score, the rest key, the finish keys and a click on a shortcut.
    void keyboardGame() {
        QVERIFY(open(QStringLiteral("keyboard"), 2));
        QCoro::waitFor(h().session()->setScoreKey(KeyId('w'), 140));
        QCOMPARE(h().text(QStringLiteral("kb-input-caption")), QStringLiteral("Anna wirft"));
        QCOMPARE(h().text(QStringLiteral("kbHistory-empty")), QStringLiteral("Noch keine Aufnahme in diesem Leg"));

        // Leg 1: Anna 180, 180, 141 (checked with three darts); Ben 60, 60.
        QQuickItem *number = h().find(QStringLiteral("kb-input-number"));
        QCOMPARE(number->property("text").toString(), QStringLiteral("Punkte tippen")); // the hint, thin
        QCOMPARE(number->property("font").value<QFont>().weight(), 400);
        type(QStringLiteral("1"));
        QCOMPARE(number->property("font").value<QFont>().weight(), 800);
        type(QStringLiteral("800")); // a fourth digit is ignored
        QCOMPARE(h().text(QStringLiteral("kb-input-number")), QStringLiteral("180"));
        h().key(Keys::enter);
        typed(60);
        typed(180);
        typed(60);
        QCOMPARE(h().text(QStringLiteral("suggestion-text")), QStringLiteral("Finish: T20  ·  T19  ·  D12"));
        QCOMPARE(h().text(QStringLiteral("kb-score-0-1")), QStringLiteral("180"));
        QCOMPARE(h().text(QStringLiteral("kb-darts-1")), QStringLiteral("6"));
        typed(141);
        QCOMPARE(legs(), (QList<int>{1, 0}));
        QCOMPARE(rests(), (QList<int>{501, 501}));
        QCOMPARE(h().text(QStringLiteral("kbBoard-legs-left")), QStringLiteral("1"));
        QCOMPARE(h().text(QStringLiteral("kbBoard-title")), QStringLiteral("Leg 2 · First to 2"));

        // Leg 2, Ben starts: 100, 140 (one-key score W), 140 (its shortcut clicked), then 60 left typed as
        // his rest; Anna 26, 45, 60, 85. Ben finishes 60 with the second dart (F11).
        typed(100);
        typed(26);
        h().key(KeyId('w'));
        typed(45);
        QVERIFY(h().tap(QStringLiteral("kb-shortcut-140")));
        typed(60);
        QCOMPARE(rests(), (QList<int>{370, 121}));
        type(QStringLiteral("60"));
        h().key(Keys::f9); // rest: 121 − 60 scored
        QCOMPARE(rests(), (QList<int>{370, 60}));
        typed(85);
        h().key(Keys::f10); // finish with one dart: 60 needs two
        QCOMPARE(m_demo->property("message").toString(), QStringLiteral("60 braucht mindestens 2 Darts"));
        h().key(Keys::f11);
        QCOMPARE(legs(), (QList<int>{1, 1}));
        QCOMPARE(game().visits.last().darts, 2);

        // Leg 3, Anna starts: 180, 180, 141 against two misses; the game is won.
        typed(180);
        h().key(Keys::enter); // nothing typed: a visit of 0
        typed(180);
        typed(0);
        QCOMPARE(h().text(QStringLiteral("kbSide-0-rest-text")), QStringLiteral("141"));
        typed(141);
        QCOMPARE(game().winner(), std::optional<int>(0));
        QCOMPARE(legs(), (QList<int>{2, 1}));
        QCOMPARE(h().text(QStringLiteral("kbBoard-legs-left")), QStringLiteral("2"));
        QCOMPARE(h().text(QStringLiteral("kbBoard-legs-right")), QStringLiteral("1"));
        QCOMPARE(h().text(QStringLiteral("suggestion-text")), QStringLiteral("Spiel beendet · Sieg für Anna"));
        // Locked: no thrower, and typing no longer enters anything.
        QCOMPARE(h().text(QStringLiteral("kb-input-caption")), QStringLiteral("Eingabe"));
        const qsizetype visits = game().visits.size();
        typed(60);
        QCOMPARE(game().visits.size(), visits);
        QCOMPARE(h().find(QStringLiteral("kb-shortcut-Rest"))->opacity(), 0.45);
    }

    // A visit in the table asks for its correction; the swap and undo keys reach the game.
    void keyboardEditsAndUndo() {
        QVERIFY(open(QStringLiteral("keyboard"), 1));
        h().key(Keys::f8); // the swap before the first visit
        QCOMPARE(game().turn(), 1);
        typed(60);
        typed(100);
        h().key(Keys::f8);
        QCOMPARE(m_demo->property("message").toString(), QStringLiteral("Spielerwechsel nur vor dem ersten Wurf"));
        QVERIFY(h().tap(QStringLiteral("kb-throw-1-0")));
        QCOMPARE(m_demo->editRequests, (QList<QPair<int, int>>{{1, 0}}));
        h().key(Keys::del);
        QCOMPARE(game().visits.size(), 1);
        QCOMPARE(rests(), (QList<int>{501, 441}));
    }

    // One leg on the touch pad: quick keys, typed digits with OK and a long press that checks out.
    void scorerPadLeg() {
        QVERIFY(open(QStringLiteral("total"), 1));
        taps({"quick-180", "quick-60", "quick-180", "pad-4", "pad-5", "pad-ok"});
        QCOMPARE(rests(), (QList<int>{141, 396}));
        QCOMPARE(h().text(QStringLiteral("pad-display-text")), QStringLiteral("0"));
        QVERIFY(!h().find(QStringLiteral("demo-panel-0"))->property("winner").toBool());
        // 141 needs three darts: holding "1" or "2" does nothing, holding "3" checks out.
        const qsizetype before = game().visits.size();
        QVERIFY(hold(QStringLiteral("pad-2")));
        QCOMPARE(game().visits.size(), before);
        QCOMPARE(m_demo->property("input").toString(), QString()); // a long press types nothing
        QVERIFY(hold(QStringLiteral("pad-3")));
        QVERIFY(game().winner().has_value());
        QCOMPARE(game().visits.last().darts, 3);
        QCOMPARE(rests(), (QList<int>{0, 396}));
        QCOMPARE(legs(), (QList<int>{1, 0}));
        QVERIFY(h().find(QStringLiteral("demo-panel-0"))->property("winner").toBool());
        // The finished game disables the pad.
        QVERIFY(h().find(QStringLiteral("scorerPad"))->property("disabled").toBool());
        click(QStringLiteral("quick-60"));
        QCOMPARE(game().visits.size(), before + 1);
    }

    // The rest key and the history's edit tiles on the touch layout.
    void scorerPadRestAndEdit() {
        QVERIFY(open(QStringLiteral("total"), 1));
        taps({"pad-4", "pad-0", "pad-1", "pad-rest"}); // 501 − 401 scored
        QCOMPARE(rests(), (QList<int>{401, 501}));
        QVERIFY(h().tap(QStringLiteral("throw-edit-0")));
        QCOMPARE(m_demo->editRequests, (QList<QPair<int, int>>{{0, 0}}));
    }

    // One leg dart by dart: the pad submits after the third dart and checks out by itself.
    void dartPadLeg() {
        QVERIFY(open(QStringLiteral("darts"), 1));
        taps({"mult-3", "seg-20", "mult-3", "seg-20", "mult-3", "seg-20"});
        QCOMPARE(rests(), (QList<int>{321, 501}));
        taps({"seg-20", "seg-20"});
        QCOMPARE(h().text(QStringLiteral("pad-sum")), QStringLiteral("40"));
        taps({"pad-ok"}); // two darts entered by hand
        QCOMPARE(rests(), (QList<int>{321, 461}));
        taps({"mult-3", "seg-20", "mult-3", "seg-20", "mult-3", "seg-20"});
        taps({"seg-0", "pad-ok"});
        QCOMPARE(rests(), (QList<int>{141, 461}));
        // T20, T19, D12: checked out with the third dart.
        taps({"mult-3", "seg-20", "mult-3", "seg-19"});
        QCOMPARE(h().text(QStringLiteral("dart-slot-1-label")), QStringLiteral("T19"));
        taps({"mult-2", "seg-12"});
        QCOMPARE(game().winner(), std::optional<int>(0));
        QCOMPARE(game().visits.last().darts, 3);
        QVERIFY(game().visits.last().checkout);
        QCOMPARE(legs(), (QList<int>{1, 0}));
        QCOMPARE(h().text(QStringLiteral("dart-slot-0-label")), QStringLiteral("–")); // the pad cleared itself
    }

    // A bust ends the visit at once, as a visit of 0.
    void dartPadBust() {
        QVERIFY(open(QStringLiteral("darts"), 1));
        game().visits = {{0, 1, 180, 3, false, false}, {1, 1, 0, 3, false, false},
                         {0, 1, 180, 3, false, false}, {1, 1, 0, 3, false, false}};
        game().recompute();
        emit m_demo->changed();
        taps({"mult-3", "seg-20", "mult-3", "seg-20", "seg-20"}); // 140 on 141 leaves 1
        QCOMPARE(game().visits.size(), 5);
        QCOMPARE(game().visits.last().score, 0);
        QCOMPARE(rests(), (QList<int>{141, 501}));
        QCOMPARE(game().turn(), 1);
    }

    // The training page: the keyboard area while the session wants the keyboard, the
    // numeric pad otherwise, with the same score view moved across; the long press
    // runs the test's own checkout callback.
    void trainingCheckout() {
        QVERIFY(open(QStringLiteral("training"), 1));
        QQuickItem *score = h().waitFor(QStringLiteral("demo-trainingScore"));
        QVERIFY(score);
        QVERIFY(h().waitFor(QStringLiteral("kbInputArea")));
        QCOMPARE(h().text(QStringLiteral("kb-input-caption")), QStringLiteral("Aufnahme"));
        QQuickItem *swap = h().find(QStringLiteral("kb-shortcut-Spielerwechsel"));
        QVERIFY(!swap || !swap->isVisible()); // the training has no swap
        type(QStringLiteral("60"));
        h().key(Keys::enter);
        QCOMPARE(m_demo->property("trainingRest").toInt(), 61);
        h().key(Keys::f10);
        QCOMPARE(m_demo->property("message").toString(), QStringLiteral("61 geht nicht mit 1 Dart"));

        QCoro::waitFor(h().session()->setShowPad(true));
        QVERIFY(h().waitFor(QStringLiteral("numPad")));
        QCOMPARE(h().waitFor(QStringLiteral("demo-trainingScore")), score); // moved, not rebuilt
        QVERIFY(!h().find(QStringLiteral("numpad-back"))->property("active").toBool());
        // Holding "1" is no checkout with 61 left: it types the digit when let go.
        QVERIFY(hold(QStringLiteral("numpad-1")));
        QCOMPARE(m_demo->property("trainingRest").toInt(), 61);
        QCOMPARE(m_demo->property("input").toString(), QStringLiteral("1"));
        taps({"numpad-back"});
        QVERIFY(hold(QStringLiteral("numpad-2")));
        QCOMPARE(m_demo->property("trainingRest").toInt(), 0);
        QCOMPARE(m_demo->trainingDarts, 2);
        QCOMPARE(h().text(QStringLiteral("demo-rest-value")), QStringLiteral("0"));
    }

    // A computer opponent picked in the dialog shows as a tile until it is removed.
    void botTile() {
        QVERIFY(open(QStringLiteral("total"), 1));
        QVERIFY(h().tap(QStringLiteral("demo-addBot")));
        QVERIFY(h().tap(QStringLiteral("bot-bezirksliga")));
        QVERIFY(h().waitFor(QStringLiteral("demo-botTile")));
        QCOMPARE(h().text(QStringLiteral("botTile-name")), QStringLiteral("Bezirksliga-Bernd"));
        QCOMPARE(h().text(QStringLiteral("botTile-subtitle")), QStringLiteral("Computer · Bezirksliga · Ø 50–55"));
        QVERIFY(h().tap(QStringLiteral("botTile-remove")));
        QVERIFY(h().gone(QStringLiteral("demo-botTile")));
        // Dismissed without a choice: no bot.
        QVERIFY(h().tap(QStringLiteral("demo-addBot")));
        QVERIFY(h().waitFor(QStringLiteral("bot-oberliga")));
        h().key(Keys::escape);
        QVERIFY(h().gone(QStringLiteral("bot-oberliga")));
        QCOMPARE(m_demo->property("botLevel").toString(), QString());
    }
};

QTEST_MAIN(TestControlsDemo)
#include "tst_controls_demo.moc"
