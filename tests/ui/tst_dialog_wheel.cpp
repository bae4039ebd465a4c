// The mouse wheel over dialogs: it scrolls the list of the dialog on top and
// nothing under it, also where a dialog or a drop-down opens from a dialog
// (the remembered players and the computer picker over the local setups).

#include "screens/screens_support.h"
#include "support/await.h"
#include "support/view_harness.h"
#include "ui/dialogs.h"

#include <QTest>
#include <functional>
#include <optional>

namespace {

QRectF sceneRect(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The lists (flickables) shown in the item and below it.
void collectLists(QQuickItem *item, QList<QQuickItem *> &out) {
    if (!item || !item->isVisible()) return;
    if (item->inherits("QQuickFlickable")) out.append(item);
    for (QQuickItem *child : item->childItems()) collectLists(child, out);
}

// The innermost list of the item's tree under the point that a person can
// scroll (the wheel's), or null.
QQuickItem *listAt(QQuickItem *root, QPointF scenePos) {
    QList<QQuickItem *> lists;
    collectLists(root, lists);
    QQuickItem *found = nullptr;
    for (QQuickItem *list : lists)
        if (list->property("interactive").toBool() && sceneRect(list).contains(scenePos) && (!found || found->isAncestorOf(list)))
            found = list;
    return found;
}

bool canScroll(const QQuickItem *list) {
    return list->property("interactive").toBool() && list->property("contentHeight").toReal() > list->height() + 1;
}

// The middle of the largest part of the list that lies over a list of the
// other tree that could scroll; none when there is no such part.
std::optional<QPointF> overScrollingList(QQuickItem *list, QQuickItem *lower) {
    QList<QQuickItem *> lists;
    collectLists(lower, lists);
    QRectF best;
    for (QQuickItem *l : lists) {
        const QRectF part = sceneRect(list) & sceneRect(l);
        if (canScroll(l) && part.width() * part.height() > best.width() * best.height()) best = part;
    }
    if (best.isEmpty()) return std::nullopt;
    return best.center();
}

// Where each list stands (its contentY), to compare before and after.
QStringList positions(const QList<QQuickItem *> &lists) {
    QStringList out;
    for (QQuickItem *list : lists)
        out.append(QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(list->metaObject()->className()), list->objectName())
                       .arg(list->property("contentY").toReal()));
    return out;
}

// The popup that shows the item, or null.
QObject *popupOf(QQuickItem *item) {
    for (QQuickItem *i = item; i; i = i->parentItem())
        for (QObject *o = i; o; o = o->parent())
            if (o->inherits("QQuickPopup")) return o;
    return nullptr;
}

// A point on a list of the tree that could scroll, outside the covered part
// of the window; none when that covers them all.
std::optional<QPointF> besideCover(QQuickItem *root, QRectF covered) {
    QList<QQuickItem *> lists;
    collectLists(root, lists);
    for (QQuickItem *l : lists) {
        if (!canScroll(l)) continue;
        const QRectF r = sceneRect(l);
        const QList<QRectF> strips{QRectF(QPointF(r.left(), r.top()), QPointF(qMin(r.right(), covered.left()), r.bottom())),
                                   QRectF(QPointF(qMax(r.left(), covered.right()), r.top()), r.bottomRight()),
                                   QRectF(r.topLeft(), QPointF(r.right(), qMin(r.bottom(), covered.top()))),
                                   QRectF(QPointF(r.left(), qMax(r.top(), covered.bottom())), r.bottomRight())};
        for (const QRectF &strip : strips)
            if (strip.width() >= 8 && strip.height() >= 8) return strip.center();
    }
    return std::nullopt;
}

// The item a popup draws itself in (its frame and content).
QQuickItem *popupItemOf(QObject *popup) {
    auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

bool settled(ViewHarness &h, QObject *popup) {
    return popup && QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }) &&
           QQuickTest::qWaitForPolish(h.view());
}

// Opens something over the setup dialog; gives the list in it that the wheel
// should scroll, or null.
using Opener = std::function<QQuickItem *(ViewHarness &)>;

Opener tapFor(const QString &button, const QString &list) {
    return [button, list](ViewHarness &h) {
        screens::reveal(h, button);
        return screens::tap(h, button) ? h.waitFor(list) : nullptr;
    };
}

// The drop-down of the first seat's handicap start; it opens at the seat's
// start, the first of the list.
QQuickItem *openHandicapChoices(ViewHarness &h) {
    QQuickItem *box = h.waitFor(QStringLiteral("handicap-0"));
    if (!box || !h.tap(box)) return nullptr;
    QObject *popup = box->property("popup").value<QObject *>();
    return popup && settled(h, popup) ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
}

// Seats with their own starts, so that the setup is longer than its dialog.
QStringList longSetup(int seats) {
    const QStringList names{"Anna", "Jörg", "Tim", "Uwe"};
    QStringList entries, starts;
    for (int i = 0; i < seats; ++i) {
        entries << QStringLiteral("name:") + names[i];
        starts << QString::number(101 + 100 * i);
    }
    return entries + QStringList{"mode:501", "do:1", "mo:0", "di:0", QStringLiteral("hc:") + starts.join(QLatin1Char(',')), "legs:3"};
}

// Turns the wheel where the mouse is, as a hand does: the mouse moves there first.
void wheelAt(ViewHarness &h, QPointF at, int dy, int turns = 1) {
    QTest::mouseMove(h.view(), at.toPoint());
    for (int i = 0; i < turns; ++i) h.wheelAt(at, dy);
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestDialogWheel : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(QTest::qWaitFor([] { return openDialogCount() == 0; })); }

    // A dialog over a setup dialog: the wheel scrolls its list, down and up
    // again; the setup under it and the page under both stay where they were,
    // also where the top list has reached its end or the wheel turns over the
    // top dialog's title or over the setup beside it.
    void stackedDialog_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("seats");
        QTest::addColumn<Opener>("open");
        const Opener sheet = tapFor(QStringLiteral("pick-0"), QStringLiteral("player-list-names"));
        const Opener bots = tapFor(QStringLiteral("add-bot"), QStringLiteral("botLevelDialog-content"));
        QTest::newRow("players over X01, 1280x720") << QSize(1280, 720) << "x01" << 4 << sheet;
        QTest::newRow("players over X01, 800x480") << QSize(800, 480) << "x01" << 4 << sheet;
        QTest::newRow("players over Half-It, 1280x600") << QSize(1280, 600) << "halfit" << 4 << sheet;
        QTest::newRow("players over Half-It, 800x400") << QSize(800, 400) << "halfit" << 4 << sheet;
        QTest::newRow("computers over X01, 800x400") << QSize(800, 400) << "x01" << 3 << bots;
        QTest::newRow("handicap drop-down over X01, 800x480") << QSize(800, 480) << "x01" << 3 << Opener(openHandicapChoices);
    }
    void stackedDialog() {
        QFETCH(QSize, size);
        QFETCH(QString, card);
        QFETCH(int, seats);
        QFETCH(Opener, open);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QStringList names;
        for (int i = 1; i <= 40; ++i) names << QStringLiteral("Spielerin %1").arg(i);
        QVERIFY(runTask(h.session()->addLocalPlayers(names)));
        QVERIFY(runTask(h.session()->setLastLocalSetup(longSetup(seats))));
        QQuickItem *page = h.show(QStringLiteral("LocalModeScreen.qml"));
        QVERIFY(page);
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-") + card));
        QObject *setup = popupOf(h.waitFor(QStringLiteral("start-game")));
        QVERIFY(settled(h, setup));
        QList<QQuickItem *> under; // every list under the top dialog
        collectLists(page, under);
        collectLists(popupItemOf(setup), under);

        QQuickItem *list = open(h);
        QVERIFY(list);
        QObject *top = popupOf(list);
        QVERIFY(top != setup && settled(h, top));
        QVERIFY2(canScroll(list), "the top list fits: nothing to scroll");
        QVERIFY(list->property("atYBeginning").toBool());
        const std::optional<QPointF> over = overScrollingList(list, popupItemOf(setup));
        QVERIFY2(over, "no list to scroll under the top one");
        const QPointF centre = *over;
        const QStringList before = positions(under);

        wheelAt(h, centre, -120, 3);
        QTRY_VERIFY2(list->property("contentY").toReal() > 0, "the top list did not scroll");
        QCOMPARE(positions(under), before);

        // At its end the list takes no more, and what it leaves goes nowhere.
        QTRY_VERIFY(!list->property("moving").toBool());
        const qreal end = list->property("originY").toReal() + list->property("contentHeight").toReal() - list->height();
        list->setProperty("contentY", end);
        QVERIFY(list->property("atYEnd").toBool());
        wheelAt(h, centre, -120, 5);
        // Nor does a wheel over the part of the top dialog without a list, or
        // over the dialog under it, where it shows beside the top one (a
        // drop-down is no dialog: beside it the wheel scrolls as on a page).
        QQuickItem *frame = popupItemOf(top);
        QList<QPointF> elsewhere{frame->mapToScene(QPointF(frame->width() / 2, 4))};
        if (top->property("modal").toBool()) {
            const std::optional<QPointF> lowerShows = besideCover(popupItemOf(setup), sceneRect(frame));
            QVERIFY2(lowerShows, "the top dialog covers every list under it");
            elsewhere.append(*lowerShows);
        }
        for (const QPointF at : elsewhere) {
            wheelAt(h, at, -120);
            wheelAt(h, at, 120);
        }
        QTest::qWait(50); // a wheel that got through moves a list at once
        QCOMPARE(positions(under), before);

        wheelAt(h, centre, 120, 3);
        QTRY_VERIFY2(list->property("contentY").toReal() < end - 1, "the top list did not scroll back");
        QCOMPARE(positions(under), before);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // One dialog over a page: its list scrolls under the wheel; the page
    // does not, neither under the dialog nor beside it, where the dimmed page shows.
    void singleDialog_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("800x480") << QSize(800, 480);
    }
    void singleDialog() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        const screens::HostWindow window;
        QVERIFY(window.ready());
        QVERIFY(runTask(h.session()->setLastLocalSetup(longSetup(4))));
        QQuickItem *page = h.show(QStringLiteral("LocalModeScreen.qml"));
        QVERIFY(page);
        QQuickItem *pageList = h.find(QStringLiteral("area-scroll"));
        QVERIFY(pageList);
        pageList->setProperty("contentHeight", 3000); // a page that could scroll under the dialog
        wheelAt(h, sceneRect(pageList).center(), -120);
        QTRY_VERIFY2(pageList->property("contentY").toReal() > 0, "the page takes no wheel");
        QTRY_VERIFY(!pageList->property("moving").toBool());
        pageList->setProperty("contentY", 0);
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-x01")));
        QObject *setup = popupOf(h.waitFor(QStringLiteral("start-game")));
        QVERIFY(settled(h, setup));
        QVERIFY2(canScroll(pageList), "the page fits: nothing to scroll");
        QQuickItem *frame = popupItemOf(setup);
        QQuickItem *list = listAt(frame, sceneRect(h.find(QStringLiteral("name-0"))).center());
        QVERIFY2(list && canScroll(list), "the setup fits: nothing to scroll");
        const QPointF centre = sceneRect(list).center();

        wheelAt(h, centre, -120, 3);
        QTRY_VERIFY2(list->property("contentY").toReal() > 0, "the dialog's list did not scroll");
        QCOMPARE(pageList->property("contentY").toReal(), 0.0);
        const QPointF beside(sceneRect(frame).left() / 2, centre.y());
        wheelAt(h, beside, -120, 3);
        QTest::qWait(50);
        QCOMPARE(pageList->property("contentY").toReal(), 0.0);
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestDialogWheel)
#include "tst_dialog_wheel.moc"
