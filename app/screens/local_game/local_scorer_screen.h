#pragma once
// Opening the local X01 scorer: for a game set up on this device, or for one
// Kratzer heat of a tournament.

#include "kratzer_mode.h"
#include "rules/local_game.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

class LocalScorerScreen {
public:
    explicit LocalScorerScreen(LocalGame game, std::optional<KratzerMode> kratzer = std::nullopt)
        : game(std::move(game)), kratzer(std::move(kratzer)) {}

    // The heat's game: its players in heat order, one leg, its start score
    // and out rule.
    static LocalScorerScreen forKratzer(KratzerMode mode);
    static LocalGame kratzerGame(const KratzerHeat &heat);

    LocalGame game;
    std::optional<KratzerMode> kratzer;

    // Pushes the scorer above the context's page and yields its result text:
    // "true" once a heat's result was accepted, "" otherwise.
    QCoro::Task<QString> open(const QObject *context) const { return openPage(context, game, kratzer); }
    // For the tournament board: whether the heat's result was accepted.
    static QCoro::Task<bool> playKratzer(const QObject *context, KratzerMode mode);

private:
    static QCoro::Task<QString> openPage(const QObject *context, LocalGame game, std::optional<KratzerMode> kratzer);
};
