// The app's interaction of a screen in the real shell: pages pushed by file
// name yield their result, a screen closes only its own page and only from
// the top, closes what lies above it, and opens the shared dialogs over its
// window.

#include "support/await.h"
#include "support/view_harness.h"

#include "ui/dialogs.h"
#include "ui/screen_state.h"

#include <QTest>

namespace {

// A screen state on a page of the navigator.
class PageState : public ScreenState {
public:
    using ScreenState::ScreenState;
};

QCoro::Task<> keep(QCoro::Task<QString> page, std::optional<QString> *out) { *out = co_await std::move(page); }

} // namespace

class TestInteraction : public QObject {
    Q_OBJECT

private slots:
    void pagesCloseFromTheirOwnScreen() {
        ViewHarness h;
        Navigator *nav = h.navigator();
        std::optional<QString> first, second;
        auto a = keep(nav->pushPage(QStringLiteral("LocalModeScreen.qml")), &first);
        QQuickItem *pageA = nav->topPage();
        QVERIFY(pageA);
        PageState state;
        state.setView(pageA);
        state.start();
        QVERIFY(state.ui().isCurrent());

        auto b = keep(state.ui().push(QStringLiteral("LocalModeScreen.qml"), {}), &second);
        QCOMPARE(nav->depth(), 2);
        QVERIFY(!state.ui().isCurrent());
        state.ui().close(QStringLiteral("x")); // not the top page: nothing closes
        QCOMPARE(nav->depth(), 2);

        state.ui().closeAbove();
        QTRY_COMPARE(second, std::optional<QString>(QString()));
        QCOMPARE(nav->depth(), 1);
        QVERIFY(!first);

        // A dialog over the page is no page: the screen is not current meanwhile.
        QVERIFY(!state.ui().asking());
        auto asked = state.ui().confirmLeaveGame();
        QVERIFY(h.waitFor(QStringLiteral("confirm-ok")));
        QVERIFY(!state.ui().isCurrent());
        QVERIFY(state.ui().asking());
        QVERIFY(h.tap(QStringLiteral("confirm-ok")));
        QCOMPARE(answerOf(asked), true);
        QVERIFY(!state.ui().asking());

        // A question of the window (closing it) stands over the screen as well.
        auto window = confirmDialog(h.root(), QStringLiteral("Quillon beenden?"), QString());
        QVERIFY(h.waitFor(QStringLiteral("confirm-cancel")));
        QVERIFY(state.ui().asking());
        QVERIFY(h.tap(QStringLiteral("confirm-cancel")));
        QCOMPARE(answerOf(window), false);
        QVERIFY(!state.ui().asking());

        state.ui().close(QStringLiteral("fertig"));
        QTRY_COMPARE(first, std::optional<QString>(QStringLiteral("fertig")));
        QCOMPARE(nav->depth(), 0);
        QVERIFY(runTask(std::move(a)));
        QVERIFY(runTask(std::move(b)));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
