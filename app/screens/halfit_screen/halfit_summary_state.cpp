/*
 * Turns a finished game into the texts, flags and sizes the result page shows. The game arrives
 * through the constructor or through take(), and the getters work everything out from it on each
 * call, so no derived value can go stale. Lists per player follow the seat order of the game's
 * players.
 */
#include "halfit_summary_state.h"

#include <QtGlobal>
#include <algorithm>

HalfItSummaryState::HalfItSummaryState(QObject *parent) : ResultPage(parent) {}

HalfItSummaryState::HalfItSummaryState(HalfItGame game, QObject *parent) : ResultPage(parent), m_game(std::move(game)) {}

void HalfItSummaryState::take(const QVariant &result) {
    // Only a variant holding exactly this type is accepted; with anything else the present game
    // stays.
    if (result.metaType() == QMetaType::fromType<HalfItResult>()) m_game = result.value<HalfItResult>().game;
}

namespace {

QStringList namesOf(const HalfItGame &game, const QList<int> &seats) {
    QStringList out;
    for (int seat : seats) out << game.players.value(seat);
    return out;
}

} // namespace

QString HalfItSummaryState::headline() const {
    const QList<int> winners = m_game.winners();
    if (winners.size() == 1) return QStringLiteral("Sieg für ") + m_game.players.value(winners.first());
    return QStringLiteral("Unentschieden: ") + namesOf(m_game, winners).join(QStringLiteral(" & "));
}

QString HalfItSummaryState::subline() const {
    const QList<int> winners = m_game.winners();
    // Tied winners share one score, so the first one's stands for all; without a winner the line
    // shows 0.
    const int score = winners.isEmpty() ? 0 : m_game.scores().value(winners.first());
    return QStringLiteral("mit %1 Punkten").arg(score);
}

QVariantList HalfItSummaryState::winnerFlags() const {
    const QList<int> winners = m_game.winners();
    QVariantList out;
    // With three players and seats 0 and 2 tied, this gives true, false, true.
    for (int i = 0; i < m_game.players.size(); ++i) out << winners.contains(i);
    return out;
}

QVariantList HalfItSummaryState::rounds() const {
    const QList<QList<int>> history = m_game.history();
    QVariantList out;
    for (int r = 0; r < HalfItGame::roundCount; ++r) {
        QVariantList cells;
        for (int p = 0; p < m_game.players.size(); ++p) {
            const auto points = m_game.pointsOf(p, r);
            // Needs a history list for each player, as the index is not checked here.
            const QList<int> &totals = history[p];
            QVariantMap cell;
            // A turn of 30 gives "+30", a turn of 0 gives "½" with halved set; a turn not played
            // gets neither key.
            if (points) {
                cell[QStringLiteral("points")] = *points > 0 ? QStringLiteral("+") + QString::number(*points)
                                                             : QStringLiteral("½");
                cell[QStringLiteral("halved")] = *points == 0;
            }
            // The totals can be shorter than the nine rounds, and the rest stays blank.
            cell[QStringLiteral("total")] = r < totals.size() ? QString::number(totals[r]) : QString();
            cells << cell;
        }
        out << QVariantMap{{QStringLiteral("label"), HalfItTarget::rounds().at(r).label()},
                           {QStringLiteral("cells"), cells}};
    }
    return out;
}

QStringList HalfItSummaryState::finals() const {
    QStringList out;
    for (int s : m_game.scores()) out << QString::number(s);
    return out;
}

QStringList HalfItSummaryState::halved() const {
    QStringList out;
    for (int p = 0; p < m_game.players.size(); ++p) out << QString::number(m_game.halvedCount(p)) + QStringLiteral("×");
    return out;
}

QVariantMap HalfItSummaryState::sheetSizes(qreal width, qreal height) const {
    const int n = qMax(1, int(m_game.players.size()));
    const qreal row = std::clamp((height - 10) / 13, 34.0, 72.0);
    // The width share allows 5.4 font sizes for each of n + 1 columns, a little more than the
    // label (5.2) and the player columns (5) need. Two players in 600 by 600 get a row of about
    // 45.4 and a font of about 19.1, limited by the row.
    const qreal font = std::clamp(std::min(std::clamp(row * 0.42, 14.0, 28.0), (width - 2) / ((n + 1) * 5.4)), 11.0, 28.0);
    const qreal label = std::clamp(5.2 * font, 60.0, 150.0);
    // Players share what the label leaves, but never less than five font sizes each, so in a very
    // narrow space the sheet can come out wider than the given width.
    const qreal column = std::clamp((width - 2 - label) / n, 5 * font, 400.0);
    return {{QStringLiteral("rowHeight"), row},
            {QStringLiteral("fontSize"), font},
            {QStringLiteral("labelWidth"), label},
            {QStringLiteral("columnWidth"), column},
            {QStringLiteral("width"), label + n * column},
            {QStringLiteral("finalFontSize"), 1.3 * font}};
}
