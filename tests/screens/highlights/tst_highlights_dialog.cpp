// The highlights editor: its "Wer" options, adding with its checks, removing,
// and what it answers.

#include "screens/highlights_dialog/highlights_dialog_state.h"
#include "screens/screens_support.h"
#include "ui/interaction.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Tests the highlights editor on two levels: first its state object alone, set up with a game,
// players and earlier highlights, then the real dialog in a harness window, where the tests tap,
// type and measure. The state tests choose who, kind and value, call add() and read back the
// error, the labels and the items. The view tests open the dialog through OpenDialog, whose task
// becomes ready once the dialog closes: with the highlights after saving, with nothing after a
// dismissal. Positions are compared in scene coordinates, after the dialog has opened and its
// layout has settled.
QVariantMap players() {
    QVariantMap out;
    // The one player with a nickname, so that the labels are tested both with and without the
    // quoted part.
    out["1"] = QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}, {"nickname", "Joe"}};
    out["2"] = QVariantMap{{"id", 2}, {"firstName", "Miriam"}, {"lastName", "Kowalski"}};
    out["11"] = QVariantMap{{"id", 11}, {"firstName", "Dennis"}, {"lastName", "Krüger"}};
    out["12"] = QVariantMap{{"id", 12}, {"firstName", "Anja"}, {"lastName", "Lindner"}};
    return out;
}

// An option without a label gives an empty string instead of being left out, so the comparison
// notices it.
QStringList labels(const QVariantList &options) {
    QStringList out;
    for (const QVariant &o : options) out.append(o.toMap().value("label").toString());
    return out;
}

// Line-ups are lists of player ids, and the names come from players(). An id that is not in there,
// such as 7, makes the unknown player of the "Wer" options.
void setUp(HighlightsDialogState &d, const QVariantList &home, const QVariantList &away, const QVariantList &highlights = {}) {
    d.setGame({{"homePlayerIds", home}, {"awayPlayerIds", away}});
    d.setPlayers(players());
    d.setHighlights(highlights);
}

// Items with different parents have different coordinates; in the scene's they can be compared
// with each other and with the window.
QRectF inScene(QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Allows half a pixel on each side for fractional positions: in a window 800 wide, an item may end
// at 800.5. An inner rectangle without width or height does not count as within, so an item that
// was never laid out fails the check.
bool within(const QRectF &inner, const QRectF &outer) { return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner); }

// The dialog of a double without highlights over the harness's page. A
// failed check leaves nothing open for the harness to tear down.
struct OpenDialog {
    ViewHarness &h;
    ViewInteraction ui;
    // Must stay declared after ui: members are initialised in the order of their declaration, and
    // the task is started from ui. On the way out it is destroyed before ui.
    QCoro::Task<std::optional<QVariant>> answer;

    // Opens the dialog right away; the test then waits for its items. Two players on each side
    // give six "Wer" options, which the test of the long list relies on.
    explicit OpenDialog(ViewHarness &harness)
        : h(harness), ui(harness.root()),
          answer(ui.dialog(QStringLiteral("HighlightsDialog.qml"),
                           {{"title", "Highlights Spiel 5"},
                            {"game", QVariantMap{{"homePlayerIds", QVariantList{1, 2}}, {"awayPlayerIds", QVariantList{11, 12}}}},
                            {"players", players()},
                            {"highlights", QVariantList()}})) {}
    // A failed QVERIFY returns from the test function early and so gets here with the dialog still
    // open. One Escape may only close a list opened on top of it, hence up to three, each with up
    // to a second to take effect. After a test that ran to its end the answer is ready and no key
    // is sent.
    ~OpenDialog() {
        for (int i = 0; i < 3 && !answer.isReady(); ++i) {
            h.key(Keys::escape);
            (void)QTest::qWaitFor([&] { return answer.isReady(); }, 1000);
        }
    }
};

} // namespace

class TestHighlightsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whoOptions_data() {
        QTest::addColumn<QVariantList>("home");
        QTest::addColumn<QVariantList>("away");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("single") << QVariantList{1} << QVariantList{11}
                                << QStringList{"Heim · Jonas Behrens „Joe“", "Gast · Dennis Krüger"};
        // Two players on a side add the pair as a choice after them; a single has none.
        QTest::newRow("double") << QVariantList{1, 2} << QVariantList{11, 12}
                                << QStringList{"Heim · Jonas Behrens „Joe“", "Heim · Miriam Kowalski", "Heim · Doppelpaar",
                                               "Gast · Dennis Krüger", "Gast · Anja Lindner", "Gast · Doppelpaar"};
        // A player missing from the map is still offered, with a dash for the name.
        QTest::newRow("unknown player") << QVariantList{7} << QVariantList{} << QStringList{"Heim · –"};
        QTest::newRow("no line-up") << QVariantList{} << QVariantList{} << QStringList{};
    }
    void whoOptions() {
        QFETCH(QVariantList, home);
        QFETCH(QVariantList, away);
        QFETCH(QStringList, labels);
        HighlightsDialogState d;
        setUp(d, home, away);
        // The fetched column "labels" hides the function of that name, so the call needs the "::".
        QCOMPARE(::labels(d.whoOptions()), labels);
        // The first option is chosen from the start; without options the choice is empty.
        QCOMPARE(d.who(), labels.isEmpty() ? QString() : d.whoOptions().first().toMap().value("key").toString());
    }

    // Each add checks the player, the range of the kind and the pair rule.
    void adding_data() {
        // Each row fills either "error" or "label": an add is refused with a message or gives an
        // item.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("label");
        QTest::newRow("max") << "home:1" << "max" << "180" << "" << "180 · Jonas Behrens „Joe“ (Heim)";
        QTest::newRow("181") << "home:1" << "max" << "181" << "Max (171–180): 171 bis 180" << "";
        QTest::newRow("abc") << "away:11" << "max" << "abc" << "Max (171–180): 171 bis 180" << "";
        // Blanks around the number do not matter.
        QTest::newRow("high finish") << "away:12" << "hf" << " 121 " << "" << "High Finish 121 · Anja Lindner (Gast)";
        QTest::newRow("high finish too low") << "away:12" << "hf" << "99" << "High Finish: 100 bis 170" << "";
        QTest::newRow("short leg of the pair") << "home:pair" << "sl" << "12" << "" << "Short Leg 12 Darts · Doppelpaar (Heim)";
        QTest::newRow("short leg too long") << "home:2" << "sl" << "19" << "Short Leg (Darts): 9 bis 18" << "";
        // 120 would be a valid high finish, so that only the pair rule can refuse it. A short leg,
        // two rows up, may belong to the pair.
        QTest::newRow("pair with a finish") << "home:pair" << "hf" << "120" << "Max und High Finish bitte einem Spieler zuordnen" << "";
    }
    void adding() {
        QFETCH(QString, who);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, error);
        QFETCH(QString, label);
        HighlightsDialogState d;
        setUp(d, {1, 2}, {11, 12});
        d.setWho(who);
        d.setKind(kind);
        // Has to come after setKind(), which sets the value itself: "180" for a max, nothing for a
        // high finish.
        d.setValueText(value);
        d.add();
        QCOMPARE(d.error(), error);
        QCOMPARE(d.itemLabels(), label.isEmpty() ? QStringList() : QStringList{label});
        if (label.isEmpty()) return;
        const QJsonObject item = d.items().first().toObject();
        // The key of a choice is the side and the player's id around a colon: "away:12" gives the
        // side "away" and the id 12, "home:pair" gives a null id.
        QCOMPARE(item.value("side").toString(), who.section(':', 0, 0));
        QCOMPARE(item.value("playerId"), who.endsWith("pair") ? QJsonValue(QJsonValue::Null) : QJsonValue(who.section(':', 1).toInt()));
        // QJsonObject returns its keys sorted, so the order here is alphabetical. The comparison
        // also shows that an item has no members beyond these four.
        QCOMPARE(item.keys(), QStringList({"kind", "playerId", "side", "value"}));
        // The inputs stay, so the same highlight can be added again.
        d.add();
        QCOMPARE(d.itemLabels().size(), 2);
    }

    void noPlayerNoHighlight() {
        HighlightsDialogState d;
        setUp(d, {}, {});
        // The kind and value at the start, a max of 180, are valid, so the missing player is the
        // only reason to refuse.
        d.add();
        QCOMPARE(d.error(), QStringLiteral("Spieler wählen"));
        QVERIFY(d.result().isEmpty());
    }

    void kindSwitchSetsTheValue() {
        HighlightsDialogState d;
        setUp(d, {1}, {11});
        QCOMPARE(d.valueText(), QStringLiteral("180"));
        d.setKind("hf");
        // A high finish has no usual value to offer, so the 180 of the max must not stay behind.
        QCOMPARE(d.valueText(), QString());
        d.setKind("sl");
        QCOMPARE(d.valueLabel(), QStringLiteral("Darts"));
        d.setKind("max");
        QCOMPARE(d.valueText(), QStringLiteral("180"));
        QCOMPARE(d.valueLabel(), QStringLiteral("Wert"));
    }

    // Earlier highlights come first, cut to their four members; removing takes one out.
    void earlierHighlightsAndRemoval() {
        HighlightsDialogState d;
        setUp(d, {1}, {11},
              {QVariantMap{{"side", "away"}, {"playerId", 11}, {"kind", "hf"}, {"value", 140}, {"id", 5}},
               QVariantMap{{"side", "home"}, {"playerId", 1}, {"kind", "max"}, {"value", 177}}});
        QCOMPARE(d.itemLabels(), QStringList({"High Finish 140 · Dennis Krüger (Gast)", "177 · Jonas Behrens „Joe“ (Heim)"}));
        // Nothing was chosen, so this adds the defaults: a max of 180 for the first option, Jonas
        // Behrens.
        d.add();
        // The list goes from 140, 177, 180 to 177, 180: the new highlight was put at the end, and
        // the later ones move up by one.
        d.remove(0);
        const QVariantList result = d.result();
        QCOMPARE(result.size(), 2);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(result.at(0).toMap(), (QVariantMap{{"side", "home"}, {"playerId", 1}, {"kind", "max"}, {"value", 177}}));
        QCOMPARE(result.at(1).toMap().value("value").toInt(), 180);
    }

    // ---- View ----------------------------------------------------------

    // Each input keeps a label in sight, also when it holds a value ("180");
    // the dialog keeps its place and its height as highlights are added and
    // an error comes, so "Hinzufügen" and "Speichern" do not move under the
    // mouse, and it stays inside the window.
    void labelsShowAndTheDialogStays_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 480") << QSize(800, 480);
        QTest::newRow("1280 x 720") << QSize(1280, 720);
    }
    void labelsShowAndTheDialogStays() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        OpenDialog open(h);
        auto &answer = open.answer;
        QVERIFY(h.waitFor("highlights-add"));
        QObject *dialog = screens::dialogOf(h, "highlights-add");
        // "opened" turns true only when the opening transition is over; measured earlier, the
        // dialog could still be on its way to its place.
        QTRY_VERIFY(dialog->property("opened").toBool());
        // A popup is no item itself, so its background stands for its visible frame.
        QQuickItem *sheet = dialog->property("background").value<QQuickItem *>();
        // Layouts place their items while polishing, so positions are read only after that.
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        const QRectF frame = inScene(sheet);
        // The places before the first add, which unmoved() compares with after each change.
        const QRectF add = inScene(h.find("highlights-add")), save = inScene(h.find("highlights-save"));
        const QRectF window(QPointF(0, 0), QSizeF(size));
        QVERIFY2(within(frame, window), "past the window");
        QCOMPARE(screens::dialogMisfits(dialog), QStringList());
        // "Speichern" keeps from the right edge what the content keeps from the left.
        const qreal inset = inScene(dialog->property("contentItem").value<QQuickItem *>()).left() - frame.left();
        // One pixel of difference is let through for rounding: with an inset of 20, "Speichern"
        // may end 19 to 21 px from the right edge.
        QVERIFY2(qAbs(frame.right() - save.right() - inset) <= 1,
                 qPrintable(QStringLiteral("„Speichern“ %1 px from the right edge, the content %2 px from the left")
                                .arg(frame.right() - save.right()).arg(inset)));

        // The item names also serve as failure messages, so a failed check tells which field it
        // was.
        const struct {
            const char *label, *text, *input;
        } fields[] = {{"highlights-who-label", "Wer", "highlights-who"},
                      {"highlights-kind-label", "Art", "highlights-kind"},
                      {"highlights-value-label", "Wert", "highlights-value"}};
        for (const auto &f : fields) {
            QQuickItem *label = h.find(QLatin1String(f.label));
            QVERIFY2(label && label->isVisible(), f.label);
            QCOMPARE(label->property("text").toString(), QString::fromUtf8(f.text));
            // The label has to end above its input, with half a pixel of overlap allowed.
            QVERIFY2(inScene(label).bottom() <= inScene(h.find(QLatin1String(f.input))).top() + 0.5, f.label);
            QVERIFY2(within(inScene(label), inScene(sheet)), f.label);
        }
        QCOMPARE(h.text("highlights-value"), QStringLiteral("180"));
        // The kind is read whole, not cut at its end.
        QQuickItem *kindText = h.find("highlights-kind")->property("contentItem").value<QQuickItem *>();
        // The paddings count towards the width but hold no text: a width of 100 with paddings of
        // 10 and 30 leaves 60 for the name of the kind.
        const qreal room = kindText->width() - kindText->property("leftPadding").toReal() - kindText->property("rightPadding").toReal();
        QVERIFY2(kindText->property("contentWidth").toReal() <= room + 0.5, qPrintable(QString::number(room)));
        QCOMPARE(h.find("highlights-who")->property("displayText").toString(), QStringLiteral("Heim · Jonas Behrens „Joe“"));

        // Returns what moved, or an empty string if nothing did. It cannot use QVERIFY itself,
        // since that macro returns without a value; the callers check the string.
        const auto unmoved = [&](const QString &after) {
            if (!QQuickTest::qWaitForPolish(h.view())) return QStringLiteral("layouts still busy after %1").arg(after);
            if (inScene(sheet) != frame) return QStringLiteral("the dialog moved or changed its height after %1").arg(after);
            if (inScene(h.find("highlights-add")) != add || inScene(h.find("highlights-save")) != save)
                return QStringLiteral("a button moved after %1").arg(after);
            return QString();
        };
        for (int i = 0; i < 5; ++i) {
            QVERIFY(h.tap(h.find("highlights-add")));
            // The rows are named by their index, so the first add makes "highlight-0". Waiting for
            // the row makes sure that the comparison below sees the dialog with it.
            QTRY_VERIFY(h.find(QStringLiteral("highlight-%1").arg(i)));
            const QString moved = unmoved(QStringLiteral("%1 added").arg(i + 1));
            QVERIFY2(moved.isEmpty(), qPrintable(moved));
        }
        h.shootView(QStringLiteral("highlights-labels"));

        // The kind is set on the state object behind the dialog, without opening the list of
        // kinds.
        auto *logic = dialog->findChild<HighlightsDialogState *>();
        logic->setKind(QStringLiteral("sl"));
        QTRY_COMPARE(h.find("highlights-value-label")->property("text").toString(), QStringLiteral("Darts"));
        QVERIFY(h.find("highlights-value-label")->isVisible());
        // The field holds no number from 9 to 18 now, so this add brings the error whose effect on
        // the layout is measured next.
        QVERIFY(h.tap(h.find("highlights-add")));
        QTRY_COMPARE(h.text("highlights-error"), QStringLiteral("Short Leg (Darts): 9 bis 18"));
        const QString moved = unmoved(QStringLiteral("the error"));
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        QVERIFY(within(inScene(h.find("highlights-error")), frame));

        // Closing here and waiting for the answer leaves nothing for OpenDialog to clean up, and
        // the check for QML warnings then covers the closing too.
        h.key(Keys::escape);
        QTRY_VERIFY(answer.isReady());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The value field has the keys when the dialog opens: a typed value and
    // Enter add it, the next typed value replaces it. Once it holds entries
    // a click beside the dialog keeps it open; an untouched one closes so.
    void typedValuesAndAClickBeside() {
        ViewHarness h(QSize(800, 480));
        {
            // The block ends the first dialog's life before the second one opens in the same
            // window.
            OpenDialog untouched(h);
            QObject *dialog = screens::dialogOf(h, "highlights-add");
            QTRY_VERIFY(dialog->property("opened").toBool());
            // A point near the window's lower left corner, beside the dialog.
            QTest::mouseClick(h.view(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 470));
            QTRY_VERIFY(untouched.answer.isReady());
            // Dismissing gives no value at all, which differs from saving an empty list.
            QVERIFY(!QCoro::waitFor(untouched.answer).has_value());
        }
        OpenDialog open(h);
        QObject *dialog = screens::dialogOf(h, "highlights-add");
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Typed without clicking the field first: this works only if it has the focus on opening.
        h.type(QStringLiteral("177"));
        h.key(Keys::enter);
        // If the first value stayed in the field, this would make "177171", which is out of range,
        // and the second row would not appear. The two adds also cover both Enter keys.
        h.type(QStringLiteral("171"));
        h.key(Keys::numpadEnter);
        QTRY_VERIFY(h.find("highlight-1"));
        for (const auto &[row, text] : {std::pair{"highlight-0", "177 · Jonas Behrens „Joe“ (Heim)"}, {"highlight-1", "171 · Jonas Behrens „Joe“ (Heim)"}})
            QCOMPARE(screens::findIn(h.find(row), "highlight-text")->property("text").toString(), QString::fromUtf8(text));
        // The press outside is handled as it arrives: a dialog it closes is no longer opened.
        QTest::mouseClick(h.view(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 470));
        QVERIFY(dialog->property("opened").toBool());
        QVERIFY(!open.answer.isReady());
        QVERIFY(h.tap(h.find("highlights-save")));
        QTRY_VERIFY(open.answer.isReady());
        const std::optional<QVariant> answer = QCoro::waitFor(open.answer);
        QVERIFY(answer);
        QList<int> values;
        // The answer is the list of items in the order they were added.
        for (const QVariant &item : answer->toList()) values.append(item.toMap().value("value").toInt());
        QCOMPARE(values, QList<int>({177, 171}));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A double at 800 x 480, five highlights added one after the other: each
    // tap on "Hinzufügen" lands, the list scrolls, the rows to add one stay
    // in the dialog, and the "Wer" list opens inside it.
    void manyItemsAt800x480() {
        ViewHarness h(QSize(800, 480));
        OpenDialog open(h);
        auto &answer = open.answer;
        QVERIFY(h.waitFor("highlights-add"));
        QObject *dialog = screens::dialogOf(h, "highlights-add");
        QVERIFY(dialog);
        QQuickItem *sheet = dialog->property("background").value<QQuickItem *>();
        // A list that fits shows no scroll bar.
        const auto barShown = [&] {
            // The scroll bar is looked up by its class among the list's children. It may be
            // visible and yet faded out, so its opacity counts as well.
            QQuickItem *list = h.find("highlights-list");
            for (QQuickItem *child : list->childItems())
                if (child->inherits("QQuickScrollBar")) return child->isVisible() && child->opacity() > 0.01;
            return false;
        };
        QVERIFY(!barShown());
        for (int i = 0; i < 5; ++i) {
            QVERIFY(screens::tap(h, "highlights-add"));
            QTRY_VERIFY2(h.find(QStringLiteral("highlight-%1").arg(i)), qPrintable(QStringLiteral("tap %1 added nothing").arg(i + 1)));
        }
        // Five taps make the rows 0 to 4; a sixth would mean that a tap was taken twice.
        QVERIFY(!h.find("highlight-5"));
        // The list scrolls to the newest row, so it has to come to rest before anything in it is
        // measured.
        QTRY_VERIFY(!h.find("highlights-list")->property("moving").toBool());
        QVERIFY(barShown()); // five do not fit: the bar says that the list scrolls

        const QRectF frame = inScene(sheet);
        QVERIFY2(within(frame, QRectF(0, 0, 800, 480)), "the dialog reaches past the window");
        QQuickItem *list = h.find("highlights-list");
        const QRectF viewport = inScene(list);
        for (const char *name : {"highlights-who", "highlights-kind", "highlights-value", "highlights-add"}) {
            const QRectF r = inScene(h.find(name));
            QVERIFY2(within(r, frame), name);
            QVERIFY2(r.top() >= viewport.bottom() - 0.5, name); // below the list, not under it
        }
        // Makes sure that the scrolling checks below mean something: with a list that fits they
        // would pass without any scrolling.
        QVERIFY2(list->property("contentHeight").toReal() > list->height(), "five items fit: nothing to scroll");
        QTRY_VERIFY(within(inScene(h.find("highlight-4")), viewport)); // the last one added shows
        h.shootView(QStringLiteral("highlights-five"));
        // The list stands at its end after the adds; these turns take it back to the first row.
        for (int i = 0; i < 6; ++i) h.wheel(list, 120);
        QTRY_VERIFY2(within(inScene(h.find("highlight-0")), viewport), "the first item cannot be scrolled to");

        // "Wer": six choices, all of them inside the dialog.
        QVERIFY(screens::tap(h, "highlights-who"));
        QObject *popup = h.find("highlights-who")->property("popup").value<QObject *>();
        QTRY_VERIFY(popup->property("opened").toBool());
        QQuickItem *options = popup->property("background").value<QQuickItem *>();
        QVERIFY2(within(inScene(options), frame), "the list opens over the page");
        h.shootView(QStringLiteral("highlights-who"));
        QQuickItem *last = nullptr;
        // Options count from 0, so 5 is the last of the six. The pointer stays null if the list
        // has made no item for that index, and the next check then fails.
        QMetaObject::invokeMethod(popup->property("contentItem").value<QObject *>(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, last), Q_ARG(int, 5));
        QVERIFY(last);
        QVERIFY(within(inScene(last), inScene(options)));
        QVERIFY(h.tap(last));
        QTRY_COMPARE(h.find("highlights-who")->property("displayText").toString(), QStringLiteral("Gast · Doppelpaar"));
        // Waits until the list is gone, so that the Escape below reaches the dialog and not the
        // list.
        QTRY_VERIFY(!popup->property("visible").toBool());

        h.key(Keys::escape);
        QTRY_VERIFY(answer.isReady());
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestHighlightsDialog)
#include "tst_highlights_dialog.moc"
