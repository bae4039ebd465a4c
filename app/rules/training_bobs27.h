#pragma once
// Bob's 27: start with 27 points and throw three darts at each double from D1
// to D20 and then at the Bull. A hit adds the double's value, a round without
// a hit subtracts it once; below 0 the training ends. Only the hits per round
// are kept. QtCore only.

#include "rules/training_errors.h"

#include <QList>
#include <QString>

class Bobs27Game {
public:
    static constexpr int startScore = 27;
    static constexpr int roundCount = 21;

    explicit Bobs27Game(QList<int> hits = {});

    QList<int> hits; // 0..3 per round played, oldest first

    int rounds() const { return int(hits.size()); }
    QList<int> history() const; // the score after each round
    int score() const;
    bool busted() const { return score() < 0; }
    bool finished() const { return busted() || rounds() >= roundCount; }
    int hitCount() const;
    double hitRate() const; // percent of the darts thrown; 0 before the first round

    // Round i's board number: 1..20, then 25 for the Bull.
    static int numberOf(int round);
    // The double's value: 2, 4, …, 40, then 50.
    static int valueOf(int round) { return 2 * numberOf(round); }
    static QString labelOf(int round); // "D1" … "D20", "Bull"

    // Throws GameStateError when finished and GameInputError for hits outside 0..3.
    void add(int hits);
    void undo();
};
