/*
 * Builds a heat's game and runs the scorer page for it. The game is made from the heat's players
 * and rules, the visits kept on the device are replayed into it, and the page is pushed with game
 * and mode as its properties. The awaited page result then tells whether the heat's result was
 * accepted.
 */
#include "local_scorer_screen.h"

#include "kratzer_sync.h"
#include "ui/interaction.h"
#include "ui/shown_text.h"

LocalGame LocalScorerScreen::kratzerGame(const KratzerHeat &heat) {
    QStringList names;
    // The game knows its players by their place: the names are for showing only.
    for (const KratzerPlayer &p : heat.players) names.append(shownText(p.name));
    LocalGame game(heat.doubleOut, 1, names, heat.startScore);
    game.recompute();
    return game;
}

LocalGame LocalScorerScreen::resumedKratzerGame(const KratzerHeat &heat) {
    LocalGame game = kratzerGame(heat);
    // The kept pairs hold darts first, while add() takes the score first.
    for (const auto &[darts, score] : keptHeatVisits(heat.id)) game.add(score, darts);
    return game;
}

QVariantMap LocalScorerScreen::pageProperties(LocalScorerGame opened) {
    return {{QStringLiteral("game"), QVariant::fromValue(std::move(opened))}};
}

QVariantMap LocalScorerScreen::pageProperties(LocalGame game, std::optional<KratzerMode> kratzer) {
    return pageProperties(LocalScorerGame{std::move(game), std::move(kratzer)});
}

QCoro::Task<bool> LocalScorerScreen::playKratzer(QPointer<Interaction> ui, KratzerMode mode) {
    if (!ui) co_return false;
    // Read before the mode moves: the order of arguments is not fixed.
    LocalGame game = resumedKratzerGame(mode.heat);
    const QVariantMap properties = pageProperties(std::move(game), std::move(mode));
    auto shown = ui->push(page(), properties);
    const QString result = co_await std::move(shown);
    // Closing the page in another way yields a different text and so counts as not accepted.
    co_return result == QLatin1String("true");
}

QCoro::Task<bool> LocalScorerScreen::playKratzer(const QObject *context, KratzerMode mode) {
    ViewInteraction ui(context);
    // Lives in this coroutine's frame, so it has to stay until the inner task is done; that is why
    // the task is awaited here and not simply returned.
    auto played = playKratzer(QPointer<Interaction>(&ui), std::move(mode));
    co_return co_await std::move(played);
}
