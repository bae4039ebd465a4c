// Every view of the app frame loads in the real app shell without a QML
// warning, in all three palettes and in the normal and the flat window.
// With QUILLON_SHOTS set to a folder, each view is saved there as a PNG.

#include "support/view_harness.h"

#include "screens/screens_support.h"

#include "core/clock.h"
#include "screens/game_layout/scorer_frame.h"
#include "session/session.h"
#include "ui/ctx.h"
#include "ui/dialogs.h"
#include "ui/layout_rules.h"
#include "ui/loader_state.h"
#include "ui/player_search_dialog_state.h"
#include "ui/theme.h"
#include "ui/toast_host.h"
#include "ui/window_controls.h"

#include "engine/method_channel.h"

#include <QFont>
#include <QJSValue>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <functional>
#include <qcoro/qcorotask.h>

namespace {

// Loads small QML pages and the C++ dialogs in a ViewHarness window and checks how they look, take
// input and close. The constants hold page sources, which page() wraps in the imports and a Page,
// and dialogCases() pairs each dialog with an item that proves it is open. A test builds its
// harness, shows a page or opens a dialog, drives it with taps, keys or hover, and ends by
// checking for QML warnings. The ToastHost and WindowControls singletons outlive a harness, so
// init() hides an old message and titleBar() resets the window controls around its use.
const QByteArray kHeader = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Quillon\n";

// The body stands directly inside Page, so it can set Page properties such as header as well as
// add children. The constants below call this while the program starts and it reads kHeader, so
// kHeader must stay defined above them: objects of one file are initialised in the order of their
// definition.
QByteArray page(const QByteArray &body) {
    return kHeader + "Page {\n background: null\n" + body + "\n}\n";
}

// One picker has a value with a matching player, the other has null. JavaScript object keys are
// strings, so the number 2 has to find the key "2". The parentheses around the players map are
// needed, as QML would read bare braces as a block of statements.
const QByteArray kSmallViews = page(R"qml(
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        SectionTitle { Layout.fillWidth: true; title: "Spieltag heute"; trailing: Button { text: "Alle"; flat: true } }
        RowLayout {
            spacing: 8
            StatusChip { objectName: "chip-live"; status: "live" }
            StatusChip { status: "finished" }
            StatusChip { status: "pending" }
            StatusChip { objectName: "chip-other"; status: "scheduled" }
        }
        SectionTitle { Layout.fillWidth: true; title: "Aufstellung" }
        PlayerPickerField { objectName: "picker-set"; Layout.preferredWidth: 280; value: 2; players: ({"1": "Anna Berg", "2": "Jörg Müller"}) }
        PlayerPickerField { objectName: "picker-empty"; Layout.preferredWidth: 280; value: null; players: ({"1": "Anna Berg"}) }
        Item { Layout.fillHeight: true }
    })qml");

// busy is a property of the page, so loaderStates() can fetch the LoaderState from C++ and drive
// the bound view through it.
const QByteArray kLoaderViews = page(R"qml(
    property LoaderState busy: LoaderState {}
    RowLayout {
        anchors.fill: parent
        LoadingView { Layout.fillWidth: true; Layout.fillHeight: true; loader: busy }
    })qml");

// Where scorerToolbarHeight gives 0, the || falls back to the bar's implicit height, so the header
// does not collapse.
const QByteArray kScorerFrame = page(R"qml(
    header: AppTopBar {
        height: Ui.scorerToolbarHeight(Window.width, Window.height) || implicitHeight
        RowLayout {
            anchors.fill: parent
            ScorerTitle { Layout.fillWidth: true; Layout.leftMargin: 16; title: "Ligaspiel Einzel 3 · Leg 2" }
            ScorerSwapButton { label: "Spielerwechsel (F8)" }
        }
    }
    ScorerBody {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; anchors.margins: 16; color: Theme.surfaceContainerLow; radius: 12 }
        WinBanner { winner: "Anna Berg"; subtitle: "3 : 1 Legs"; secondsLeft: 3 }
    })qml");

const QByteArray kKratzer = page(R"qml(
    ScorerBody {
        anchors.fill: parent
        KratzerBanner { name: "Anna Berg"; result: "Anna Berg checkt · Kratzer für Jörg Müller, Tim Lang (Rest 32)"; sending: false }
    })qml");

// The page fixes the left and right edges and the vertical centre but no height; that is left to
// BullChoice, which gets a buttonHeight of 160.
const QByteArray kBull = page(R"qml(
    BullChoice {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 24
        names: ["SV Blau-Weiß Heimstetten", "DC Nord"]
        buttonHeight: 160
    })qml");

const QByteArray kSetup = page(R"qml(
    SetupLayout {
        anchors.fill: parent
        players: [ Label { text: "Spieler 1: Anna" }, Label { text: "Spieler 2: Jörg" } ]
        options: [ Switch { text: "Double Out"; checked: true }, Switch { text: "Checkout-Hilfe" } ]
        startButton: DialogButton { text: "Spiel starten"; filled: true }
    })qml");

using Opener = std::function<QCoro::Task<QVariant>(QObject *)>;

// Brings the differently typed dialog tasks to one type, so that they fit into one table. A bool
// is passed on, so a refusal arrives as a valid QVariant(false). Another result must work as a
// condition, as std::optional does: it becomes the text "answer" when filled and an invalid
// QVariant when empty. The task is taken by value, so it lives in this coroutine's frame while it
// is awaited.
template <typename T> QCoro::Task<QVariant> toVariant(QCoro::Task<T> task) {
    const T value = co_await std::move(task);
    // With if constexpr only the branch for T is compiled, so the other result types need no
    // conversion to QVariant.
    if constexpr (std::is_same_v<T, bool>) co_return QVariant(value);
    else co_return value ? QVariant(QStringLiteral("answer")) : QVariant();
}

// One kind of dialog for dialogs(). The name goes into the row tag and the screenshot name, and
// open starts the dialog on the given object and returns the task that ends with it.
struct DialogCase {
    const char *name;
    const char *probe; // an item inside the open dialog
    Opener open;
};

// The list is built on the first call and the same object is returned from then on. dialogs_data()
// stores positions in it and dialogs() looks them up again, so the list must not change during a
// run.
const QList<DialogCase> &dialogCases() {
    static const QList<DialogCase> cases{
        {"confirm", "confirm-ok",
         [](QObject *c) { return toVariant(confirmDialog(c, QStringLiteral("Löschen?"), QStringLiteral("Der Spieler wird entfernt."), QStringLiteral("Löschen"))); }},
        {"leave", "confirm-ok", [](QObject *c) { return toVariant(confirmLeaveGame(c)); }},
        {"key", "confirmKey-ok",
         [](QObject *c) { return toVariant(confirmKeyDialog(c, QStringLiteral("Leg beenden?"), QStringLiteral("Checkout mit 3 Darts?"))); }},
        {"correction", "correct-score", [](QObject *c) { return toVariant(askCorrection(c, true, 60)); }},
        {"bull", "bull-1",
         [](QObject *c) { return toVariant(askBullWinner(c, {QStringLiteral("Heim"), QStringLiteral("Gast")})); }},
        {"form", "form-name",
         [](QObject *c) {
             // The fields are filled by position, so these values must follow the order of the
             // members in FormFieldSpec.
             return toVariant(formDialog(c,
                                         {{QStringLiteral("name"), QStringLiteral("Name"), QString(), true, false, std::nullopt},
                                          {QStringLiteral("short"), QStringLiteral("Kürzel"), QStringLiteral("SVB"), false, false, QStringLiteral("Höchstens 4 Zeichen")},
                                          {QStringLiteral("venue"), QStringLiteral("Spielort"), QString(), false, false, std::nullopt}},
                                         QStringLiteral("Mannschaft anlegen")));
         }},
        {"search", "player-search",
         [](QObject *c) {
             return toVariant(searchPlayer(c, {{1, QStringLiteral("Anna Berg")}, {2, QStringLiteral("Jörg Müller")}, {3, QStringLiteral("Tim Lang")}}, 2));
         }},
    };
    return cases;
}

} // namespace

// Private slots are what Qt Test runs, and those ending in _data only fill the rows of the test
// they are named after. matrix() stands outside the slots, so it is not run as a test; it is the
// shared row filler for tests that fetch a palette and a size.
class TestUiViews : public QObject {
    Q_OBJECT

    static void matrix() { ViewHarness::paletteRows({QSize(1280, 720), QSize(800, 480)}); }

private slots:
    // Qt Test calls this before each row, not just once per test, so a message left by one row is
    // gone when the next one starts.
    void init() { ToastHost::instance()->hide(); }

    void pages_data() { matrix(); }
    // One harness takes the bare shell and then the five pages in turn, going back after each. The
    // warnings are checked once at the end, so a warning from an early page still fails the row.
    void pages() {
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ViewHarness h(size, palette);
        QVERIFY(h.root());
        h.shootView(QStringLiteral("shell"));
        const QList<QPair<QString, QByteArray>> views{{QStringLiteral("small-views"), kSmallViews},
                                                      {QStringLiteral("scorer-frame"), kScorerFrame},
                                                      {QStringLiteral("kratzer"), kKratzer},
                                                      {QStringLiteral("bull-choice"), kBull},
                                                      {QStringLiteral("setup-layout"), kSetup}};
        for (const auto &[name, qml] : views) {
            // The page name is the failure message, since the row tag tells only the look and not
            // which page of the loop failed.
            QVERIFY2(h.showQml(qml), qPrintable(name));
            h.shootView(name);
            h.back();
        }
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A long name on a bull-off button wraps between its words and shrinks
    // until it can be read whole: on the board's inline buttons and in the dialog.
    void bullNamesReadWhole_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dialog");
        // Two sizes, each inline and as a dialog, give four rows. The tag is reused in the
        // screenshot name.
        for (const QSize size : {QSize(800, 480), QSize(1280, 720)}) {
            QTest::addRow("inline %dx%d", size.width(), size.height()) << size << false;
            QTest::addRow("dialog %dx%d", size.width(), size.height()) << size << true;
        }
    }
    // The inline row and the dialog row end in the same label names, bull-name-1 and bull-name-2,
    // so one loop can measure both forms.
    void bullNamesReadWhole() {
        QFETCH(QSize, size);
        QFETCH(bool, dialog);
        // The QML below spells the same names out again, and the shown text is compared with
        // names[0] later, so change them in both places.
        const QStringList names{QStringLiteral("Maximilian Schmidt-Hohenberg"), QStringLiteral("Jörg Müller / Anna-Lena Kowalczyk")};
        ViewHarness h(size);
        // Holds the task only in the dialog rows and keeps it to the end of the test. It is
        // declared after the harness and so is destroyed before it.
        std::optional<QCoro::Task<std::optional<int>>> asked;
        if (dialog) {
            asked.emplace(askBullWinner(h.root(), names));
        } else {
            QVERIFY(h.showQml(page(R"qml(
                BullChoice {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 24
                    names: ["Maximilian Schmidt-Hohenberg", "Jörg Müller / Anna-Lena Kowalczyk"]
                    buttonHeight: 160
                })qml")));
        }
        QVERIFY(h.waitFor(QStringLiteral("bull-name-2")));
        for (const QString &name : {QStringLiteral("bull-name-1"), QStringLiteral("bull-name-2")}) {
            QQuickItem *label = h.find(name);
            // Polls until the text is no longer cut off, because the fit may need more than one
            // layout pass. The measurements after it then see the settled label.
            QTRY_VERIFY2(!label->property("truncated").toBool(), qPrintable(label->property("text").toString()));
            QVERIFY(label->property("lineCount").toInt() <= 2);
            // Half a pixel is left for rounding: in a label 200 wide, text of 200.4 passes and
            // 200.6 fails.
            QVERIFY(label->property("contentWidth").toReal() <= label->width() + 0.5);
            QVERIFY2(label->property("contentHeight").toReal() <= label->height() + 0.5, qPrintable(QStringLiteral("%1 > %2 at %3 px, %4 lines").arg(label->property("contentHeight").toReal()).arg(label->height()).arg(label->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toInt()).arg(label->property("lineCount").toInt())));
            // fontInfo tells the font in use after shrinking, not the size asked for. Fitting a
            // name must not push it below 14 pixels.
            QVERIFY2(label->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toInt() >= 14, qPrintable(name));
        }
        // The label still holds the full name, so the fit was not reached by shortening the text
        // itself.
        QCOMPARE(h.text(QStringLiteral("bull-name-1")), names[0]);
        // The tag "inline 800x480" gives the name bull-names-inline-800x480.
        h.shoot(QStringLiteral("bull-names-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        // In the dialog rows Esc has to finish the task, so no question is left open when the
        // harness goes away.
        if (asked) {
            h.key(Keys::escape);
            QTRY_VERIFY(asked->isReady());
        }
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A tap on a bar's button leaves the keys with the page (a game's key
    // handler keeps them), while Tab still reaches the button.
    void barButtonLeavesTheKeys() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(h.showQml(page(R"qml(
            header: ToolBar { BarButton { objectName: "bar-button"; text: "Menü" } }
            Item {
                id: handler
                objectName: "key-handler"
                anchors.fill: parent
                property string typed
                Keys.onPressed: (event) => { typed += event.text }
            })qml")));
        QQuickItem *handler = h.find(QStringLiteral("key-handler"));
        handler->forceActiveFocus(); // as a game page takes the keys when it comes to rest
        QVERIFY(handler->hasActiveFocus());
        // The handler has the focus before the tap and must still have it right after, without any
        // waiting.
        QVERIFY(h.tap(QStringLiteral("bar-button")));
        QVERIFY(handler->hasActiveFocus());
        h.type(QStringLiteral("60"));
        QCOMPARE(handler->property("typed").toString(), QStringLiteral("60"));
        // The handler does not accept the key event, so Tab passes on to the focus chain and can
        // reach the button.
        QTest::keyClick(h.view(), Qt::Key_Tab);
        QTRY_VERIFY(h.find(QStringLiteral("bar-button"))->hasActiveFocus());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A page that takes the keys hears them whatever was clicked last: a plain
    // button of its bar (which takes the focus on a click), a button that
    // hides with the focus, its body. A control reached by Tab keeps the keys
    // it takes (Space clicks it) and the digits still go to the page; a text
    // field on the page keeps what is typed into it.
    void keysStayWithThePage() {
        ViewHarness h(QSize(800, 480));
        QQuickItem *shown = h.showQml(page(R"qml(
            StackView.onActivated: Ui.takeKeys(handler)
            header: ToolBar {
                Row {
                    Button {
                        objectName: "plain"
                        text: "Knopf"
                        property int clicks: 0
                        onClicked: clicks++
                    }
                    Button {
                        objectName: "hiding"
                        text: "Weg"
                        onClicked: visible = false
                    }
                }
            }
            Column {
                anchors.fill: parent
                Item {
                    id: handler
                    objectName: "key-handler"
                    width: parent.width
                    height: 200
                    property string typed
                    Keys.onPressed: (event) => {
                        if (event.text.length === 1 && event.text >= "0" && event.text <= "9") {
                            typed += event.text
                            event.accepted = true
                        }
                    }
                }
                // Out of the Tab chain: Tab goes to the bar's first button.
                TextField { objectName: "field"; width: 200; activeFocusOnTab: false }
            })qml"));
        // A page that fails to load gives null, and the collected QML warnings then say why.
        QVERIFY2(shown, qPrintable(h.warnings().join(QLatin1Char('\n'))));
        QQuickItem *handler = h.find(QStringLiteral("key-handler"));
        QVERIFY(handler);
        // Reads the property anew on each call, as the text grows through the test: 60, 601, 6012,
        // 60123.
        const auto typed = [handler] { return handler->property("typed").toString(); };
        // The page takes the keys in StackView.onActivated, which comes after the page transition,
        // so the focus has to be waited for.
        QTRY_VERIFY(handler->hasActiveFocus());
        QVERIFY(h.tap(QStringLiteral("plain")));
        h.type(QStringLiteral("60"));
        QCOMPARE(typed(), QStringLiteral("60"));
        // The button hides itself in its own click handler. The next digit must reach the page
        // even though the item clicked last is gone from view.
        QVERIFY(h.tap(QStringLiteral("hiding")));
        QTRY_VERIFY(!h.find(QStringLiteral("hiding"))->isVisible());
        h.type(QStringLiteral("1"));
        QCOMPARE(typed(), QStringLiteral("601"));
        QVERIFY(h.tap(handler));
        h.type(QStringLiteral("2"));
        QCOMPARE(typed(), QStringLiteral("6012"));
        // Tab reaches the button; Space clicks it, a digit is the page's.
        QQuickItem *plain = h.find(QStringLiteral("plain"));
        // With the field out of the chain, a single Tab from the page has to land on the first bar
        // button.
        QTest::keyClick(h.view(), Qt::Key_Tab);
        QTRY_VERIFY(plain->hasActiveFocus());
        QTest::keyClick(h.view(), Qt::Key_Space);
        // The count is 2 because the tap further up was the first click and Space is the second; a
        // tap that only moved the focus would leave it at 1.
        QTRY_COMPARE(plain->property("clicks").toInt(), 2);
        h.type(QStringLiteral("3"));
        QCOMPARE(typed(), QStringLiteral("60123"));
        // The digit did not only reach the page: the focus has moved from the button back to the
        // handler with it.
        QVERIFY(handler->hasActiveFocus());
        // The field takes what is typed into it.
        QVERIFY(h.tap(QStringLiteral("field")));
        h.type(QStringLiteral("45"));
        QCOMPARE(h.text(QStringLiteral("field")), QStringLiteral("45"));
        // Still the old text, so the 4 and 5 went to the field alone and were not heard by the
        // page as well.
        QCOMPARE(typed(), QStringLiteral("60123"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Every kind of button on a page writes its text as given, not in the
    // style's capitals: plain and flat buttons, tool, tab and round buttons,
    // switches, and a button that draws its own label.
    void buttonTextsAsWritten() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(h.showQml(page(R"qml(
            header: ToolBar {
                Row {
                    ToolButton { objectName: "tool"; text: "Spielerwechsel" }
                    ToolButton { objectName: "tool-own"; contentItem: Label { text: "Rückgängig" } }
                }
            }
            Column {
                anchors.centerIn: parent
                TabBar { TabButton { objectName: "tab"; text: "Tabelle" } TabButton { text: "Spielplan" } }
                Button { objectName: "plain"; text: "Erneut versuchen" }
                Button { objectName: "flat"; flat: true; text: "Alle Spiele" }
                Button { objectName: "own"; contentItem: Label { text: "Spiel starten" } }
                RoundButton { objectName: "round"; text: "Mehr" }
                Switch { objectName: "switch"; text: "inaktive" }
                Label { objectName: "written"; text: "LIVE" }
            })qml")));
        QVERIFY(h.waitFor(QStringLiteral("round")));
        // Compared with an empty list instead of asking for isEmpty(), so a failure tells more
        // than a bare false.
        QCOMPARE(screens::recasedTexts(h), QStringList());
        // A dialog does not take the page's font: its buttons as written too.
        QVERIFY(h.showQml(page(R"qml(
            AppDialog {
                objectName: "dialog"
                visible: true
                title: "Ergebnis"
                Button { objectName: "in-dialog"; text: "Erneut versuchen" }
            })qml")));
        // Without this wait the check could run before the dialog's button exists, and would then
        // pass with nothing to look at.
        QVERIFY(h.waitFor(QStringLiteral("in-dialog")));
        QCOMPARE(screens::recasedTexts(h), QStringList());
        VERIFY_NO_QML_WARNINGS(h);
    }

    void loaderStates_data() { matrix(); }
    // Takes one LoaderState from busy to failed. Before a future is set the spinner is visible; a
    // future that throws then brings up the retry button.
    void loaderStates() {
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ViewHarness h(size, palette);
        QQuickItem *pageItem = h.showQml(kLoaderViews);
        QVERIFY(pageItem);
        // This is the very object the view is bound to, so changes made here show in the page. It
        // belongs to the page and must not be deleted.
        auto *state = pageItem->property("busy").value<LoaderState *>();
        QVERIFY(state);
        QVERIFY(h.find(QStringLiteral("loader-spinner"))->isVisible());
        // The handler is empty because the test never presses the button.
        state->setOnRetry([] {});
        // The lambda is called at once and its task handed over. The co_return after the throw is
        // never reached, but it is what makes the lambda a coroutine: without it the exception
        // would leave the call here, instead of being kept in the task for the loader to find. The
        // lambda captures nothing, so the task does not depend on the temporary lambda object.
        state->setFuture([]() -> QCoro::Task<QVariant> {
            throw ApiException(0, QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen."));
            co_return QVariant();
        }());
        QTRY_VERIFY(state->failed());
        QQuickItem *retry = h.waitFor(QStringLiteral("loader-retry"));
        QVERIFY(retry);
        // Written as it stands, not in the style's capitals.
        QCOMPARE(retry->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        h.shootView(QStringLiteral("loader-error"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void toast_data() { matrix(); }
    // Shows a plain message and then an error on top of it, without hiding the first in between.
    void toast() {
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ViewHarness h(size, palette);
        Ctx::toast(h.root(), QStringLiteral("Aufstellung gespeichert"));
        QVERIFY(h.waitFor(QStringLiteral("toast")));
        h.shootView(QStringLiteral("toast"));
        Ctx::toast(h.root(), QStringLiteral("Fehler 500"), true);
        // Compared without waiting, so the error colour must be in place as soon as the second
        // message has replaced the first.
        QCOMPARE(h.color(QStringLiteral("toast")), QColor::fromRgba(kErrorRed));
        h.shootView(QStringLiteral("toast-error"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A message that comes while a dialog is open stands where a person can
    // read it: above the dimmed page, beside the dialog, on none of it. Where
    // there is no room beside the dialog it waits unseen, its display time
    // with it, and shows once the dialog has closed.
    void toastBesideADialog() {
        // Declared before both harnesses, so it outlasts them.
        ManualClock clock; // the display time runs only when stepped
        ToastHost *host = ToastHost::instance();
        host->hide();
        // Message and dialog frame have different parents, so their rectangles can be compared
        // only in scene coordinates.
        const auto sceneRect = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        // The colour drawn just inside the message's left edge, where no letter stands.
        const auto drawnAtEdge = [&](ViewHarness &h, QQuickItem *toast) {
            const QRectF r = sceneRect(toast);
            // The grabbed image counts device pixels while the scene counts logical ones. With a
            // left edge at 100 and a centre at 700 the point is 105,700, which at a ratio of 2 is
            // pixel 210,1400.
            return h.grab().pixelColor((QPointF(r.left() + 5, r.center().y()) * h.view()->devicePixelRatio()).toPoint());
        };
        {
            // First case: this window leaves room beside the small confirm dialog, so the message
            // shows while the dialog is open.
            ViewHarness h(QSize(1280, 720));
            auto answer = confirmDialog(h.root(), QStringLiteral("Spiel löschen?"), QStringLiteral("Das Spiel wird gelöscht."),
                                        QStringLiteral("Löschen"));
            QObject *dialog = screens::dialogOf(h, QStringLiteral("confirm-ok"));
            QVERIFY(dialog);
            // opened turns true only when the opening transition has ended, so the frame measured
            // next is the final one.
            QTRY_VERIFY(dialog->property("opened").toBool());
            const QRectF frame = sceneRect(dialog->property("background").value<QQuickItem *>());
            Ctx::toast(h.root(), QStringLiteral("Aufstellung gespeichert"));
            QQuickItem *toast = h.waitFor(QStringLiteral("toast"));
            QVERIFY(toast);
            QTRY_VERIFY(toast->isVisible());
            // Layout is done in the polish step; a position read before it could be out of date.
            QVERIFY(QQuickTest::qWaitForPolish(h.view()));
            const QRectF shown = sceneRect(toast);
            QVERIFY2(!shown.intersects(frame), qPrintable(QStringLiteral("the message at %1,%2 lies on the dialog").arg(shown.x()).arg(shown.y())));
            QVERIFY(QRectF(QPointF(0, 0), QSizeF(h.view()->size())).contains(shown));
            QCOMPARE(drawnAtEdge(h, toast), h.color(toast)); // not dimmed, not covered
            h.shootView(QStringLiteral("toast-beside-dialog"));
            h.key(Keys::escape);
            QTRY_VERIFY(answer.isReady());
            // The answer can be ready while the dialog is still closing, so the number of open
            // dialogs is waited for separately before the message's place is checked.
            QTRY_COMPARE(openDialogCount(), 0);
            // The helper returns a text that describes what is wrong, empty when the message
            // stands where it belongs.
            const QString away = screens::toastAwayFromTheBottom(h); // back in its usual place
            QVERIFY2(away.isEmpty(), qPrintable(away));
            // The host is shared with the second case, which must start without this message.
            host->hide();
            VERIFY_NO_QML_WARNINGS(h);
        }
        {
            ViewHarness h(QSize(800, 480));
            QList<FormFieldSpec> fields;
            // Eight fields make the form so tall that a window 480 high has no room left beside
            // it, which is the second case.
            for (int i = 1; i <= 8; ++i) {
                FormFieldSpec field;
                field.key = QStringLiteral("f%1").arg(i);
                field.label = QStringLiteral("Feld %1").arg(i);
                fields.append(field);
            }
            auto answer = formDialog(h.root(), fields, QStringLiteral("Neuer Spieler"));
            QObject *dialog = screens::dialogOf(h, QStringLiteral("form-cancel"));
            QVERIFY(dialog);
            QTRY_VERIFY(dialog->property("opened").toBool());
            Ctx::toast(h.root(), QStringLiteral("Verbindung unterbrochen, die Aufnahmen werden nachgesendet"), true);
            // waiting() marks a message that was accepted but is held back. Its item exists
            // already, as the next lines check, but is not visible.
            QTRY_VERIFY(host->waiting());
            QQuickItem *toast = h.find(QStringLiteral("toast"));
            QVERIFY(toast);
            QVERIFY(!toast->isVisible());
            // Twice the display time passes. Had it been running behind the dialog, the message
            // would be over by now.
            clock.advance(2 * ToastHost::displayMs);
            QVERIFY(host->shown()); // unseen, so still to be seen
            QVERIFY(h.tap(QStringLiteral("form-cancel")));
            QTRY_VERIFY(answer.isReady());
            QTRY_VERIFY(toast->isVisible());
            const QString away = screens::toastAwayFromTheBottom(h);
            QVERIFY2(away.isEmpty(), qPrintable(away));
            QCOMPARE(drawnAtEdge(h, toast), QColor::fromRgba(kErrorRed));
            // One millisecond before the end the message is still up, and the next one removes it.
            // The full display time thus counts from when the message came into view, with nothing
            // used up while it waited.
            clock.advance(ToastHost::displayMs - 1);
            QVERIFY(host->shown());
            clock.advance(1);
            QVERIFY(!host->shown());
            VERIFY_NO_QML_WARNINGS(h);
        }
    }

    void titleBar_data() { matrix(); }
    // Plays the host's side of the window channel in the same process. WindowControls and this
    // channel share the local messenger, and the handler answers each call with true, after which
    // fullscreen() is expected to turn true and the bar to appear.
    void titleBar() {
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ViewHarness h(size, palette);
        engine::Messenger messenger;
        engine::MethodChannel host(QStringLiteral("pellinor/window"), &messenger, engine::Side::Host);
        // Set before WindowControls::init(), so a call made from there already finds someone to
        // answer it.
        host.setMethodCallHandler([](const engine::MethodCall &, engine::MethodChannel::Answer a) {
            a(engine::MethodResult::success(true));
        });
        // Clears what another test may have left in the singleton. The second reset at the end is
        // needed because init() is given the address of a messenger that is gone once this
        // function returns.
        WindowControls::resetForTests();
        WindowControls::init(&messenger);
        // The answer comes back through the channel and may arrive later, so the state is polled.
        QTRY_VERIFY(WindowControls::instance()->fullscreen());
        QQuickItem *bar = h.waitFor(QStringLiteral("windowBar"));
        QVERIFY(bar);
        QCOMPARE(bar->height(), 36.0);
        h.hover(h.find(QStringLiteral("window-close")));
        // Polled, because the background need not have its hover colour at the moment the pointer
        // arrives.
        QTRY_COMPARE(h.color(QStringLiteral("window-close-background")), QColor(0xC4, 0x2B, 0x1C));
        h.shootView(QStringLiteral("titlebar"));
        WindowControls::resetForTests();
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Each dialog opens as a task; Esc closes it without an answer.
    void dialogs_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QSize>("size");
        // Crosses each dialog with each look. The row stores only the dialog's index, as an int
        // fits a test column without DialogCase being registered as a meta type.
        for (int i = 0; i < dialogCases().size(); ++i)
            for (const auto &[palette, size] : ViewHarness::looks({QSize(1280, 720), QSize(800, 480)}))
                QTest::addRow("%s %s %dx%d", dialogCases()[i].name, qPrintable(palette), size.width(), size.height())
                    << i << palette << size;
    }
    void dialogs() {
        QFETCH(int, which);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        const DialogCase &c = dialogCases()[which];
        ViewHarness h(size, palette);
        auto task = c.open(h.root());
        // The probe differs per dialog, and its appearance shows that this dialog is up. The text
        // check and the screenshot after it rely on that.
        QVERIFY2(h.waitFor(QString::fromLatin1(c.probe)), c.probe);
        QCOMPARE(screens::recasedTexts(h), QStringList());
        h.shootView(QStringLiteral("dialog-") + QString::fromLatin1(c.name));
        h.key(Keys::escape);
        // This wait has a time limit and must come before QCoro::waitFor, which blocks until the
        // task is done. A dialog that ignored Esc would otherwise hang the run instead of failing
        // it.
        QTRY_VERIFY(task.isReady());
        const QVariant answer = QCoro::waitFor(task);
        // There are two ways to say no: an empty optional arrives as an invalid QVariant, a yes/no
        // dialog gives false. A true or the text "answer" fails.
        QVERIFY2(!answer.isValid() || answer == QVariant(false), qPrintable(answer.toString()));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

// Unlike the guiless main, this one creates a GUI application, which the windows need. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestUiViews)
#include "tst_ui_views.moc"
