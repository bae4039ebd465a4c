/*
 * Builds the summary page of a game in two passes over the seats. The first fills one Column per
 * statistic with raw numbers and counts the breaks; bestOf then compares each column across the
 * seats, and the second pass turns the numbers into texts with the best cells marked. The
 * comparison uses the raw numbers, so two averages that read the same after rounding can still
 * differ in their mark.
 */
#include "summary_board.h"

#include <algorithm>

namespace {

// One column of the table: a value per seat (none when missing), how it
// reads, and which end is best.
struct Column {
    QString heading;
    QList<std::optional<double>> values;
    enum Best { Highest, Fewest } best = Highest;
    // Keeps a value of 0 or less from being marked: when nobody has a 180, that column has no best
    // cell.
    bool zeroNeverBest = false;
};

QString decimal(const std::optional<double> &v) { return v ? QString::number(*v, 'f', 1) : QStringLiteral("–"); }
QString whole(const std::optional<double> &v) { return v ? QString::number(qint64(*v)) : QStringLiteral("–"); }
QString darts(const std::optional<double> &v) { return v ? whole(v) + QStringLiteral(" Darts") : QStringLiteral("–"); }

// The indexes of the columns in which each seat holds the best value.
QList<QList<int>> bestOf(const QList<Column> &columns, int seats) {
    QList<QList<int>> best(seats);
    // With a single seat there is nobody to compare with, so nothing is marked.
    if (seats < 2) return best;
    for (int c = 0; c < columns.size(); ++c) {
        const Column &col = columns[c];
        std::optional<double> top;
        for (const auto &v : col.values) {
            if (!v || (col.zeroNeverBest && *v <= 0)) continue;
            // 18, 15 and 15 in a Fewest column give 15, and the loop below marks both seats that
            // hold it.
            if (!top || (col.best == Column::Highest ? *v > *top : *v < *top)) top = v;
        }
        if (!top) continue;
        for (int s = 0; s < seats; ++s)
            if (col.values[s] && *col.values[s] == *top) best[s].append(c);
    }
    return best;
}

} // namespace

BoardState summaryBoard(const LocalGame &game, const std::optional<QString> &title) {
    const int seats = game.seats();
    const QList<LegSummary> legs = game.legSummaries();
    const std::optional<int> winner = game.winner();

    QList<Column> columns{{QStringLiteral("Legs"), {}},
                          {QStringLiteral("Ø"), {}},
                          {QStringLiteral("First 9"), {}},
                          {QStringLiteral("100+"), {}, Column::Highest, true},
                          {QStringLiteral("180"), {}, Column::Highest, true},
                          {QStringLiteral("High Finish"), {}},
                          {QStringLiteral("Bestes Leg"), {}, Column::Fewest}};
    QList<int> breaks(seats, 0);
    // Each pass appends one value to each of the seven columns, in the order of the headings;
    // bestOf and the rows index by seat and rely on it.
    for (int s = 0; s < seats; ++s) {
        const PlayerStat &stat = game.stats()[s];
        columns[0].values.append(game.legsWon()[s]);
        // 501 points with 15 darts give 501 · 3 / 15 = 100.2; without a dart thrown there is no
        // average and the cell shows a dash.
        columns[1].values.append(stat.darts > 0 ? std::optional<double>(stat.points * 3.0 / stat.darts) : std::nullopt);
        columns[2].values.append(game.firstAverage(s, 9));
        // Counts of 4, 2 and 1 in the three bands add up to 7.
        int hundredPlus = 0;
        for (const auto &[band, count] : game.scoreBands(s))
            if (band == QLatin1String("100+") || band == QLatin1String("140+") || band == QLatin1String("171+")) hundredPlus += count;
        columns[3].values.append(hundredPlus);
        columns[4].values.append(stat.count180);
        columns[5].values.append(stat.highestFinish > 0 ? std::optional<double>(stat.highestFinish) : std::nullopt);
        std::optional<double> bestLeg;
        for (const LegSummary &leg : legs) {
            if (leg.winner != s) continue;
            const double d = leg.darts.value(s);
            if (!bestLeg || d < *bestLeg) bestLeg = d;
            // A break is a leg won by a seat that did not start it.
            if (leg.starter != s) ++breaks[s];
        }
        columns[6].values.append(bestLeg);
    }

    BoardSummary summary;
    summary.headline = winner ? QStringLiteral("Sieg für ") + game.players.value(*winner) : QStringLiteral("Spiel beendet");
    QStringList legsWon, breakCounts;
    for (int s = 0; s < seats; ++s) {
        legsWon.append(QString::number(game.legsWon()[s]));
        breakCounts.append(QString::number(breaks[s]));
    }
    QStringList subline{legsWon.join(QStringLiteral(" : ")) + QStringLiteral(" Legs"), game.modeLabel()};
    if (std::any_of(breaks.begin(), breaks.end(), [](int b) { return b > 0; }))
        subline.append(QStringLiteral("Breaks ") + breakCounts.join(QStringLiteral(" : ")));
    summary.subline = subline.join(QStringLiteral(" · "));
    for (const Column &c : columns) summary.columns.append(c.heading);

    const QList<QList<int>> best = bestOf(columns, seats);
    for (int s = 0; s < seats; ++s) {
        SummaryRow row;
        row.name = game.players.value(s);
        // Same order as the headings, because row.best holds column indexes.
        row.values = {whole(columns[0].values[s]), decimal(columns[1].values[s]), decimal(columns[2].values[s]),
                      whole(columns[3].values[s]), whole(columns[4].values[s]), whole(columns[5].values[s]),
                      darts(columns[6].values[s])};
        // Without a winner the optional equals no seat, so no row is marked.
        row.winner = winner == s;
        row.best = best[s];
        summary.rows.append(row);
    }
    for (const LegSummary &leg : legs) {
        // A leg without a winner gets no chip.
        if (!leg.winner) continue;
        const int w = *leg.winner;
        summary.legs.append({QStringLiteral("Leg ") + QString::number(leg.no), game.players.value(w),
                             QString::number(leg.darts.value(w)) + QStringLiteral(" Darts"), leg.starter != w});
    }

    BoardState board;
    board.title = title.value_or(game.modeLabel());
    board.info = QStringLiteral("Spiel beendet");
    board.summary = summary;
    return board;
}
