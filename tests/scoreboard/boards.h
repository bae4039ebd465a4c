/*
 * Builds scoreboard states from fixed names and numbers, so that each call with the same arguments
 * gives the same board. Most are filled in by hand, field by field, with card() as the common
 * start of a side; fields left unset keep their defaults. The summary takes another path:
 * finishedGame() plays a whole match through the real game model, and summaryBoard() derives the
 * board from it. The functions return values and keep no state between calls.
 */
#pragma once
// Boards as the screens publish them, for the scoreboard's tests and pictures.

#include "scoreboard/board_state.h"
#include "scoreboard/summary_board.h"

#include "controls/kb_side.h"
#include "rules/local_game.h"

namespace boards {

inline BoardSide card(const QString &name, const QString &score, bool active = false) {
    BoardSide s;
    s.name = name;
    s.score = score;
    s.active = active;
    return s;
}

// Two sides of a running 501 leg, with histories as the X01 scorers give them.
inline BoardState twoSided(bool withHistories = true) {
    BoardState b;
    b.title = QStringLiteral("501 Double Out · First to 3");
    b.info = QStringLiteral("Leg 3");
    // The data has to agree with the fixed scores: 501 - 100 - 140 - 81 = 180 for Anna, her
    // flagged 60 not counting, and 501 - 60 - 45 - 180 = 216 for Jörg. Anna started and has one
    // visit more, so Jörg is the active side.
    const QList<ScoredVisit> anna{{false, false, 3, 100}, {false, false, 3, 140}, {false, false, 3, 81}, {true, false, 3, 60}};
    const QList<ScoredVisit> joerg{{false, false, 3, 60}, {false, false, 3, 45}, {false, false, 3, 180}};
    BoardSide a = card(QStringLiteral("Anna Berg"), QStringLiteral("180"), false);
    a.caption = QStringLiteral("SV Blau-Weiß");
    a.legs = 1;
    a.legsToWin = 3;
    a.stats = kbStats(QStringLiteral("94.2"), anna, anna);
    a.startsLeg = true;
    a.mark = RestMark::None;
    BoardSide j = card(QStringLiteral("Jörg Müller"), QStringLiteral("216"), true);
    j.caption = QStringLiteral("DC Nord");
    j.legs = 1;
    j.legsToWin = 3;
    j.stats = kbStats(QStringLiteral("81.0"), joerg, joerg);
    if (withHistories) {
        a.history = ThrowEntry::fromVisits(501, anna);
        j.history = ThrowEntry::fromVisits(501, joerg);
    }
    b.sides = {a, j};
    b.footer = QStringLiteral("Finish: T20  ·  T20  ·  D18");
    b.footerHighlight = false;
    return b;
}

// n players of a local game, three statistics each.
inline BoardState cards(int n) {
    // Both lists have seven entries and are read modulo their size, so more than seven players
    // repeat them.
    static const QStringList names{"Anna", "Jörg", "Tim", "Lea", "Mia", "Ole", "Ben"};
    static const QStringList rests{"32", "169", "501", "87", "2", "140", "60"};
    BoardState b;
    b.title = QStringLiteral("301 Single Out · 1 Leg");
    b.info = QStringLiteral("Leg 1");
    for (int i = 0; i < n; ++i) {
        BoardSide s = card(names[i % names.size()], rests[i % rests.size()], i == 1);
        s.legs = 0;
        s.legsToWin = 1;
        s.stats = {{QStringLiteral("Letzte"), QStringLiteral("60")}, {QStringLiteral("Darts"), QStringLiteral("9")},
                   {QStringLiteral("Ø"), QStringLiteral("56.3")}};
        // Tied to the first two rests above, 32 and 169; reordering that list means changing the
        // marks too.
        s.mark = i == 0 ? RestMark::Finish : i == 1 ? RestMark::Bogey : RestMark::None;
        b.sides.append(s);
    }
    b.footer = QStringLiteral("Finish: D16");
    b.footerHighlight = true;
    return b;
}

// The board area waiting for the next game.
inline BoardState waiting(std::optional<int> board, std::optional<QStringList> matchup = std::nullopt) {
    BoardState b;
    b.title = QStringLiteral("Liga");
    b.board = board;
    if (matchup) {
        b.title = QStringLiteral("SV Blau-Weiß – DC Nord");
        b.info = QStringLiteral("Spiel 3");
        b.message = QStringLiteral("Nächstes Spiel");
        b.matchup = matchup;
    } else if (board) {
        b.message = QStringLiteral("Warte auf das nächste Spiel …");
    } else {
        b.message = QStringLiteral("Kein Board ausgewählt");
        b.hint = QStringLiteral("Am Tablet oben auf „Board wählen“ tippen");
        b.dots = false;
    }
    return b;
}

// A finished game of two, 3 : 1 legs. Anna starts legs 1 and 3, Jörg legs 2
// and 4; Anna wins legs 1, 2 and 4, Jörg leg 3: breaks 2 : 1.
inline LocalGame finishedGame() {
    LocalGame g(true, 3, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller")}, 501);
    g.recompute();
    const QList<QList<int>> legs{{140, 60, 180, 45, 121, 100, 60},     // Anna 140 180 121 60
                                 {100, 140, 60, 180, 60, 100, 45, 81}, // Anna 140 180 100 81
                                 {60, 180, 45, 140, 60, 100, 26, 81},  // Jörg 180 140 100 81
                                 {45, 180, 60, 180, 100, 141}};        // Anna 180 180 141
    // The scores go in as one run in turn order, and add moves to the next leg itself. Each inner
    // list must therefore begin with that leg's starter and bring its winner to exactly 0; a wrong
    // score would shift the visits after it.
    for (const QList<int> &visits : legs)
        for (int score : visits) g.add(score, 3);
    return g;
}

inline BoardState summary() { return summaryBoard(finishedGame()); }

} // namespace boards
