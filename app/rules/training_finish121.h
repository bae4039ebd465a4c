#pragma once
// The 121 finish training: nine darts (three visits) to check the target out
// with a double; a success raises the target by one, a failure costs one of
// three lives, and a success with the first visit gives a lost life back.
// Only the visits are kept; attempts, target, rest, lives and statistics come
// from replaying them on every call. QtCore only.

#include "rules/training_errors.h"

#include <QList>
#include <optional>

struct FinishVisit {
    int score = 0;
    int darts = 3; // 1..3 for a checkout, 3 for every other visit
    friend bool operator==(const FinishVisit &, const FinishVisit &) = default;
};

// One visit as the replay saw it.
struct FinishVisitRecord {
    bool bust = false;
    bool checkout = false;
    int rest = 0; // after the visit: 0 after a checkout, unchanged after a bust
    int score = 0;
    friend bool operator==(const FinishVisitRecord &, const FinishVisitRecord &) = default;
};

// One attempt at one target, made by the replay.
struct FinishAttempt {
    int target = 0;
    QList<FinishVisitRecord> visits; // at most three
    bool checked = false;
    int darts = 0; // 3 per visit without a checkout, plus the checkout visit's own darts
    bool lifeBack = false;
    // Checked, or three visits thrown.
    bool closed() const { return checked || visits.size() >= 3; }
};

class Finish121Game {
public:
    static constexpr int startTarget = 121;
    static constexpr int startLives = 3;

    explicit Finish121Game(int start = startTarget, int lives = startLives, QList<FinishVisit> visits = {});

    int start = startTarget;
    int lives = startLives;
    QList<FinishVisit> visits;

    QList<FinishAttempt> attempts() const; // the open attempt, if any, last
    int livesLeft() const;
    bool finished() const { return livesLeft() < 1; }
    int target() const;
    int rest() const;
    int visitNo() const;   // 1..3
    int dartsLeft() const; // 9, 6 or 3
    std::optional<int> best() const;
    std::optional<double> avgCheckoutDarts() const;
    int attemptCount() const; // closed attempts
    int checkedCount() const;
    // The minimum checkout darts of the rest when the score equals it.
    std::optional<int> checkoutMin(int score) const;

    // Throws GameStateError when finished and GameInputError for an
    // impossible score or too few darts for a checkout.
    void add(int score, int darts);
    void undo();

private:
    struct Replay {
        QList<FinishAttempt> attempts;
        int lives = 0;
    };
    Replay replay() const;
    std::optional<FinishAttempt> open() const;
};

// "Für <rest> braucht es mindestens <min> Dart(s)"
QString finish121DartsRefusal(int rest, int min);
