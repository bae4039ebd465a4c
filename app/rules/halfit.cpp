/*
 * Keeps a Half-It game as a list of turns and checks new ones. The number of entries alone tells
 * the round and the seat to throw, so undo just drops the last entry, which also reopens a
 * finished game. history replays the list into running totals, scores takes their last values and
 * winners compares those. HalfItTarget decides which points a turn may have, and add asks it
 * before storing.
 */
#include "halfit.h"

#include <QSet>

namespace {

// Whether the total is a sum of one, two or three of the values (repeats allowed).
bool sumsOf(int total, const QList<int> &values) {
    if (total == 0) return true;
    const QSet<int> set(values.begin(), values.end());
    if (set.contains(total)) return true;
    // Values are never removed from the set, so repeats work: 150 on the bull is found as b = 50,
    // c = 50 and a remainder of 50.
    for (int b : set) {
        if (set.contains(total - b)) return true;
        for (int c : set)
            if (set.contains(total - b - c)) return true;
    }
    return false;
}

const QList<int> &doubleValues() {
    static const QList<int> values = [] {
        QList<int> v;
        for (int n = 1; n <= 20; ++n) v.append(2 * n);
        v.append(50);
        return v;
    }();
    return values;
}

const QList<int> &tripleValues() {
    static const QList<int> values = [] {
        QList<int> v;
        for (int n = 1; n <= 20; ++n) v.append(3 * n);
        return v;
    }();
    return values;
}

const QList<int> &bullValues() {
    static const QList<int> values{25, 50};
    return values;
}

} // namespace

const QList<HalfItTarget> &HalfItTarget::rounds() {
    static const QList<HalfItTarget> all{n15, n16, double_, n17, n18, triple, n19, n20, bull};
    return all;
}

QString HalfItTarget::label() const {
    switch (m_value) {
    case double_: return QStringLiteral("Doppel");
    case triple: return QStringLiteral("Triple");
    case bull: return QStringLiteral("Bull");
    // number() has a value for just the targets not handled above; a new target without a number
    // needs its own case here.
    default: return QString::number(*number());
    }
}

std::optional<int> HalfItTarget::number() const {
    switch (m_value) {
    case n15: return 15;
    case n16: return 16;
    case n17: return 17;
    case n18: return 18;
    case n19: return 19;
    case n20: return 20;
    default: return std::nullopt;
    }
}

QString HalfItTarget::name() const {
    // Indexed by the enum's value, so the order must follow the enum.
    static const char *const names[] = {"n15", "n16", "double_", "n17", "n18", "triple", "n19", "n20", "bull"};
    return QStringLiteral("HalfItTarget.") + QLatin1String(names[m_value]);
}

int HalfItTarget::cap() const {
    switch (m_value) {
    case double_: return 150;
    case triple: return 180;
    case bull: return 150;
    // Three trebles of the number, for example 180 on 20.
    default: return 9 * *number();
    }
}

bool HalfItTarget::isValid(int points) const {
    if (points < 0 || points > cap()) return false;
    // Three darts worth 0 to 3 times n each reach every multiple up to 9n, so the remainder
    // settles it: on 15, 60 is valid and 50 is not.
    if (const auto n = number()) return points % *n == 0;
    switch (m_value) {
    case double_: return sumsOf(points, doubleValues());
    case triple: return sumsOf(points, tripleValues());
    default: return sumsOf(points, bullValues());
    }
}

QString halfItRefusal(int points, HalfItTarget target) {
    return QStringLiteral("%1 ist auf %2 mit drei Darts nicht möglich").arg(points).arg(target.label());
}

HalfItGame::HalfItGame(QStringList players, int start, QList<HalfItEntry> entries)
    : players(std::move(players)), start(start), entries(std::move(entries)) {}

// A game is never made without players; counting one keeps the divisions safe.
int HalfItGame::playerCount() const { return qMax(1, int(players.size())); }

int HalfItGame::currentRound() const { return int(entries.size()) / playerCount(); }

int HalfItGame::playerToThrow() const { return int(entries.size()) % playerCount(); }

std::optional<HalfItTarget> HalfItGame::target() const {
    const int round = currentRound();
    if (round >= roundCount) return std::nullopt;
    return HalfItTarget::rounds().at(round);
}

bool HalfItGame::finished() const { return currentRound() >= roundCount; }

void HalfItGame::add(int points) {
    const auto t = target();
    if (!t) throw GameStateError(QStringLiteral("Spiel ist beendet"));
    if (!t->isValid(points)) throw GameInputError(halfItRefusal(points, *t));
    // Seat and round come from the list as it is before the append; with three players and seven
    // entries this is seat 1 in round 2.
    entries.append(HalfItEntry{playerToThrow(), currentRound(), points});
}

void HalfItGame::undo() {
    if (!entries.isEmpty()) entries.removeLast();
}

QList<QList<int>> HalfItGame::history() const {
    const int n = int(players.size());
    QList<int> totals(n, 0);
    QList<QList<int>> lists(n);
    for (const HalfItEntry &e : entries) {
        // Entries can come in through the constructor unchecked, so a seat outside the player list
        // is skipped.
        if (e.player < 0 || e.player >= n) continue;
        int &total = totals[e.player];
        // Adding 1 before the integer division rounds up: 45 becomes 23, 1 stays 1 and 0 stays 0.
        total = e.points > 0 ? total + e.points : (total + 1) / 2;
        lists[e.player].append(total);
    }
    return lists;
}

QList<int> HalfItGame::scores() const {
    QList<int> result;
    for (const QList<int> &h : history()) result.append(h.isEmpty() ? 0 : h.last());
    return result;
}

QList<int> HalfItGame::winners() const {
    if (!finished()) return {};
    const QList<int> s = scores();
    // A game without players still counts one seat and can finish, but has no scores; max_element
    // would then return end().
    if (s.isEmpty()) return {};
    const int best = *std::max_element(s.begin(), s.end());
    QList<int> result;
    for (int i = 0; i < s.size(); ++i)
        if (s[i] == best) result.append(i);
    return result;
}

// Goes by the stored seat and round, not by the position in the list. 0 is a halving turn, none
// means no such turn is stored.
std::optional<int> HalfItGame::pointsOf(int player, int round) const {
    for (const HalfItEntry &e : entries)
        if (e.player == player && e.round == round) return e.points;
    return std::nullopt;
}

// Counts turns without points, also those where the total was already 0.
int HalfItGame::halvedCount(int player) const {
    int count = 0;
    for (const HalfItEntry &e : entries)
        if (e.player == player && e.points == 0) ++count;
    return count;
}
