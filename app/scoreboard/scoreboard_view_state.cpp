/*
 * Turns one BoardState into the page name, texts, lists and maps that the views bind to. A new
 * board comes in through setBoard, whose changed() makes the bindings read their getters again;
 * the getters work from m_board at each call and cache nothing. Missing optional values become
 * empty texts, 0 or a fixed default, so the views need not test for them.
 */
#include "scoreboard_view_state.h"

#include <algorithm>

void ScoreboardViewState::setBoard(const QVariant &board) {
    m_variant = board;
    // A variant that is no board gives a default BoardState, while board() still returns the
    // variant as it was set.
    m_board = BoardState::fromVariant(board).value_or(BoardState());
    emit changed();
}

QString ScoreboardViewState::page() const {
    // A summary wins over a message when a board carries both.
    if (m_board.summary) return QStringLiteral("summary");
    if (m_board.message) return QStringLiteral("waiting");
    return QStringLiteral("live");
}

QVariantList ScoreboardViewState::sides() const {
    QVariantList out;
    for (const BoardSide &s : m_board.sides) {
        QVariantList stats;
        for (const auto &[label, value] : s.stats) stats.append(QVariantMap{{"label", label}, {"value", value}});
        out.append(QVariantMap{{"name", s.name},
                               {"score", s.score},
                               {"caption", s.caption.value_or(QString())},
                               {"active", s.active},
                               {"won", s.won},
                               {"legs", s.legs.value_or(0)},
                               {"legsToWin", std::max(0, s.legsToWin.value_or(0))},
                               {"stats", stats},
                               {"mark", restMarkName(s.mark)}});
    }
    return out;
}

bool ScoreboardViewState::twoSided() const {
    // The size is tested first, so the index accesses are reached only with two sides.
    return m_board.sides.size() == 2 && m_board.sides[0].history && m_board.sides[1].history;
}

int ScoreboardViewState::kbLegsToWin() const { return m_board.sides.isEmpty() ? 1 : m_board.sides[0].legsToWin.value_or(1); }

QString ScoreboardViewState::kbTitle() const {
    const std::optional<int> n = m_board.sides.isEmpty() ? std::nullopt : m_board.sides[0].legsToWin;
    if (!n || *n < 1) return QString();
    // With 3 legs to win this reads "Best of 5" (2 · 3 − 1). The qint64 keeps the doubling from
    // overflowing an int.
    return QStringLiteral("Best of ") + QString::number(2 * qint64(*n) - 1);
}

QStringList ScoreboardViewState::matchup() const {
    return m_board.matchup && m_board.matchup->size() == 2 ? *m_board.matchup : QStringList();
}

QString ScoreboardViewState::headline() const { return m_board.summary ? m_board.summary->headline : QString(); }
QString ScoreboardViewState::subline() const { return m_board.summary ? m_board.summary->subline : QString(); }
QStringList ScoreboardViewState::columns() const { return m_board.summary ? m_board.summary->columns : QStringList(); }

QVariantList ScoreboardViewState::rows() const {
    QVariantList out;
    if (!m_board.summary) return out;
    const int columns = int(m_board.summary->columns.size());
    for (const SummaryRow &r : m_board.summary->rows) {
        QVariantList cells;
        // One cell per column, whatever the row holds.
        for (int c = 0; c < columns; ++c) cells.append(QVariantMap{{"text", r.values.value(c)}, {"best", r.best.contains(c)}});
        out.append(QVariantMap{{"name", r.name}, {"winner", r.winner}, {"cells", cells}});
    }
    return out;
}

QVariantList ScoreboardViewState::legs() const {
    QVariantList out;
    if (!m_board.summary) return out;
    for (const BoardLeg &l : m_board.summary->legs)
        out.append(QVariantMap{{"leg", l.leg}, {"winner", l.winner}, {"detail", l.detail}, {"isBreak", l.isBreak}});
    return out;
}

// 1920 × 1080 gives 1.0 and 3840 × 2160 gives 2.0; a window 200 high would give about 0.19 and is
// raised to 0.3.
qreal ScoreboardViewState::scaleFor(qreal width, qreal height) { return std::clamp(std::min(width, height) / 1080.0, 0.3, 3.0); }
