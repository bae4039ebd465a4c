#pragma once
// Opening the local X01 scorer: for a game set up on this device, or for one
// Kratzer heat of a tournament. Its page ("LocalScorerScreen.qml") takes the
// game as its `game` property, a LocalScorerGame.

#include "caller/caller_player.h"
#include "kratzer_mode.h"
#include "rules/local_game.h"

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class Interaction;
class QObject;

struct LocalScorerGame {
    std::optional<LocalGame> game;
    std::optional<KratzerMode> kratzer; // a tournament heat
    // What the app leaves unset and a test passes: the seed of the bots'
    // random source (none: a fresh one) and the caller's audio (none: the app's).
    std::optional<quint32> seed = std::nullopt;
    CallerPlayer::Factory clips = {};
};
Q_DECLARE_METATYPE(LocalScorerGame)

class LocalScorerScreen {
public:
    static QString page() { return QStringLiteral("LocalScorerScreen.qml"); }
    static QVariantMap pageProperties(LocalScorerGame opened);
    static QVariantMap pageProperties(LocalGame game, std::optional<KratzerMode> kratzer = std::nullopt);

    // The heat's game: its players in heat order, one leg, its start score
    // and out rule; a heat left before its result went out goes on where it stopped.
    static LocalGame kratzerGame(const KratzerHeat &heat);
    static LocalGame resumedKratzerGame(const KratzerHeat &heat);

    // For the tournament board: plays the heat on the scorer pushed through
    // `ui`, and yields whether the heat's result was accepted.
    static QCoro::Task<bool> playKratzer(QPointer<Interaction> ui, KratzerMode mode);
    // The same over the page of `context`.
    static QCoro::Task<bool> playKratzer(const QObject *context, KratzerMode mode);
};
