#pragma once
// The scoreboard's page after an X01 game: per-player statistics with the
// best value of each column marked, the winner, the legs score with the mode
// and the breaks, and one chip per won leg.

#include "board_state.h"

#include "rules/local_game.h"

#include <optional>

// The title is the game's mode label when none is given. Reads the game only.
BoardState summaryBoard(const LocalGame &game, const std::optional<QString> &title = std::nullopt);
