// A key press on the keyboard scorer, or a tap on the pad, through to the
// rebuilt frame of a full two-sided board with 20 history lines a side, in
// the software renderer; beside the same press on a bare page that holds only
// the two boards' texts. Each benchmark runs 200 single presses and reports
// their median.

#include "app_shell.h"

#include "controls/kb_side.h"
#include "controls/keyboard_scorer.h"
#include "controls/throw_entry.h"

#include <QTest>

// What the screen holds: the typed text and the two sides, rebuilt on every change.
class BenchBoard : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString input MEMBER m_input NOTIFY changed)
    Q_PROPERTY(QList<KbSide> sides READ sides NOTIFY changed)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY changed)
    Q_PROPERTY(QString leftText READ leftText NOTIFY changed)
    Q_PROPERTY(QString rightText READ rightText NOTIFY changed)
public:
    BenchBoard() {
        for (int seat = 0; seat < 2; ++seat)
            for (int i = 0; i < 20; ++i) m_visits[seat].append({false, false, 3, 20 + seat});
    }

    QList<KbSide> sides() const {
        QList<KbSide> out;
        for (int seat = 0; seat < 2; ++seat) {
            KbSide side;
            side.names = {seat == 0 ? QStringLiteral("Anna Berg") : QStringLiteral("Jörg Müller")};
            side.history = ThrowEntry::fromVisits(501, m_visits[seat]);
            side.restText = QString::number(side.history.last().rest);
            side.mark = restMark(side.history.last().rest, true);
            side.active = seat == 0;
            side.legs = seat;
            side.startsLeg = seat == 0;
            side.stats = kbStats(QStringLiteral("60.0"), m_visits[seat], m_visits[seat]);
            out.append(side);
        }
        return out;
    }
    QVariantList shortcuts() {
        ScorerCallbacks c;
        c.onDelete = [this] { backspace(); };
        c.onRest = [] {};
        c.onFinish = [](int) {};
        c.onUndo = [] {};
        QVariantList out;
        for (const KbShortcut &s : scorerShortcuts({Keys::f9, Keys::f10, Keys::f11, Keys::f12, Keys::f8, Keys::del}, c, {}))
            out.append(QVariant::fromValue(s));
        return out;
    }
    // The bare page's texts: each board's names, rest, statistics and history lines.
    QString boardText(int seat) const {
        const KbSide side = sides()[seat];
        QStringList lines{side.names.join(QLatin1Char(' ')), side.restText};
        for (const auto &[label, value] : side.stats) lines.append(label + QLatin1Char(' ') + value);
        for (const ThrowEntry &e : side.history)
            lines.append(QStringLiteral("%1  %2  %3").arg(e.dartsSoFar).arg(e.score).arg(e.rest));
        return lines.join(QLatin1Char('\n'));
    }
    QString leftText() const { return boardText(0); }
    QString rightText() const { return boardText(1); }

    Q_INVOKABLE void tap(const QString &digit) {
        m_input = m_input.size() >= 3 ? digit : m_input + digit;
        emit changed();
    }
    Q_INVOKABLE void backspace() {
        m_input.chop(1);
        emit changed();
    }
    // Enter books the typed score for the left side; Delete takes it back.
    Q_INVOKABLE void book() {
        m_visits[0].append({false, false, 3, m_input.toInt()});
        m_input.clear();
        emit changed();
    }
    Q_INVOKABLE void undo() {
        if (m_visits[0].size() > 20) m_visits[0].removeLast();
        emit changed();
    }

Q_SIGNALS:
    void changed();

private:
    QString m_input;
    QList<ScoredVisit> m_visits[2];
};

namespace {

const QByteArray kImports = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Quillon\n";

const QByteArray kKeys = R"qml(
    required property QtObject bench
    background: null
    focus: true
    Keys.onPressed: (event) => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) bench.tap(String(event.key - Qt.Key_0))
        else if (event.key === Qt.Key_Backspace) bench.backspace()
        else if (event.key === Qt.Key_Return) bench.book()
        else if (event.key === Qt.Key_Delete) bench.undo()
        event.accepted = true
    }
)qml";

const QByteArray kKeyboardPage = kImports + "Page {\n" + kKeys + R"qml(
    KeyboardScorer {
        anchors.fill: parent
        anchors.margins: 16
        sides: bench.sides
        legsToWin: 3
        title: "Leg 2 · First to 3"
        text: bench.input
        thrower: "Anna Berg"
        shortcuts: bench.shortcuts
        editable: true
        suggestion: SuggestionSlot {}
    }
}
)qml";

// The board with the touch pad beside it: a tap on a pad key.
const QByteArray kPadPage = kImports + "Page {\n" + kKeys + R"qml(
    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        KbBoard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sides: bench.sides
            legsToWin: 3
            title: "Leg 2 · First to 3"
            extraViews: [ KbInputBox { Layout.fillWidth: true; hint: "Punkte tippen"; text: bench.input } ]
        }
        ScorerPad {
            objectName: "pad"
            Layout.preferredWidth: 340
            Layout.fillHeight: true
            text: bench.input
            quickScores: [26, 41, 45, 55, 60, 81, 85, 100, 121, 140, 180]
            onDigit: (d) => bench.tap(d)
        }
    }
}
)qml";

// Only the boards' texts, in plain labels.
const QByteArray kBarePage = kImports + "Page {\n" + kKeys + R"qml(
    Row {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 40
        Text { text: bench.leftText; color: "white"; font.pixelSize: 11 }
        Text { text: bench.input; color: "white"; font.pixelSize: 40 }
        Text { text: bench.rightText; color: "white"; font.pixelSize: 11 }
    }
}
)qml";

// A base of its own, so that the board exists before the page that binds to it.
struct BoardHolder {
    BenchBoard board;
};

struct Fixture : BoardHolder, AppShell {
    explicit Fixture(const QByteArray &qml) : AppShell(qml, {{QStringLiteral("bench"), QVariant::fromValue<QObject *>(&board)}}) {
        if (!QTest::qWaitForWindowExposed(view.get())) qFatal("the benchmark window was never shown");
        // Let the page slide in and settle.
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(20);
            view->grabWindow();
        }
        page->forceActiveFocus();
    }

    // One key through the window, then the frame.
    void press(Qt::Key key) {
        QTest::keyClick(view.get(), key);
        benchmark::DoNotOptimize(view->grabWindow());
    }
    // Every other time a visit of 6 is booked (the typed digit unmeasured), else it is taken back.
    void visitOrUndo(int i) {
        if (i % 2 == 0) {
            QTest::keyClick(view.get(), Qt::Key_6);
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_Delete);
        }
    }
    void tap(QQuickItem *item) {
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        benchmark::DoNotOptimize(view->grabWindow());
    }
};

QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (root->objectName() == name) return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

// Digits in turn: the typed text changes on every press.
const Qt::Key kDigits[] = {Qt::Key_1, Qt::Key_4, Qt::Key_0, Qt::Key_6};

void BM_KeyboardScorerKey(benchmark::State &state) {
    static Fixture &f = *new Fixture(kKeyboardPage); // outlives the benchmarks, never the application object
    int i = 0;
    for (auto _ : state) f.press(kDigits[i++ % 4]);
}

// Enter books a visit (a history line more), Delete takes it back: the board's lists change.
void BM_KeyboardScorerVisit(benchmark::State &state) {
    static Fixture &f = *new Fixture(kKeyboardPage);
    static int i = 0;
    for (auto _ : state) f.visitOrUndo(i++);
}

void BM_PadTap(benchmark::State &state) {
    static Fixture &f = *new Fixture(kPadPage);
    static QQuickItem *keys[] = {findItem(f.page, QStringLiteral("pad-1")), findItem(f.page, QStringLiteral("pad-4")),
                                 findItem(f.page, QStringLiteral("pad-0")), findItem(f.page, QStringLiteral("pad-6"))};
    int i = 0;
    for (auto _ : state) f.tap(keys[i++ % 4]);
}

void BM_BarePageKey(benchmark::State &state) {
    static Fixture &f = *new Fixture(kBarePage);
    int i = 0;
    for (auto _ : state) f.press(kDigits[i++ % 4]);
}

void BM_BarePageVisit(benchmark::State &state) {
    static Fixture &f = *new Fixture(kBarePage);
    static int i = 0;
    for (auto _ : state) f.visitOrUndo(i++);
}

// 200 single presses each; the median of them is the figure.
#define PRESSES(bm) BENCHMARK(bm)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(200)->ReportAggregatesOnly(true)
PRESSES(BM_BarePageKey);
PRESSES(BM_KeyboardScorerKey);
PRESSES(BM_PadTap);
PRESSES(BM_BarePageVisit);
PRESSES(BM_KeyboardScorerVisit);

} // namespace

int main(int argc, char **argv) { return runFrameBenchmarks(argc, argv); }

#include "bench_controls.moc"
