/*
 * Reads board JSON into the shown board, replacing it only after a successful read; without a new
 * palette the last one stays.
 */
#include "scoreboard_app_state.h"

std::optional<QString> ScoreboardAppState::apply(const std::optional<QString> &json) {
    if (!json) {
        m_board.reset();
        emit changed();
        return std::nullopt;
    }
    BoardJsonReading reading = readBoardJson(json->toUtf8());
    if (!reading.board) return reading.error;
    m_board = std::move(reading.board);
    if (reading.palette) m_palette = *reading.palette;
    emit changed();
    return std::nullopt;
}
