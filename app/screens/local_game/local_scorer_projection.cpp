/*
 * Turns the current game into the texts and per-seat values the scorer's views display, working
 * them out on each call and changing nothing. seat() is the common base: the panels, the keyboard
 * sides and the scoreboard take rest, mark, legs and average from it, so they agree, and add
 * history or statistics on top. While a computer throws, the reveal step feeds into the shown rest
 * and takes over the suggestion line and the footer. A heat switches the titles and the result to
 * tournament wording and has no finish help.
 */
#include "local_scorer_projection.h"

namespace {

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

QString legsLabel(int legsToWin) {
    return legsToWin == 1 ? QStringLiteral("1 Leg") : QStringLiteral("First to ") + QString::number(legsToWin);
}

ScoredVisit scored(const LocalVisit &v) { return {v.bust, v.checkout, v.darts, v.score}; }

} // namespace

QString LocalScorerProjection::title() const {
    if (kratzer) {
        QString t = kratzer->tournamentName + QStringLiteral(" · Kratzer · Runde ") + QString::number(kratzer->heat.round);
        if (kratzer->heat.board) t += QStringLiteral(" · Board ") + QString::number(*kratzer->heat.board);
        return t;
    }
    return game.modeLabel() + QStringLiteral(" · ") + legsLabel(game.legsToWin);
}

QString LocalScorerProjection::toolbarTitle(bool pcView) const {
    if (kratzer) return title();
    if (pcView) return game.modeLabel();
    return title() + QStringLiteral(" · Leg ") + QString::number(game.legNo());
}

QString LocalScorerProjection::keyboardTitle() const {
    if (kratzer) return QStringLiteral("Kratzer · Runde ") + QString::number(kratzer->heat.round);
    return QStringLiteral("Leg ") + QString::number(game.legNo()) + QStringLiteral(" · ") + legsLabel(game.legsToWin);
}

QString LocalScorerProjection::winnerName() const {
    const auto w = game.winner();
    return w ? game.players.value(*w) : QString();
}

QString LocalScorerProjection::winSubtitle() const {
    QStringList legs;
    for (int l : game.legsWon()) legs.append(QString::number(l));
    return legs.join(QStringLiteral(" : ")) + QStringLiteral(" Legs");
}

// kratzerLosers() needs the winner's seat, so a running heat and a plain local game both give an
// empty list.
QList<int> LocalScorerProjection::losers() const {
    if (!kratzer || !game.winner()) return {};
    return kratzerLosers(game.remaining(), *game.winner());
}

QString LocalScorerProjection::kratzerResult() const {
    if (!kratzer || !game.winner()) return {};
    return kratzerResultLine(game.players, game.remaining(), *game.winner());
}

// No value rather than an empty text: footer() passes it on, so the board then has no footer,
// while suggestionLine() turns it into an empty string.
std::optional<QString> LocalScorerProjection::finishHelp() const {
    if (kratzer || !showCheckout) return std::nullopt;
    const QStringList *path = game.suggestion();
    if (!path) return std::nullopt;
    return QStringLiteral("Finish: ") + path->join(QStringLiteral("  ·  "));
}

QString LocalScorerProjection::suggestionLine() const {
    // The order is a priority: a decided game hides the computer's darts, and those hide the
    // finish help. footer() keeps the same order, with shorter texts.
    if (game.winner()) return kratzer ? kratzerResult() : QStringLiteral("Spiel beendet · Sieg für ") + winnerName();
    if (reveal.visit) return game.players.value(game.turn()) + QStringLiteral(":   ") + revealedDarts(reveal);
    return finishHelp().value_or(QString());
}

std::optional<QString> LocalScorerProjection::footer() const {
    if (game.winner()) return kratzer ? kratzerResult() : QStringLiteral("Sieg für ") + winnerName();
    if (reveal.visit) return revealedDarts(reveal);
    return finishHelp();
}

int LocalScorerProjection::starter() const {
    const int n = game.seats();
    // The start moves on by one seat per leg. With 2 seats and offset 1, leg 1 gives seat 1 and
    // leg 2 gives (1 + 2 - 1) % 2 = 0. Adding n before the second modulo keeps a negative offset
    // in range: -1 in leg 1 becomes -1 + 2 = 1. Without seats the modulo would divide by zero,
    // hence the early 0.
    return n == 0 ? 0 : ((game.starterOffset + game.legNo() - 1) % n + n) % n;
}

// The reveal belongs to the seat on turn, and its visit is not in the game yet. That seat's rest
// is therefore worked out from the darts shown so far, while the others show the recorded rest.
int LocalScorerProjection::shownRemaining(int seat) const {
    const int rest = game.remaining().value(seat);
    if (seat != game.turn()) return rest;
    return revealedRest(rest, game.needsIn(seat), reveal);
}

QList<ScoredVisit> LocalScorerProjection::scoredLegVisits(int seat) const {
    QList<ScoredVisit> out;
    for (const LocalVisit &v : game.legVisits(seat)) out.append(scored(v));
    return out;
}

QList<ScoredVisit> LocalScorerProjection::scoredGameVisits(int seat) const {
    QList<ScoredVisit> out;
    // Runs over the visits of all legs in the order thrown, unlike scoredLegVisits(), which stays
    // within the running leg.
    for (const LocalVisit &v : game.visits)
        if (v.seat == seat) out.append(scored(v));
    return out;
}

QList<ThrowEntry> LocalScorerProjection::history(int seat) const {
    // The common start score stands in when starts() has no entry for the seat.
    return ThrowEntry::fromVisits(game.starts().value(seat, game.startScore), scoredLegVisits(seat));
}

ScorerSeat LocalScorerProjection::seat(int s) const {
    ScorerSeat out;
    const auto winner = game.winner();
    out.name = game.players.value(s);
    out.rest = shownRemaining(s);
    // Judged by the shown rest, so the mark follows the computer's darts as they appear. It goes
    // for all seats once someone has won.
    out.mark = winner ? RestMark::None : restMark(out.rest, game.doubleOut, game.masterOut);
    out.active = !winner && game.turn() == s;
    // Compares an optional with a number: without a winner it equals no seat, not even seat 0.
    out.won = winner == s;
    out.legs = game.legsWon().value(s);
    out.startsLeg = !winner && starter() == s;
    const QList<LocalVisit> leg = game.legVisits(s);
    // A bust is tested before the score is read, so such a visit shows the word and not its
    // number.
    out.lastVisit = leg.isEmpty() ? QStringLiteral("–") : leg.last().bust ? QStringLiteral("Bust") : QString::number(leg.last().score);
    for (const LocalVisit &v : leg) out.legDarts += v.darts;
    const PlayerStat stat = game.stats().value(s);
    // Average per three darts over the whole game: 100 points with 6 darts give 100 / 6 * 3 =
    // "50.0". The cast keeps the division from dropping its fraction, and no darts give a dash
    // instead of a division by zero.
    out.average = stat.darts == 0 ? QStringLiteral("–") : oneDecimal(double(stat.points) / stat.darts * 3);
    out.isBot = game.isBot(s);
    return out;
}

KbSide LocalScorerProjection::kbSide(int s) const {
    const ScorerSeat view = seat(s);
    KbSide side;
    side.mark = view.mark;
    side.names = {view.name};
    side.restText = QString::number(view.rest);
    side.active = view.active;
    side.won = view.won;
    side.legs = view.legs;
    side.startsLeg = view.startsLeg;
    side.history = history(s);
    side.stats = kbStats(view.average, scoredGameVisits(s), scoredLegVisits(s));
    return side;
}

QList<KbSide> LocalScorerProjection::kbSides() const {
    QList<KbSide> out;
    for (int s = 0; s < game.seats(); ++s) out.append(kbSide(s));
    return out;
}

QVariantList LocalScorerProjection::panels() const {
    QVariantList out;
    for (int s = 0; s < game.seats(); ++s) {
        const ScorerSeat v = seat(s);
        out.append(QVariantMap{{QStringLiteral("mark"), restMarkName(v.mark)},
                               {QStringLiteral("names"), QStringList{v.name}},
                               {QStringLiteral("active"), v.active},
                               {QStringLiteral("winner"), v.won},
                               {QStringLiteral("legs"), v.legs},
                               {QStringLiteral("rest"), v.rest},
                               {QStringLiteral("entries"), QVariant::fromValue(history(s))},
                               {QStringLiteral("last"), v.lastVisit},
                               {QStringLiteral("darts"), v.legDarts},
                               {QStringLiteral("average"), v.average},
                               {QStringLiteral("startsLeg"), v.startsLeg}});
    }
    return out;
}

BoardState LocalScorerProjection::board() const {
    BoardState b;
    b.title = title();
    if (kratzer)
        b.info = game.modeLabel();
    else
        b.info = game.winner() ? QStringLiteral("Spiel beendet") : QStringLiteral("Leg ") + QString::number(game.legNo());
    // With exactly two seats each side carries the full statistics and the visit history. Any
    // other number of seats gets three short values and no history.
    const bool two = game.seats() == 2;
    for (int s = 0; s < game.seats(); ++s) {
        const ScorerSeat v = seat(s);
        BoardSide side;
        side.name = v.name;
        side.score = QString::number(v.rest);
        side.active = v.active;
        side.won = v.won;
        side.legs = v.legs;
        // A heat is played over a single leg, so 0 is passed in place of a leg target.
        side.legsToWin = kratzer ? 0 : game.legsToWin;
        if (two) {
            side.stats = kbStats(v.average, scoredGameVisits(s), scoredLegVisits(s));
            side.history = history(s);
        } else {
            side.stats = {{QStringLiteral("Letzte"), v.lastVisit},
                          {QStringLiteral("Darts"), QString::number(v.legDarts)},
                          {QStringLiteral("Ø"), v.average}};
        }
        side.startsLeg = v.startsLeg;
        side.mark = v.mark;
        b.sides.append(side);
    }
    b.footer = footer();
    b.footerHighlight = b.footer.has_value();
    b.dots = true;
    return b;
}
