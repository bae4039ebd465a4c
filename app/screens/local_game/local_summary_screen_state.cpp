/*
 * Turns a local game into the texts and tables of the statistics page. The game is held as a copy
 * and recomputed once when it is set, and the other methods read from that copy. The cell builders
 * produce one row per seat, markBest flags the top values in a column, and table() converts the
 * rows into maps for the view, chosen by section name. The same game can be published to the
 * external display, and the page closes with a single answer.
 */
#include "local_summary_screen_state.h"

#include "scoreboard/external_display.h"
#include "scoreboard/summary_board.h"
#include <cmath>

namespace {

constexpr int kFirsts[] = {9, 12, 15, 18};

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// Marks the cells that hold the column's best; values compare as shown.
void markBest(QList<QList<SummaryCell>> &rows, qsizetype column, bool needsAboveZero) {
    // With a single seat there is nobody to compare with, so nothing is marked.
    if (rows.size() < 2) return;
    std::optional<double> best;
    for (const auto &row : rows) {
        bool ok = false;
        // The comparison reads the rounded text: 59.96 and 60.04 both show as "60.0", so both are
        // marked. A dash does not parse and is never marked.
        const double v = row[column].text.toDouble(&ok);
        if (ok && (!best || v > *best)) best = v;
    }
    if (!best || (needsAboveZero && *best <= 0)) return;
    for (auto &row : rows) {
        bool ok = false;
        const double v = row[column].text.toDouble(&ok);
        row[column].best = ok && v == *best;
    }
}

QStringList texts(const QList<int> &values, const QString &suffix = {}) {
    QStringList out;
    for (int v : values) out.append(QString::number(v) + suffix);
    return out;
}

} // namespace

LocalSummaryScreenState::LocalSummaryScreenState(QObject *parent) : ScreenState(parent) {}

LocalSummaryScreenState::LocalSummaryScreenState(LocalGame game, bool allowRematch, std::optional<QString> subtitle,
                                                 QObject *parent)
    : ScreenState(parent), m_game(std::move(game)), m_allowRematch(allowRematch), m_subtitle(std::move(subtitle)) {
    m_game.recompute();
}

// A value of another type, or a summary without a game, is ignored without a signal, and the page
// keeps what it had.
void LocalSummaryScreenState::setSummary(const QVariant &summary) {
    if (summary.metaType() != QMetaType::fromType<LocalSummary>()) return;
    const LocalSummary s = summary.value<LocalSummary>();
    if (!s.game) return;
    m_game = *s.game;
    m_game.recompute();
    m_allowRematch = s.allowRematch;
    m_subtitle = s.subtitle;
    m_summary = summary;
    emit changed();
}

QString LocalSummaryScreenState::headline() const {
    const auto w = m_game.winner();
    return w ? QStringLiteral("Sieg für ") + m_game.players.value(*w) : QString();
}

// A break is a leg won by a seat that did not start it. With starters 0, 1, 0 and winners 1, 1, 0
// the result is 0 and 1. Legs without a winner do not count.
QList<int> LocalSummaryScreenState::breaks() const {
    QList<int> out(m_game.seats(), 0);
    for (const LegSummary &leg : m_game.legSummaries())
        if (leg.winner && *leg.winner != leg.starter && *leg.winner >= 0 && *leg.winner < out.size()) ++out[*leg.winner];
    return out;
}

QString LocalSummaryScreenState::gameLine() const {
    QString line = texts(m_game.legsWon()).join(QStringLiteral(" : ")) + QStringLiteral(" Legs · ") + m_game.modeLabel();
    const QList<int> b = breaks();
    if (std::any_of(b.begin(), b.end(), [](int n) { return n > 0; }))
        line += QStringLiteral(" · Breaks ") + texts(b).join(QStringLiteral(" : "));
    return line;
}

QList<QList<SummaryCell>> LocalSummaryScreenState::averageCells() const {
    QList<QList<SummaryCell>> rows;
    for (int s = 0; s < m_game.seats(); ++s) {
        const PlayerStat stat = m_game.stats().value(s);
        QList<SummaryCell> row;
        // Points per three darts: 501 points with 18 darts give 83.5. The cast avoids integer
        // division, and a seat without darts shows a dash instead of dividing by zero.
        row.append({stat.darts == 0 ? QStringLiteral("–") : oneDecimal(double(stat.points) / stat.darts * 3)});
        for (int n : kFirsts) {
            const auto avg = m_game.firstAverage(s, n);
            row.append({avg ? oneDecimal(*avg) : QStringLiteral("–")});
        }
        rows.append(row);
    }
    // The five columns are the overall average plus one for each entry of kFirsts; the limit must
    // follow if that list changes.
    for (qsizetype c = 0; c < 5; ++c) markBest(rows, c, false);
    return rows;
}

// The headings come from seat 0. bandCells fills its cells by position, so scoreBands must give
// each seat the same bands in the same order.
QStringList LocalSummaryScreenState::bandNames() const {
    QStringList out;
    for (const auto &band : m_game.scoreBands(0)) out.append(band.first);
    return out;
}

QList<QList<SummaryCell>> LocalSummaryScreenState::bandCells() const {
    QList<QList<SummaryCell>> rows;
    for (int s = 0; s < m_game.seats(); ++s) {
        QList<SummaryCell> row;
        for (const auto &band : m_game.scoreBands(s)) row.append({QString::number(band.second)});
        rows.append(row);
    }
    const qsizetype columns = rows.isEmpty() ? 0 : rows.first().size();
    // Counts of zero are not marked, so a band that nobody reached has no best cell.
    for (qsizetype c = 0; c < columns; ++c) markBest(rows, c, true);
    return rows;
}

QStringList LocalSummaryScreenState::legNumbers() const {
    QStringList out;
    for (const LegSummary &leg : m_game.legSummaries()) out.append(QString::number(leg.no));
    return out;
}

// An open leg shows the points each seat has left. In a finished leg the winner's cell shows the
// darts used and the others show their rest in brackets, for example "15" and "(40)".
QList<QList<SummaryLegCell>> LocalSummaryScreenState::legCells() const {
    const QList<LegSummary> legs = m_game.legSummaries();
    QList<QList<SummaryLegCell>> rows;
    for (int s = 0; s < m_game.seats(); ++s) {
        QList<SummaryLegCell> row;
        for (const LegSummary &leg : legs) {
            SummaryLegCell cell;
            cell.started = leg.starter == s;
            const QString rest = QString::number(leg.rests.value(s));
            if (!leg.winner) {
                cell.text = rest;
            } else if (*leg.winner == s) {
                cell.text = QString::number(leg.darts.value(s));
                cell.won = true;
            } else {
                cell.text = QLatin1Char('(') + rest + QLatin1Char(')');
            }
            row.append(cell);
        }
        rows.append(row);
    }
    return rows;
}

// The order of the tests matters: a low window is "flat" whatever its width. A size of 1200 by 550
// is too low for both "wide" and "medium" and ends as "list".
QString LocalSummaryScreenState::layoutFor(qreal width, qreal height) {
    if (height < 500) return QStringLiteral("flat");
    if (width >= 1000 && height >= 600) return QStringLiteral("wide");
    if (width >= 600 && height >= 700) return QStringLiteral("medium");
    return QStringLiteral("list");
}

namespace {

QVariantMap column(const QString &title, bool numeric = true) {
    return {{QStringLiteral("title"), title}, {QStringLiteral("numeric"), numeric}};
}

// Each cell carries the same keys, so the view can read them in any section. A `play` of -1 means
// the cell has no starter mark; the legs section replaces it with 1 or 0.
QVariantMap cell(const QString &text, bool best = false, bool strong = false) {
    return {{QStringLiteral("text"), text}, {QStringLiteral("best"), best}, {QStringLiteral("strong"), strong},
            {QStringLiteral("chips"), QStringList()}, {QStringLiteral("play"), -1}};
}

// The values travel as chips and the text stays empty; only an empty list shows a dash as text.
QVariantMap chipCell(const QStringList &chips) {
    QVariantMap c = cell(chips.isEmpty() ? QStringLiteral("–") : QString());
    c.insert(QStringLiteral("chips"), chips);
    return c;
}

} // namespace

// An unknown section gives an empty title, the player column alone and no rows. `flat` only
// shortens headings.
QVariantMap LocalSummaryScreenState::table(const QString &section, bool flat) const {
    QVariantList columns{column(QStringLiteral("Spieler"), false)};
    QVariantList rows;
    QString title;
    const auto w = m_game.winner();
    auto row = [&](int s, const QVariantList &cells) {
        rows.append(QVariantMap{{QStringLiteral("name"), m_game.players.value(s)},
                                {QStringLiteral("winner"), section == QLatin1String("averages") && w == s},
                                {QStringLiteral("cells"), cells}});
    };
    if (section == QLatin1String("averages")) {
        title = QStringLiteral("Averages");
        columns << column(QStringLiteral("Legs")) << column(QStringLiteral("Ø"));
        for (int n : kFirsts) columns << column((flat ? QStringLiteral("F") : QStringLiteral("First ")) + QString::number(n));
        columns << column(QStringLiteral("Darts"));
        const QList<QList<SummaryCell>> cells = averageCells();
        for (int s = 0; s < m_game.seats(); ++s) {
            // The cells must be added in the order of the headings above: legs, average, the first
            // averages, darts.
            QVariantList c{cell(QString::number(m_game.legsWon().value(s)), false, true)};
            for (const SummaryCell &v : cells[s]) c << cell(v.text, v.best);
            c << cell(QString::number(m_game.stats().value(s).darts));
            row(s, c);
        }
    } else if (section == QLatin1String("bands")) {
        title = QStringLiteral("Aufnahmen");
        for (const QString &band : bandNames()) columns << column(band);
        const QList<QList<SummaryCell>> cells = bandCells();
        for (int s = 0; s < m_game.seats(); ++s) {
            QVariantList c;
            for (const SummaryCell &v : cells[s]) c << cell(v.text, v.best);
            row(s, c);
        }
    } else if (section == QLatin1String("highlights")) {
        title = QStringLiteral("Highlights");
        columns << column(QStringLiteral("171–180"), false)
                << column(flat ? QStringLiteral("High Finish") : QStringLiteral("High Finish (100–170)"), false)
                << column(flat ? QStringLiteral("Short Legs") : QStringLiteral("Short Legs (9–18 Darts)"), false);
        for (int s = 0; s < m_game.seats(); ++s) {
            const Highlights h = m_game.highlights(s);
            row(s, {chipCell(texts(h.maxes)), chipCell(texts(h.highFinishes)), chipCell(texts(h.shortLegs, QStringLiteral(" Darts")))});
        }
    } else if (section == QLatin1String("legs")) {
        title = QStringLiteral("Legs");
        // Replaces the player heading instead of adding to it, because here the columns are the
        // legs.
        columns = {column(QStringLiteral("Leg"), false)};
        for (const QString &no : legNumbers()) columns << column(no);
        const QList<QList<SummaryLegCell>> cells = legCells();
        for (int s = 0; s < m_game.seats(); ++s) {
            QVariantList c;
            for (const SummaryLegCell &v : cells[s]) {
                QVariantMap m = cell(v.text, v.won, v.won);
                m.insert(QStringLiteral("play"), v.started ? 1 : 0);
                c << m;
            }
            row(s, c);
        }
    }
    return {{QStringLiteral("title"), title}, {QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}};
}

void LocalSummaryScreenState::publish() {
    // Without an owner: the opener clears it once the page has closed.
    ExternalDisplay::show(summaryBoard(m_game, m_subtitle));
}

void LocalSummaryScreenState::answer(const QString &result) {
    if (m_answered) return;
    // Set before closing, so a second tap or a call made during the close is dropped and the first
    // answer stands.
    m_answered = true;
    ui().close(result);
}
