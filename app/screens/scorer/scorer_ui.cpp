/*
 * Shows the scorer's dialogs and toasts and moves its pages, looking up the screen's context anew
 * at each call. The dialog methods hand back a task that ends with the answer. closePage() works
 * only while the scorer's page is on top, which closeAbove() works towards by closing popups and
 * popping the pages over it.
 */
#include "scorer_ui.h"

#include "screens/local_game/local_summary_screen.h"
#include "scoreboard/page_watch.h"
#include "ui/ctx.h"
#include "ui/dialogs.h"
#include "ui/layout_rules.h"
#include "ui/navigator.h"
#include "ui/screen_state.h"

#include <QQuickItem>
#include <QQuickWindow>

const QObject *AppScorerUi::context() const { return m_screen->context(); }

QCoro::Task<std::optional<QVariant>> AppScorerUi::dialog(QString file, QVariantMap properties) {
    return openDialog(context(), std::move(file), std::move(properties));
}

QCoro::Task<bool> AppScorerUi::confirmKey(QString title, QString text) { return confirmKeyDialog(context(), title, text); }

QCoro::Task<std::optional<int>> AppScorerUi::correction(bool bust, int score) { return askCorrection(context(), bust, score); }

QCoro::Task<QString> AppScorerUi::summary(LocalGame game, QString subtitle) {
    return LocalSummaryScreen::open(context(), std::move(game), false, std::move(subtitle));
}

void AppScorerUi::toast(const QString &text, bool error) { Ctx::toast(context(), text, error); }

void AppScorerUi::closeAbove() {
    QQuickWindow *window = windowOf(context());
    if (!window) return;
    // Dialogs are popups over the window; every open one goes.
    for (QObject *popup : window->contentItem()->findChildren<QObject *>())
        if (popup->inherits("QQuickPopup") && popup->property("opened").toBool()) QMetaObject::invokeMethod(popup, "close");
    Navigator *navigator = Navigator::of(context());
    QQuickItem *page = PageWatch::pageOf(m_screen);
    if (!navigator || !page) return;
    while (navigator->topPage() && navigator->topPage() != page && navigator->depth() > 0) {
        const int before = navigator->depth();
        navigator->pop();
        // A pop that takes nothing off, say depth 3 before and after, would otherwise loop for
        // ever.
        if (navigator->depth() == before) break;
    }
}

void AppScorerUi::closePage() {
    Navigator *navigator = Navigator::of(context());
    QQuickItem *page = PageWatch::pageOf(m_screen);
    // Popping without the check would close whichever page lies on top.
    if (navigator && page && navigator->topPage() == page) navigator->pop();
}
