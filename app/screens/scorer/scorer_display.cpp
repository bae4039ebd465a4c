/*
 * Turns the scorer's state and game into what the views show: titles, layout, score panels,
 * keyboard sides and scoreboard cards. The functions keep no state of their own, so a rebuild
 * simply calls them again. panel() and kbSide() draw on the same small helpers for mark, caption,
 * history and activity, which keeps the two views in agreement. board() builds its cards from
 * KbSide values, so the scoreboard repeats what the keyboard sides hold.
 */
#include "scorer_display.h"

#include "scorer_screen_state.h"

#include "rules/json_values.h"
#include "rules/x01.h"
#include "ui/layout_rules.h"

namespace ScorerDisplay {

namespace {

QString legs(const ScorerGame &g) {
    return QString::number(g.legs(Side::Home)) + QStringLiteral(" : ") + QString::number(g.legs(Side::Away));
}

// Neither side is active once the game is finished or while turn() holds none.
bool active(const ScorerGame &g, Side side) { return !g.finished() && g.turn() == side; }
bool won(const ScorerGame &g, Side side) { return g.finished() && g.winner() == side; }

} // namespace

bool keyboardFits(QSizeF space, bool keyboardLayout, bool dartInput) {
    // Both limits are inclusive: exactly 760 × 420 still fits, and dart input rules the keyboard
    // out at any size.
    return keyboardLayout && !dartInput && space.width() >= 760 && space.height() >= 420;
}

ScorerLayout layout(QSizeF body, bool keyboardLayout, bool dartInput) {
    ScorerLayout l;
    l.keyboard = keyboardFits(body, keyboardLayout, dartInput);
    // The keyboard scorer has no pad, so both pad sizes stay 0.
    if (l.keyboard) return l;
    // Being wider than tall is not enough. 800 × 600 is landscape by its width and 600 × 400 by
    // its low height, but 650 × 500 meets neither limit and gets the portrait pad.
    l.landscape = body.width() > body.height() && (body.width() >= 700 || body.height() < 480);
    if (l.landscape)
        l.padWidth = scorerPadWidth(body);
    else
        l.padHeight = portraitPadHeight(body);
    return l;
}

// The most legs a game can take: with 3 legs to win, 2 · 3 − 1 gives "Best of 5".
QString bestOf(int legsToWin) { return QStringLiteral("Best of ") + QString::number(2 * legsToWin - 1); }

QString gameLabel(const ScorerScreenState &s) {
    // In a tournament or in training the home team's name stands in for the game's position.
    if (s.args().tournamentId || s.training()) return s.homeTeamName();
    return QStringLiteral("Spiel ") + s.game().position();
}

QString title(const ScorerScreenState &s, bool keyboard) {
    const ScorerGame g = s.game();
    // With board 4, position 7, start score 501, 3 legs to win and leg 2 this gives "Board 4 ·
    // Spiel 7 · 501 · Best of 5 · Leg 2". For the keyboard scorer it ends after 501, since
    // keyboardTitle() carries the rest.
    QString t;
    if (const auto board = g.board()) t = QStringLiteral("Board ") + QString::number(*board) + QStringLiteral(" · ");
    t += gameLabel(s) + QStringLiteral(" · ") + QString::number(g.startScore());
    if (!keyboard) {
        t += QStringLiteral(" · ") + bestOf(g.legsToWin());
        if (const auto leg = g.legNo(); leg && g.turn()) t += QStringLiteral(" · Leg ") + QString::number(*leg);
    }
    return t;
}

QString keyboardTitle(const ScorerGame &g) {
    // The leg is named only while a side has the turn; otherwise the match length stands alone.
    if (const auto leg = g.legNo(); leg && g.turn())
        return QStringLiteral("Leg ") + QString::number(*leg) + QStringLiteral(" · ") + bestOf(g.legsToWin());
    return bestOf(g.legsToWin());
}

QString caption(const ScorerScreenState &s, Side side) { return side == Side::Home ? s.homeTeamName() : s.awayTeamName(); }

RestMark mark(const ScorerGame &g, Side side) {
    if (g.finished()) return RestMark::None;
    return restMark(g.remaining(side), g.doubleOut());
}

QString lastVisitText(const ScorerGame &g, Side side) {
    const QList<QJsonObject> leg = g.legVisits(side);
    if (leg.isEmpty()) return QStringLiteral("–");
    // Tested before the score, so a bust shows the word and not a number.
    if (leg.last().value(QLatin1String("bust")).toBool()) return QStringLiteral("Bust");
    return jsonText(leg.last().value(QLatin1String("score")));
}

QList<ThrowEntry> history(const ScorerGame &g, Side side) {
    return ThrowEntry::fromVisits(g.startScore(), ScorerGame::scored(g.legVisits(side)));
}

QList<QPair<QString, QString>> stats(const ScorerGame &g, Side side) {
    return kbStats(g.average(side), g.gameScored(side), ScorerGame::scored(g.legVisits(side)));
}

QVariantMap panel(const ScorerScreenState &s, Side side) {
    const ScorerGame g = s.game();
    // Summed over the visits legVisits() returns: visits of 3, 3 and 2 darts give 8.
    int darts = 0;
    for (const QJsonObject &v : g.legVisits(side)) darts += jsonWhole(v.value(QLatin1String("darts")));
    return {{QStringLiteral("mark"), restMarkName(mark(g, side))},
            {QStringLiteral("header"), caption(s, side)},
            {QStringLiteral("names"), s.nameList(side)},
            {QStringLiteral("active"), active(g, side)},
            {QStringLiteral("winner"), won(g, side)},
            {QStringLiteral("legs"), g.legs(side)},
            {QStringLiteral("rest"), g.remaining(side)},
            {QStringLiteral("entries"), QVariant::fromValue(history(g, side))},
            {QStringLiteral("last"), lastVisitText(g, side)},
            {QStringLiteral("darts"), darts},
            {QStringLiteral("average"), g.average(side)},
            {QStringLiteral("startsLeg"), false}};
}

KbSide kbSide(const ScorerScreenState &s, Side side) {
    const ScorerGame g = s.game();
    KbSide k;
    k.mark = mark(g, side);
    k.header = caption(s, side);
    k.names = s.nameList(side);
    k.restText = QString::number(g.remaining(side));
    k.active = active(g, side);
    k.won = won(g, side);
    k.legs = g.legs(side);
    k.history = history(g, side);
    k.stats = stats(g, side);
    return k;
}

BoardState board(const ScorerScreenState &s) { return board(s, {kbSide(s, Side::Home), kbSide(s, Side::Away)}); }

BoardState board(const ScorerScreenState &s, const QList<KbSide> &sides) {
    // Cards follow the order of `sides`; the overload above passes home first, then away.
    const ScorerGame g = s.game();
    BoardState b;
    b.title = gameLabel(s) + QStringLiteral(" · ") + QString::number(g.startScore()) + QStringLiteral(" · ") + bestOf(g.legsToWin());
    // The info line stays empty when the game is unfinished but has no leg number or no turn.
    if (g.finished())
        b.info = QStringLiteral("Spiel beendet");
    else if (const auto leg = g.legNo(); leg && g.turn())
        b.info = QStringLiteral("Leg ") + QString::number(*leg);
    for (const KbSide &k : sides) {
        BoardSide card;
        card.name = k.names.join(QStringLiteral(" / "));
        card.score = k.restText;
        card.caption = k.header;
        card.active = k.active;
        card.won = k.won;
        card.legs = k.legs;
        card.legsToWin = g.legsToWin();
        card.stats = k.stats;
        card.history = k.history;
        card.mark = k.mark;
        b.sides.append(card);
    }
    // The footer text is set only at the end, for example "Endstand 3 : 1", home legs first.
    if (g.finished()) b.footer = QStringLiteral("Endstand ") + legs(g);
    b.footerHighlight = true;
    b.dots = true;
    return b;
}

QString finishedText(const ScorerGame &g) {
    // An empty string means the game is still running.
    return g.finished() ? QStringLiteral("Spiel beendet · ") + legs(g) : QString();
}

} // namespace ScorerDisplay
