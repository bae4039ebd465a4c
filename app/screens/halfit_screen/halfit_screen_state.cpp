/*
 * Runs a Half-It game on top of the typed input of TrainingInput. submit() checks the points
 * against the round's target, adds them to m_game and, once the game is finished, opens the
 * summary. The board, columns and rows are worked out afresh from m_game on each call, so nothing
 * shown has to be kept in step by hand. sizes() is apart from that flow: it computes the table's
 * measures from the space given and the players' names.
 */
#include "halfit_screen_state.h"

#include "halfit_summary_state.h"

#include "core/tasks.h"
#include <QPointer>
#include "session/session.h"
#include "ui/ctx.h"
#include "ui/ui.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

// Starts without players; setPlayers() puts the real game in place.
HalfItScreenState::HalfItScreenState(QObject *parent) : TrainingInput(parent), m_game(QStringList()) {}

void HalfItScreenState::setPlayers(const QStringList &players) {
    // The same names on an untouched game change nothing, so typed digits survive. Once a round
    // has been entered, even the same names start a new game.
    if (players == m_game.players && m_game.entries.isEmpty()) return;
    m_game = HalfItGame(players);
    clearTyped();
    emit changed();
}

BoardState HalfItScreenState::boardState() const {
    BoardState board;
    board.title = QStringLiteral("Half-It");
    // Rounds count from 0 inside and from 1 on screen.
    board.info = running() ? QStringLiteral("Runde %1 von 9").arg(m_game.currentRound() + 1)
                           : QStringLiteral("Spiel beendet");
    const QList<int> scores = m_game.scores();
    const QList<int> winners = m_game.winners();
    QStringList winnerNames;
    // This loop also gathers the winners' names for the footer below; several are joined, as in
    // "Sieg für A & B".
    for (int i = 0; i < m_game.players.size(); ++i) {
        BoardSide side;
        side.name = m_game.players[i];
        side.score = QString::number(scores.value(i));
        side.active = running() && i == currentPlayer();
        side.won = winners.contains(i);
        if (side.won) winnerNames << side.name;
        board.sides << side;
    }
    board.footer = running() ? QStringLiteral("Ziel: ") + targetLabel()
                             : QStringLiteral("Sieg für ") + winnerNames.join(QStringLiteral(" & "));
    board.footerHighlight = true;
    return board;
}

QList<KbShortcut> HalfItScreenState::shortcuts() const {
    // The callbacks call non-const methods from a const one, hence the cast. They hold a QPointer
    // because a shortcut may outlive the screen.
    QPointer<HalfItScreenState> self(const_cast<HalfItScreenState *>(this));
    return {KbShortcut{QStringLiteral("←"), QStringLiteral("Löschen"), [self] { if (self) self->back(); }},
            KbShortcut{QStringLiteral("0 + Enter"), QStringLiteral("Daneben – halbieren"), [self] { if (self) self->submit(0); }},
            undoShortcut()};
}

QString HalfItScreenState::pageTitle() const {
    // Capped, so a round index past the last one still reads as the last round.
    return QStringLiteral("Half-It · Runde %1 von 9").arg(std::min(m_game.currentRound() + 1, HalfItGame::roundCount));
}

QString HalfItScreenState::undoTooltip() const {
    return QStringLiteral("Letzte Runde zurück") + keyHint(undoKeyId());
}

QString HalfItScreenState::targetLabel() const {
    const auto t = m_game.target();
    return t ? t->label() : QString();
}

QString HalfItScreenState::inputHint() const { return QStringLiteral("Punkte auf %1 tippen").arg(targetLabel()); }

QString HalfItScreenState::thrower() const { return running() ? m_game.players.value(currentPlayer()) : QString(); }

// Rounds w − 1, w and w + 1, the current one in the middle while it can be.
int HalfItScreenState::firstShownRound() const { return std::clamp(m_game.currentRound(), 1, 7) - 1; }

QVariantList HalfItScreenState::columns() const {
    QVariantList out;
    const int c = m_game.currentRound();
    for (int i = firstShownRound(); i < firstShownRound() + 3; ++i) {
        // A finished game has no current column, whatever the round index says.
        const bool current = running() && i == c;
        const QString caption = current ? QStringLiteral("Jetzt")
                                : i < c ? QStringLiteral("Runde %1").arg(i + 1)
                                        : QStringLiteral("Als Nächstes");
        out << QVariantMap{{QStringLiteral("round"), i},
                           {QStringLiteral("label"), HalfItTarget::rounds().at(i).label()},
                           {QStringLiteral("caption"), caption},
                           {QStringLiteral("current"), current}};
    }
    return out;
}

QVariantList HalfItScreenState::rows() const {
    QVariantList out;
    const QList<int> scores = m_game.scores();
    const int c = m_game.currentRound();
    const int p = currentPlayer();
    for (int player = 0; player < m_game.players.size(); ++player) {
        QVariantList cells;
        for (int i = firstShownRound(); i < firstShownRound() + 3; ++i) {
            QString text, kind;
            // A recorded entry wins over the input cell. An entry of 0 shows "½", as a miss halves
            // the score; a cell with neither entry nor input stays empty in text and kind.
            if (const auto points = m_game.pointsOf(player, i)) {
                text = *points > 0 ? QStringLiteral("+%1").arg(*points) : QStringLiteral("½");
                kind = *points > 0 ? QStringLiteral("points") : QStringLiteral("halved");
            } else if (running() && player == p && i == c) {
                text = typed().isEmpty() ? QStringLiteral("…") : typed();
                kind = QStringLiteral("input");
            }
            cells << QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("kind"), kind}};
        }
        out << QVariantMap{{QStringLiteral("name"), m_game.players[player]},
                           {QStringLiteral("active"), running() && player == p},
                           {QStringLiteral("total"), QString::number(scores.value(player))},
                           {QStringLiteral("cells"), cells}};
    }
    return out;
}

QVariantMap HalfItScreenState::sizes(qreal width, qreal height) const {
    // At least 1, because the row height is divided by it.
    const int n = std::max(1, int(m_game.players.size()));
    const qreal gap = height < 420 ? 6 : 8;
    // The header takes what is left when each row gets 52 px and a gap, within 48 to 84. For four
    // players at a height of 300 the gap is 6: 300 − 6 − 232 = 62 for the header, and the rows
    // come out at (300 − 62 − 6 − 24) / 4 = 52.
    const qreal header = std::clamp(height - gap - (52 + gap) * n, 48.0, 84.0);
    const qreal row = std::clamp((height - header - gap - gap * n) / n, 30.0, 220.0);
    const qreal numberFont = std::clamp(0.4 * row, 20.0, 76.0);
    // Follows the number size within its own limits: a row of 52 gives numbers of 20.8, and 55 %
    // of that is 11.4, raised to 16.
    const qreal nameFont = std::clamp(0.55 * numberFont, 16.0, 28.0);

    // The names take what the longest of them needs, from 28 % of the width
    // up to what leaves each round tile room for its caption ("Als Nächstes");
    // a name that needs more is set smaller (down to 16), and only then cut.
    const auto advance = [](const QString &text, int pixelSize, int weight) {
        QFont font = Ui::appFont(weight);
        font.setPixelSize(pixelSize);
        return QFontMetricsF(font).horizontalAdvance(text);
    };
    constexpr qreal kNamePadding = 12 + 6; // the label's left padding, a little room behind
    QString longest;
    qreal needed = 0;
    // Measured at the full name size; the widest name in pixels decides, not the one with the most
    // letters.
    for (const QString &name : m_game.players)
        if (const qreal w = advance(name, int(nameFont), 600); w > needed) {
            needed = w;
            longest = name;
        }
    const qreal roundLeast = std::ceil(advance(QStringLiteral("Als Nächstes"), 12, 500)) + 8 + 2;
    const qreal totalWidth = std::max(80.0, width * 0.16);
    const qreal nameLeast = std::max(90.0, width * 0.28);
    // Five columns have four gaps between them. The outer max keeps the upper bound from falling
    // below nameLeast on a narrow screen, as std::clamp needs its bounds in order.
    const qreal nameMost = std::max(nameLeast, width - totalWidth - 4 * gap - 3 * roundLeast);
    const qreal nameWidth = std::clamp(std::ceil(needed) + kNamePadding, nameLeast, nameMost);
    // The padding added to the column is taken off again, so the text is fitted to the room it
    // really has.
    const int fittedNameFont = Ui::fittingPixelSize(longest, int(nameFont), 600, nameWidth - kNamePadding, row, 16);
    // The three round tiles share the remaining width evenly: at 1000 wide with a gap of 8, a
    // total of 160 and names of 280, each gets (1000 − 280 − 160 − 32) / 3 = 176.
    return {{QStringLiteral("gap"), gap},
            {QStringLiteral("header"), header},
            {QStringLiteral("row"), row},
            {QStringLiteral("numberFont"), numberFont},
            {QStringLiteral("nameFont"), fittedNameFont},
            {QStringLiteral("nameWidth"), nameWidth},
            {QStringLiteral("totalWidth"), totalWidth},
            {QStringLiteral("roundWidth"), (width - nameWidth - totalWidth - 4 * gap) / 3}};
}

void HalfItScreenState::submit(int points) {
    const auto target = m_game.target();
    // Without a target there is no round to enter, so late input is ignored.
    if (!target) return;
    if (!target->isValid(points)) {
        // A refused entry leaves the typed digits and the game as they are, so the player can
        // correct it.
        ui().toast(halfItRefusal(points, *target), true);
        return;
    }
    m_game.add(points);
    clearTyped();
    emit changed();
    // Comes after changed(), so the view has been told of the last round before the summary opens.
    if (m_game.finished()) detach(showSummary());
}

QCoro::Task<> HalfItScreenState::showSummary() {
    QVariantMap rematch;
    // The rematch gets just the names, so it begins without any rounds played.
    rematch.insert(QStringLiteral("players"), m_game.players);
    auto shown = showResult(QStringLiteral("HalfItSummaryScreen.qml"), HalfItSummaryState::pageProperties(m_game),
                            QStringLiteral("rematch"), QStringLiteral("HalfItScreen.qml"), rematch);
    co_await std::move(shown);
}
