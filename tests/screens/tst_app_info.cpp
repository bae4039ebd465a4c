// The release notes of "Was ist neu": the product's history as the dialog
// lists it, newest first, and a release with notes in one group only.

#include "screens_support.h"

#include "screens/app_info/app_info.h"
#include "ui/interaction.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QVersionNumber>

namespace {

// The items of that name below `item`, in the order they are drawn.
QList<QQuickItem *> below(QQuickItem *item, const QString &name) {
    QList<QQuickItem *> out;
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name) out << child;
        // A match is searched too, so items of that name nested in one another are all returned,
        // an outer one before those inside it.
        out << below(child, name);
    }
    return out;
}

} // namespace

class TestAppInfo : public QObject {
    Q_OBJECT
private slots:
    // 18 releases, the newest first: versions and dates well-formed and each
    // one before the one above it, every release with a note, and some with
    // notes on one side only.
    void releaseHistory() {
        const QList<ReleaseNote> &notes = releaseNotes();
        // The count and the newest entry are pinned here, so adding a release means changing these
        // three values; the two dialog tests below also find the newest tile by its version,
        // 0.2.18.
        QCOMPARE(notes.size(), 18);
        QCOMPARE(notes.first().version, QStringLiteral("0.2.18"));
        QCOMPARE(notes.first().date, QStringLiteral("20.11.2026"));
        static const QRegularExpression dateForm(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
        // QVersionNumber stops reading at the first part that is no number, so "0.2.18x" would
        // still parse as 0.2.18; the anchored pattern refuses such a suffix.
        static const QRegularExpression versionForm(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
        bool localOnly = false, leagueOnly = false;
        QVersionNumber newerVersion;
        QDate newerDate;
        for (const ReleaseNote &n : notes) {
            QVERIFY2(dateForm.match(n.date).hasMatch(), qPrintable(n.date));
            QVERIFY2(versionForm.match(n.version).hasMatch(), qPrintable(n.version));
            const QDate date = QDate::fromString(n.date, QStringLiteral("dd.MM.yyyy"));
            // The pattern only checks digits and dots: "31.02.2026" matches it, but gives an
            // invalid QDate and fails here.
            QVERIFY2(date.isValid(), qPrintable(n.date));
            const QVersionNumber version = QVersionNumber::fromString(n.version);
            // Null only in the first round, as the newest release has nothing above it to be
            // compared with.
            if (!newerVersion.isNull()) {
                // Compared number by number, so 0.2.9 counts as older than 0.2.10, which a
                // comparison of strings would turn round. The comparison is strict: a version
                // listed twice fails, and so do two releases of one day in the next check.
                QVERIFY2(version < newerVersion, qPrintable(n.version + QStringLiteral(" after ") + newerVersion.toString()));
                QVERIFY2(date < newerDate, qPrintable(n.date));
            }
            newerVersion = version;
            newerDate = date;
            QVERIFY2(!n.local.isEmpty() || !n.league.isEmpty(), qPrintable(n.version));
            for (const QString &text : n.local + n.league)
                QVERIFY2(!text.isEmpty() && text == text.trimmed(), qPrintable(n.version + QStringLiteral(": ") + text));
            // An empty league list means local notes only, since a release without any note has
            // already failed above.
            localOnly |= n.league.isEmpty();
            leagueOnly |= n.local.isEmpty();
        }
        QVERIFY(localOnly);
        // oneGroupRelease needs such an entry to open.
        QVERIFY(leagueOnly);
    }

    // The notes are longer than the dialog: its scroll bar stands beside the
    // tiles' chevrons, not over them (it covered them), and every chevron
    // shows inside the dialog.
    void scrollBarBesideTheChevrons_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1280, 720), QSize(800, 480)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void scrollBarBesideTheChevrons() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        ViewInteraction ui(h.root());
        auto shown = showAppInfo(&ui, std::nullopt);
        // A failed QVERIFY returns from the test at once, so the dialog is closed from a guard.
        // Declared last, it runs first, while the harness and the interaction still exist. Here it
        // also closes the dialog after a pass, as nothing else does.
        const auto closeAll = qScopeGuard([&] {
            if (!shown.isReady()) h.key(Keys::escape);
        });
        QQuickItem *scroll = h.waitFor(QStringLiteral("appInfo-scroll"));
        QVERIFY(scroll);
        QVERIFY(h.waitFor(QStringLiteral("changelog-0.2.18-head")));
        // Positions are only measured once the pending layout is done.
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        QQuickItem *bar = nullptr;
        // The scroll bar is looked up by its class name among the direct children, and the
        // orientation leaves out a horizontal one.
        for (QQuickItem *child : scroll->childItems())
            if (child->inherits("QQuickScrollBar") && child->property("orientation").toInt() == Qt::Vertical) bar = child;
        QVERIFY(bar);
        // A scroll bar's size is the visible share of the content; at 1 everything fits and the
        // comparison below would prove nothing.
        QVERIFY2(bar->property("size").toReal() < 1, "the notes fit: nothing to scroll");
        const auto rect = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        const QRectF barRect = rect(bar), frame = rect(scroll);
        QVERIFY(barRect.width() > 0);
        int chevrons = 0;
        for (QQuickItem *chevron : below(scroll, QStringLiteral("changelog-chevron"))) {
            // Chevrons scrolled out of the frame are skipped; one that shows in part is still
            // checked.
            if (!chevron->isVisible() || !rect(chevron).intersects(frame)) continue;
            ++chevrons;
            // Half a pixel of overlap is allowed for rounding: with the bar starting at 780, a
            // chevron ending at 780.4 is cut to 779.9 and passes, one ending at 780.6 fails.
            QVERIFY2(!rect(chevron).adjusted(0, 0, -0.5, 0).intersects(barRect), qPrintable(QStringLiteral("a chevron at %1 under the bar at %2")
                                                                       .arg(rect(chevron).right()).arg(barRect.left())));
            QVERIFY(rect(chevron).right() <= frame.right());
        }
        // Guards against a loop that skipped everything: at least four chevrons must have been
        // measured.
        QVERIFY(chevrons > 3);
        h.shootView(QStringLiteral("app-info-scrolled"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Opened, a release with league notes only shows that group alone; a
    // second tile opens beside it, and the first stays open.
    void oneGroupRelease() {
        // The list runs newest first, so this finds the latest release that has league notes only.
        const auto it = std::find_if(releaseNotes().begin(), releaseNotes().end(),
                                     [](const ReleaseNote &n) { return n.local.isEmpty(); });
        QVERIFY(it != releaseNotes().end());
        const ReleaseNote leagueOnly = *it;
        ViewHarness h(QSize(800, 480));
        ViewInteraction ui(h.root());
        auto shown = showAppInfo(&ui, std::nullopt);
        const auto closeAll = qScopeGuard([&] {
            if (!shown.isReady()) h.key(Keys::escape);
        });
        const QString head = QStringLiteral("changelog-") + leagueOnly.version + QStringLiteral("-head");
        screens::reveal(h, head);
        QVERIFY(screens::tap(h, head));
        QQuickItem *tile = h.find(QStringLiteral("changelog-") + leagueOnly.version);
        QStringList titles, texts;
        // The groups may appear only some time after the tap, so they are awaited before titles
        // and notes are collected.
        QTRY_VERIFY(!below(tile, QStringLiteral("changelog-group")).isEmpty());
        for (QQuickItem *group : below(tile, QStringLiteral("changelog-group")))
            if (group->isVisible()) titles << group->property("modelData").toMap().value("title").toString();
        for (QQuickItem *note : below(tile, QStringLiteral("changelog-note")))
            if (note->isVisible()) texts << note->property("text").toString();
        QCOMPARE(titles, QStringList{"Liga- und Turnierverwaltung"});
        // Compares wording, order and number, so a missing, doubled or foreign note fails.
        QCOMPARE(texts, leagueOnly.league);

        QVERIFY(screens::tap(h, QStringLiteral("changelog-0.2.18-head")));
        // The newest release has notes on both sides, hence two groups.
        QTRY_COMPARE(below(h.find(QStringLiteral("changelog-0.2.18")), QStringLiteral("changelog-group")).size(), 2);
        QCOMPARE(tile->property("open").toBool(), true);
        h.shootView(QStringLiteral("app-info"));
        QVERIFY(screens::tap(h, QStringLiteral("appInfo-close")));
        // Closing by the button completes the result, so the guard then sends no Escape.
        QTRY_VERIFY(shown.isReady());
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestAppInfo)
#include "tst_app_info.moc"
