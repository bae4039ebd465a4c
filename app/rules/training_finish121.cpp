/*
 * Judges stored visits by replaying them from the start target and lives, so a change to the visit
 * list needs no other update. replay() groups the visits into attempts and tracks target and
 * lives; the getters read its result. add() checks a visit against the current rest before storing
 * it, and undo() removes the last one, which can also bring back a lost life.
 */
#include "training_finish121.h"

#include "rules/x01.h"

Finish121Game::Finish121Game(int start, int lives, QList<FinishVisit> visits)
    : start(start), lives(lives), visits(std::move(visits)) {}

Finish121Game::Replay Finish121Game::replay() const {
    Replay r;
    int target = start;
    r.lives = lives;
    std::optional<FinishAttempt> open;
    for (const FinishVisit &v : visits) {
        if (!open) open = FinishAttempt{target, {}, false, 0, false};
        const int rest = open->visits.isEmpty() ? open->target : open->visits.last().rest;
        // Matching the rest is not enough: 159 scored on a rest of 159 has no double finish, so it
        // falls through to the bust test below.
        const bool checkout = v.score == rest && minCheckoutDarts(rest, true).has_value();
        // A rest of 1 cannot end on a double: 39 scored on 40 is a bust and the rest stays 40. The
        // bust uses up one visit but does not end the attempt.
        const bool bust = !checkout && (v.score > rest || rest - v.score < 2);
        open->visits.append(
            FinishVisitRecord{bust, checkout, checkout ? 0 : bust ? rest : rest - v.score, v.score});
        open->darts += checkout ? v.darts : 3;
        if (checkout) open->checked = true;
        if (!open->closed()) continue;
        if (open->checked) {
            // The cap is startLives, not the number of lives this game began with.
            if (open->visits.size() == 1 && r.lives < startLives) {
                open->lifeBack = true;
                ++r.lives;
            }
            ++target;
        } else {
            --r.lives;
        }
        r.attempts.append(*open);
        open.reset();
        if (r.lives < 1) break; // what follows the last life does not count
    }
    if (open) r.attempts.append(*open);
    return r;
}

QList<FinishAttempt> Finish121Game::attempts() const { return replay().attempts; }

int Finish121Game::livesLeft() const { return replay().lives; }

std::optional<FinishAttempt> Finish121Game::open() const {
    const QList<FinishAttempt> all = attempts();
    if (all.isEmpty() || all.last().closed()) return std::nullopt;
    return all.last();
}

int Finish121Game::target() const {
    if (const auto a = open()) return a->target;
    // Each checked attempt raised the target by one, so this equals the target the replay ended
    // with.
    return start + checkedCount();
}

int Finish121Game::rest() const {
    // An open attempt holds at least one visit, because replay() opens it only when it has a visit
    // to add.
    if (const auto a = open()) return a->visits.last().rest;
    return target();
}

int Finish121Game::visitNo() const {
    if (const auto a = open()) return int(a->visits.size()) + 1;
    return 1;
}

int Finish121Game::dartsLeft() const { return 12 - 3 * visitNo(); }

std::optional<int> Finish121Game::best() const {
    std::optional<int> result;
    for (const FinishAttempt &a : attempts())
        if (a.checked && (!result || a.target > *result)) result = a.target;
    return result;
}

std::optional<double> Finish121Game::avgCheckoutDarts() const {
    int sum = 0, count = 0;
    for (const FinishAttempt &a : attempts())
        if (a.checked) {
            sum += a.darts;
            ++count;
        }
    if (count == 0) return std::nullopt;
    return double(sum) / count;
}

int Finish121Game::attemptCount() const {
    int count = 0;
    for (const FinishAttempt &a : attempts())
        if (a.closed()) ++count;
    return count;
}

int Finish121Game::checkedCount() const {
    int count = 0;
    for (const FinishAttempt &a : attempts())
        if (a.checked) ++count;
    return count;
}

std::optional<int> Finish121Game::checkoutMin(int score) const {
    const int r = rest();
    if (score != r) return std::nullopt;
    return minCheckoutDarts(r, true);
}

QString finish121DartsRefusal(int rest, int min) {
    return QStringLiteral("Für %1 braucht es mindestens %2 Dart(s)").arg(rest).arg(min);
}

void Finish121Game::add(int score, int darts) {
    if (finished()) throw GameStateError(QStringLiteral("Spiel ist beendet"));
    if (!isPossibleScore(score))
        throw GameInputError(QStringLiteral("%1 ist mit drei Darts nicht möglich").arg(score));
    const auto min = checkoutMin(score);
    // No checkout, so the visit counts three darts whatever the caller passed; busts are stored
    // this way too.
    if (!min) {
        visits.append(FinishVisit{score, 3});
        return;
    }
    // A rest of 100 needs two darts (T20 D20), so one dart is refused here.
    if (darts < *min || darts > 3) throw GameInputError(finish121DartsRefusal(rest(), *min));
    visits.append(FinishVisit{score, darts});
}

void Finish121Game::undo() {
    if (!visits.isEmpty()) visits.removeLast();
}
