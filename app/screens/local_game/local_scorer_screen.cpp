#include "local_scorer_screen.h"

#include "kratzer_sync.h"
#include "local_scorer_screen_state.h"
#include "ui/ctx.h"
#include "ui/navigator.h"

#include <QPointer>
#include <QUrl>

LocalGame LocalScorerScreen::kratzerGame(const KratzerHeat &heat) {
    QStringList names;
    for (const KratzerPlayer &p : heat.players) names.append(p.name);
    LocalGame game(heat.doubleOut, 1, names, heat.startScore);
    game.recompute();
    return game;
}

LocalScorerScreen LocalScorerScreen::forKratzer(KratzerMode mode) {
    LocalGame game = kratzerGame(mode.heat);
    // A heat left before its result went out goes on where it stopped.
    for (const auto &[darts, score] : keptHeatVisits(mode.heat.id)) game.add(score, darts);
    return LocalScorerScreen(std::move(game), std::move(mode));
}

namespace {

QCoro::Task<QString> nothing() { co_return QString(); }

} // namespace

QCoro::Task<QString> LocalScorerScreen::openPage(const QObject *context, LocalGame game,
                                                 std::optional<KratzerMode> kratzer) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator) return nothing();
    QPointer<LocalScorerScreenState> state =
        new LocalScorerScreenState(Ctx::session(context), std::move(game), std::move(kratzer));
    auto shown = navigator->pushPage(QStringLiteral("LocalScorerScreen.qml"),
                                 {{QStringLiteral("state"), QVariant::fromValue(state.data())}});
    // The page adopts its state as it is made; one that failed to load did not.
    if (state && !state->parent()) delete state.data();
    return shown;
}

QCoro::Task<bool> LocalScorerScreen::playKratzer(const QObject *context, KratzerMode mode) {
    const QString result = co_await forKratzer(std::move(mode)).open(context);
    co_return result == QLatin1String("true");
}
