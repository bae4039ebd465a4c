#include "local_summary_screen.h"

#include "local_summary_screen_state.h"
#include "ui/navigator.h"

#include <QPointer>
#include <QUrl>

namespace {

QCoro::Task<QString> nothing() { co_return QString(); }

} // namespace

QCoro::Task<QString> LocalSummaryScreen::open(const QObject *context, LocalGame game, bool allowRematch,
                                              std::optional<QString> subtitle) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator) return nothing();
    QPointer<LocalSummaryScreenState> state = new LocalSummaryScreenState(std::move(game), allowRematch, std::move(subtitle));
    auto shown = navigator->pushPage(QStringLiteral("LocalSummaryScreen.qml"),
                                 {{QStringLiteral("state"), QVariant::fromValue(state.data())}});
    if (state && !state->parent()) delete state.data();
    return shown;
}
