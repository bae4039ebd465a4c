#pragma once
// Half-It: one to four players throw three darts per round at nine fixed
// targets; a turn adds what it scored on the target, and a turn that scores
// nothing halves the total, rounded up. After nine rounds the highest total
// wins, shared on a tie. QtCore only.

#include "rules/training_errors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The nine targets, in round order.
class HalfItTarget {
public:
    enum Value { n15, n16, double_, n17, n18, triple, n19, n20, bull };

    constexpr HalfItTarget(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    friend constexpr bool operator==(HalfItTarget a, HalfItTarget b) { return a.m_value == b.m_value; }

    // All nine, round i holding the i-th.
    static const QList<HalfItTarget> &rounds();

    QString label() const;             // "15", "Doppel", "Triple", "Bull", ...
    std::optional<int> number() const; // none for Doppel, Triple and Bull
    QString name() const;              // "HalfItTarget.n15", ...
    int cap() const;                   // the highest turn
    // Whether three darts at this target can score exactly these points.
    bool isValid(int points) const;

private:
    Value m_value;
};

struct HalfItEntry {
    int player = 0; // seat from 0
    int round = 0;  // 0..8
    int points = 0; // 0 halves the total
    friend bool operator==(const HalfItEntry &, const HalfItEntry &) = default;
};

// One game. The entries are the only state; everything else is derived from
// them on every call. With n players, entry k belongs to seat k mod n in
// round k div n.
class HalfItGame {
public:
    static constexpr int roundCount = 9;

    explicit HalfItGame(QStringList players, int start = 0, QList<HalfItEntry> entries = {});

    QStringList players;
    int start = 0; // shown in the result table; the running totals begin at 0
    QList<HalfItEntry> entries;

    int playerCount() const;
    int currentRound() const;  // 0..9; 9 once every seat has thrown nine turns
    int playerToThrow() const; // seat of the next turn
    std::optional<HalfItTarget> target() const;
    bool finished() const;

    // Throws GameStateError on a finished game and GameInputError for points
    // the target does not allow; the entries stay unchanged then.
    void add(int points);
    void undo();

    QList<QList<int>> history() const; // running totals per seat, one after each turn
    QList<int> scores() const;
    QList<int> winners() const; // empty until finished
    std::optional<int> pointsOf(int player, int round) const;
    int halvedCount(int player) const;
};

// "<points> ist auf <label> mit drei Darts nicht möglich"
QString halfItRefusal(int points, HalfItTarget target);
