/*
 * Runs an X01 game as a replay of its visits. add, undo, correct and swapStarter change the visit
 * list or the starter offset and then call recompute, which rebuilds the rests, legs, turn, totals
 * and winner from the first visit on. Whether a visit is a bust or a checkout is decided when it
 * is entered or corrected; the replay relies on the stored flags. The constructor does not replay,
 * so recompute has to run once before the first add. The statistics further down scan the visits
 * themselves.
 */
#include "local_game.h"

#include <QHash>
#include <algorithm>
#include <climits>

// ---- LocalGame -----------------------------------------------------------

LocalGame::LocalGame(bool doubleOut, int legsToWin, QStringList players, int startScore, QMap<int, QString> botIds,
                     bool doubleIn, std::optional<QList<std::optional<int>>> handicap, bool masterOut)
    : masterOut(masterOut), doubleIn(doubleIn), handicap(std::move(handicap)), botIds(std::move(botIds)),
      players(std::move(players)), startScore(startScore), doubleOut(doubleOut), legsToWin(legsToWin) {}

int LocalGame::startOf(int seat) const {
    // A seat without a start of its own, because the list is too short or its entry is empty, gets
    // the common one: with 501 and a handicap of 301 and nothing, the starts are 301 and 501.
    if (handicap && seat >= 0 && seat < handicap->size() && (*handicap)[seat]) return *(*handicap)[seat];
    return startScore;
}

QList<int> LocalGame::starts() const {
    QList<int> list;
    list.reserve(seats());
    for (int s = 0; s < seats(); ++s) list.append(startOf(s));
    return list;
}

namespace {
int wrapSeat(int n, int seats) {
    if (seats <= 0) return 0;
    // The remainder keeps the sign of n in C++: -1 with 3 seats gives -1 and is lifted to seat 2.
    // The check above avoids a division by zero.
    const int m = n % seats;
    return m < 0 ? m + seats : m;
}
} // namespace

void LocalGame::recompute() {
    const int n = seats();
    m_remaining = starts();
    m_legsWon = QList<int>(n, 0);
    m_stats = QList<PlayerStat>(n);
    m_legNo = 1;
    m_turn = wrapSeat(starterOffset, n);
    // Clearing the winner lets an undo of the deciding checkout reopen the game.
    m_winner.reset();
    for (const LocalVisit &v : std::as_const(visits)) {
        if (v.seat < 0 || v.seat >= n) continue; // not a seat of this game
        PlayerStat &s = m_stats[v.seat];
        s.darts += v.darts;
        if (!v.bust) {
            s.points += v.score;
            m_remaining[v.seat] -= v.score;
            // A bust scores nothing, so it is no 180 either.
            if (v.score == 180) ++s.count180;
        }
        if (v.checkout) {
            ++s.legs;
            s.highestFinish = std::max(s.highestFinish, v.score);
            // The loop ends before the leg number and the rests move on, so a finished game still
            // shows its last leg.
            if (++m_legsWon[v.seat] >= legsToWin) {
                m_winner = v.seat;
                break;
            }
            ++m_legNo;
            m_remaining = starts();
            // The start rotates by one seat per leg: with two seats and offset 0, seat 1 starts
            // leg 2 and seat 0 starts leg 3, whoever won before.
            m_turn = wrapSeat(starterOffset + m_legNo - 1, n);
        } else {
            m_turn = wrapSeat(v.seat + 1, n);
        }
    }
}

bool LocalGame::add(int score, std::optional<int> darts, bool bust) {
    // Here false means that nothing was recorded, not that a visit scored.
    if (m_remaining.isEmpty()) return false; // a game without seats takes no visit
    const int seat = m_turn;
    const int rest = m_remaining[seat];
    bool checkout = false;
    int used = 3;
    if (!bust) {
        // With 40 left and double out, 41 and 39 are busts, 38 leaves 2, and 40 depends on
        // minCheckout: a rest that no three darts can finish is a bust even when hit exactly.
        if (score > rest) {
            bust = true;
        } else if (score == rest) {
            if (const auto m = minCheckout(rest)) {
                checkout = true;
                // The dart count matters only for a checkout and is held between the fewest darts
                // the rest needs and 3. For a rest that needs two, an entry of 1 becomes 2, and no
                // entry also gives 2.
                used = std::clamp(darts.value_or(*m), *m, 3);
            } else {
                bust = true;
            }
        } else {
            // A rest of 1 cannot be finished when the last dart must be a double or treble.
            bust = outNeedsDouble() && rest - score == 1;
        }
    }
    visits.append(LocalVisit{seat, m_legNo, score, used, bust, checkout});
    recompute();
    return bust;
}

void LocalGame::undo() {
    if (visits.isEmpty()) return;
    visits.removeLast();
    recompute();
}

// Replays the running leg with the new score on a local list of rests and writes the visit only
// after the whole leg has passed. A refusal therefore leaves the game untouched.
std::optional<QString> LocalGame::correct(qsizetype position, int score) {
    if (m_winner) return QStringLiteral("Spiel ist beendet");
    if (position < 0 || position >= visits.size() || visits[position].legNo != m_legNo)
        return QStringLiteral("Nur Aufnahmen im laufenden Leg lassen sich korrigieren");
    if (!isPossibleScore(score)) return impossibleScoreText(score);

    // Earlier legs do not matter, because the rests begin anew with each leg.
    QList<int> rests = starts();
    LocalVisit replacement;
    for (qsizetype i = 0; i < visits.size(); ++i) {
        const LocalVisit &v = visits[i];
        if (v.legNo != m_legNo || v.seat < 0 || v.seat >= seats()) continue;
        const bool corrected = i == position;
        const int sc = corrected ? score : v.score;
        const int rest = rests[v.seat];
        bool bust;
        if (sc > rest) {
            bust = true;
        } else if (sc == rest) {
            // A checkout ends the leg, which would leave visits behind it or change who is to
            // throw, so a correction may not create one, neither in the visit itself nor in a
            // later one.
            if (minCheckoutDarts(rest, outNeedsDouble(), masterOut)) {
                if (corrected) return QStringLiteral("Damit wäre das Leg beendet. Bitte über „Rückgängig“ korrigieren.");
                return QStringLiteral("Danach wäre die spätere Aufnahme ") + QString::number(v.score) +
                       QStringLiteral(" ein Checkout. Bitte über „Rückgängig“ korrigieren.");
            }
            bust = true;
        } else {
            bust = outNeedsDouble() && rest - sc == 1;
        }
        if (corrected) {
            // The bust flag is worked out again from the new score. The visit cannot be a checkout
            // at this point, so it counts three darts.
            replacement = LocalVisit{v.seat, v.legNo, sc, 3, bust, false};
        } else if (bust != v.bust) {
            // A changed bust flag would contradict what was played. If a seat had 120 left, scored
            // 60 and then bust with 70, correcting the 60 to 20 would leave 100 and make the 70
            // count, so it is refused.
            return QStringLiteral("Danach passt die spätere Aufnahme ") + QString::number(v.score) + QStringLiteral(" nicht mehr (") +
                   (bust ? QStringLiteral("wäre überworfen") : QStringLiteral("wäre nicht mehr überworfen")) + QStringLiteral(").");
        }
        if (!bust) rests[v.seat] -= sc;
    }
    visits[position] = replacement;
    recompute();
    return std::nullopt;
}

void LocalGame::swapStarter() {
    // Only allowed before the first visit, since the stored seats and the leg starters rest on the
    // offset. The seat check also protects the modulo.
    if (!visits.isEmpty() || seats() == 0) return;
    starterOffset = (starterOffset + 1) % seats();
    recompute();
}

QList<LocalVisit> LocalGame::legVisits(int seat) const {
    QList<LocalVisit> list;
    for (const LocalVisit &v : visits)
        if (v.seat == seat && v.legNo == m_legNo) list.append(v);
    return list;
}

// The positions count through the whole visit list, which is the index correct expects.
QList<qsizetype> LocalGame::legVisitPositions(int seat) const {
    QList<qsizetype> list;
    for (qsizetype i = 0; i < visits.size(); ++i)
        if (visits[i].seat == seat && visits[i].legNo == m_legNo) list.append(i);
    return list;
}

bool LocalGame::needsIn(int seat) const {
    if (!doubleIn) return false;
    // A seat is in once a visit of this leg has scored at least 1 without a bust; a 0 or a bust
    // leaves it waiting for its double.
    for (const LocalVisit &v : visits)
        if (v.seat == seat && v.legNo == m_legNo && !v.bust && v.score >= 1) return false;
    return true;
}

std::optional<int> LocalGame::minCheckout(int rest) const { return minCheckoutDarts(rest, outNeedsDouble(), masterOut); }

std::optional<int> LocalGame::checkoutMin(int score) const {
    // Empty unless the score takes the whole rest of the seat to throw.
    if (m_remaining.isEmpty() || score != m_remaining[m_turn]) return std::nullopt;
    return minCheckout(score);
}

std::optional<int> LocalGame::scoreFromRest(int rest) const {
    if (m_remaining.isEmpty()) return std::nullopt;
    // Turns a rest typed by the player into points: 121 left from 181 means 60. A rest above the
    // current one has no answer.
    const int points = m_remaining[m_turn] - rest;
    if (points < 0) return std::nullopt;
    return points;
}

std::optional<QString> LocalGame::check(int score) const {
    if (!isPossibleScore(score)) return impossibleScoreText(score);
    return std::nullopt;
}

const QStringList *LocalGame::suggestion() const {
    if (m_winner || m_remaining.isEmpty()) return nullptr;
    const int rest = m_remaining[m_turn];
    // 170 is the highest finish on a double, with two treble 20s and the bull; a treble as last
    // dart raises it to 180.
    if (rest > (masterOut ? 180 : 170)) return nullptr;
    return suggestFinish(rest, 3, doubleOut, masterOut);
}

QString LocalGame::modeLabel() const {
    QStringList parts;
    if (doubleIn) parts.append(QStringLiteral("Double In"));
    // Master out is tested first because doubleOut is also set for it.
    parts.append(masterOut ? QStringLiteral("Master Out") : doubleOut ? QStringLiteral("Double Out") : QStringLiteral("Single Out"));
    const QString rules = parts.join(QStringLiteral(" · "));
    if (!handicap) return QString::number(startScore) + QLatin1Char(' ') + rules;
    QStringList startsText;
    for (int s : starts()) startsText.append(QString::number(s));
    return QStringLiteral("Handicap ") + startsText.join(QLatin1Char('/')) + QStringLiteral(" · ") + rules;
}

// ---- Statistics ----------------------------------------------------------

QList<LegSummary> LocalGame::legSummaries() const {
    QList<LegSummary> legs;
    for (int n = 1; n <= m_legNo; ++n) {
        LegSummary leg;
        leg.no = n;
        leg.starter = wrapSeat(starterOffset + n - 1, seats());
        leg.rests = starts();
        leg.darts = QList<int>(seats(), 0);
        bool any = false;
        for (const LocalVisit &v : visits) {
            if (v.legNo != n || v.seat < 0 || v.seat >= seats()) continue;
            any = true;
            leg.darts[v.seat] += v.darts;
            if (!v.bust) leg.rests[v.seat] -= v.score;
            if (v.checkout) leg.winner = v.seat;
        }
        // A leg that has just begun has no visits yet and is left out.
        if (any) legs.append(leg);
    }
    return legs;
}

Highlights LocalGame::highlights(int seat) const {
    Highlights h;
    QHash<int, int> dartsInLeg;
    for (const LocalVisit &v : visits) {
        if (v.seat != seat) continue;
        // Counted before the bust check, since darts of busts belong to the length of the leg:
        // five visits of three darts and a checkout with two make 17.
        const int count = (dartsInLeg[v.legNo] += v.darts);
        if (v.bust) continue;
        if (v.score > 170) h.maxes.append(v.score);
        if (v.checkout) {
            if (v.score > 99) h.highFinishes.append(v.score);
            if (count <= 18) h.shortLegs.append(count);
        }
    }
    return h;
}

std::optional<double> LocalGame::firstAverage(int seat, int n) const {
    QHash<int, int> visitsInLeg;
    int points = 0;
    int darts = 0;
    for (const LocalVisit &v : visits) {
        if (v.seat != seat) continue;
        // n is a number of darts, so 9 takes the first three visits of each leg. The legs are
        // pooled into one average, and an n below 3 gives none.
        if (++visitsInLeg[v.legNo] > n / 3) continue;
        darts += v.darts;
        if (!v.bust) points += v.score;
    }
    if (darts == 0) return std::nullopt;
    // The cast comes before the division to keep the fraction: 140 points with 9 darts give about
    // 46.67 per three darts.
    return double(points) / darts * 3;
}

ScoreBands LocalGame::scoreBands(int seat) const {
    QList<QPair<bool, int>> pairs;
    for (const LocalVisit &v : visits)
        if (v.seat == seat) pairs.append({v.bust, v.score});
    return scoreBandsOf(pairs);
}
