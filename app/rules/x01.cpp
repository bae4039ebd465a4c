/*
 * Answers which darts finish a rest, how many that takes and whether a rest or score is possible
 * at all. suggestFinish() looks in a cache first, then in the fixed table of three-dart double-out
 * paths, and otherwise searches the segments for the cheapest path. minCheckoutDarts() asks it
 * with one, two and three darts, and restMark() builds on that. Segment order, double order and
 * cost weights together decide the suggestions, so a change to one of them can change paths
 * elsewhere.
 */
#include "x01.h"

#include <QHash>
#include <QSet>
#include <array>
#include <climits>
#include <memory>

namespace {

// ---- Segments ------------------------------------------------------------

struct Seg {
    QString segName;
    int segValue = 0;
    bool isDouble = false;
    bool isTreble = false;
    // Cost of throwing this bed before the last dart; the lower one is preferred.
    int setupWeight = 0;
    int finishCost = 0; // cost of ending on this bed under double out
};

constexpr int kSegmentCount = 62;
constexpr int kMaxRest = 180;
// The highest value of one dart (T20), and so the last index of the finish groups.
constexpr int kMaxValue = 60;

int trebleSetupWeight(int n) {
    switch (n) {
    case 20: return 0;
    case 19: return 1;
    case 18: return 2;
    case 17: return 3;
    default: return 5;
    }
}

// A double's position is also its cost as a last dart, so reordering this list changes the
// searched finishes as well as the order doublePreference() hands out.
const QStringList &doubleOrder() {
    static const QStringList order = {
        QStringLiteral("D20"), QStringLiteral("D16"), QStringLiteral("D18"), QStringLiteral("D12"),
        QStringLiteral("D10"), QStringLiteral("D8"),  QStringLiteral("D19"), QStringLiteral("D17"),
        QStringLiteral("D14"), QStringLiteral("D15"), QStringLiteral("D13"), QStringLiteral("D11"),
        QStringLiteral("D9"),  QStringLiteral("D6"),  QStringLiteral("D4"),  QStringLiteral("D7"),
        QStringLiteral("D5"),  QStringLiteral("D3"),  QStringLiteral("D2"),  QStringLiteral("D1"),
        QStringLiteral("Bull")};
    return order;
}

// The order S, D, T per number with 25 and Bull at the end is relied on: searchFinish() leaves out
// the last two by index, and among paths of equal cost the one found first wins.
const std::array<Seg, kSegmentCount> &segments() {
    static const std::array<Seg, kSegmentCount> all = [] {
        std::array<Seg, kSegmentCount> list;
        int i = 0;
        auto add = [&](QString name, int value, bool isDouble, int weight) {
            const int pos = int(doubleOrder().indexOf(name));
            // Steps of 10 let the choice of double outweigh the setup dart of a two-dart path,
            // whose weight is at most 8. D20 costs 0, D16 10 and Bull 200; beds that are no double
            // cost 500, so master out turns to a treble only when no double closes a path of that
            // length.
            list[i++] = Seg{name, value, isDouble, name.startsWith(QLatin1Char('T')), weight, 10 * (pos < 0 ? 50 : pos)};
        };
        for (int n = 1; n <= 20; ++n) {
            add(QStringLiteral("S%1").arg(n), n, false, 4);
            add(QStringLiteral("D%1").arg(n), 2 * n, true, 5);
            add(QStringLiteral("T%1").arg(n), 3 * n, false, trebleSetupWeight(n));
        }
        add(QStringLiteral("25"), 25, false, 6);
        add(QStringLiteral("Bull"), 50, true, 8);
        return list;
    }();
    return all;
}

// The last-dart candidates of one out rule, grouped by value so the search
// only visits darts that can close the sum; each group keeps segment order.
struct FinishRule {
    std::array<QList<int>, kMaxValue + 1> byValue;
};

// Master out takes precedence over double out, in the same order as the rule index of the cache.
const FinishRule &finishRule(bool doubleOut, bool masterOut) {
    static const std::array<FinishRule, 3> rules = [] {
        std::array<FinishRule, 3> r;
        const auto &segs = segments();
        for (int i = 0; i < kSegmentCount; ++i) {
            const Seg &s = segs[i];
            r[0].byValue[s.segValue].append(i);                                // single out
            if (s.isDouble) r[1].byValue[s.segValue].append(i);                // double out
            if (s.isDouble || s.isTreble) r[2].byValue[s.segValue].append(i);  // master out
        }
        return r;
    }();
    return rules[masterOut ? 2 : doubleOut ? 1 : 0];
}

// The three-dart double-out paths of the finishable rests 61..170.
const char *const kCheckoutMap[] = {
    "T15 D8", "T10 D16", "T13 D12", "T16 D8", "T15 D10", "T10 D18", "T17 D8", "T20 D4", "T19 D6", "T18 D8",
    "T13 D16", "T20 D6", "T19 D8", "T18 D10", "T17 D12", "T20 D8", "T19 D10", "T18 D12", "T19 D11", "T20 D10",
    "T19 D12", "T20 D11", "T19 D13", "T20 D12", "T19 D14", "T18 D16", "T19 D15", "T20 D14", "T19 D16", "T20 D15",
    "T19 D17", "T20 D16", "T19 D18", "T18 D20", "T19 D19", "T20 D18", "T19 D20", "T20 D19", "T19 S10 D16",
    "T20 D20", "T20 S1 D20", "T20 S2 D20", "T19 S6 D20", "T19 S7 D20", "T20 S5 D20", "T20 S6 D20",
    "T19 S10 D20", "T19 S19 D16", "T20 S9 D20", "T20 S10 D20", "T19 S14 D20", "T20 S12 D20", "T19 S16 D20",
    "T20 S14 D20", "T20 S15 D20", "T20 S16 D20", "T20 S17 D20", "T20 S18 D20", "T19 T10 D16", "T20 S20 D20",
    "T20 T11 D14", "T18 S18 Bull", "T19 T16 D9", "T20 T16 D8", "T18 T13 D16", "T19 T19 D6", "T20 T17 D8",
    "T18 T18 D10", "T19 T16 D12", "T20 T20 D5", "T20 T13 D16", "T20 T16 D12", "T20 T19 D8", "T20 T14 D16",
    "T20 T17 D12", "T20 T20 D8", "T20 T19 D10", "T20 T18 D12", "T20 T13 D20", "T20 T20 D10", "T20 T19 D12",
    "T20 T14 D20", "T20 T17 D16", "T20 T20 D12", "T20 T15 D20", "T20 T18 D16", "T20 T17 D18", "T20 T16 D20",
    "T20 T19 D16", "T20 T18 D18", "T20 T17 D20", "T20 T20 D16", "T20 T19 D18", "T20 T18 D20", "T20 T19 D19",
    "T20 T20 D18", "T20 T19 D20", "T20 T20 D19", nullptr /*159*/, "T20 T20 D20", "T20 T17 Bull", nullptr,
    nullptr, "T20 T18 Bull", nullptr, nullptr, "T20 T19 Bull", nullptr, nullptr, "T20 T20 Bull"};
// A row is found by rest - 61, so a dropped or added entry would shift the paths behind it; the
// gaps need their nullptr.
static_assert(sizeof(kCheckoutMap) / sizeof(kCheckoutMap[0]) == 170 - 61 + 1);

const char *checkoutMapRow(int rest) { return rest >= 61 && rest <= 170 ? kCheckoutMap[rest - 61] : nullptr; }

std::optional<QStringList> searchFinish(int rest, int dartsLeft, bool doubleOut, bool masterOut) {
    const auto &segs = segments();
    const FinishRule &rule = finishRule(doubleOut, masterOut);
    // With three darts, 25 and Bull are not used as setup darts under double or master out; Bull
    // can still be the last dart.
    const bool skipBull = doubleOut && dartsLeft == 3;
    auto setupAllowed = [&](int i) { return !skipBull || i < kSegmentCount - 2; };
    auto lastCost = [&](int i) { return doubleOut ? segs[i].finishCost : 0; };
    // A negative need means the setup darts already overshot the rest. A need of 0 finds an empty
    // group, as no segment is worth 0.
    auto lastsFor = [&](int need) -> const QList<int> * {
        return need >= 0 && need <= kMaxValue ? &rule.byValue[need] : nullptr;
    };

    int bestCost = INT_MAX;
    std::array<int, 3> best{};
    int bestLen = 0;
    auto consider = [&](int cost, std::initializer_list<int> path) {
        // Strictly lower cost is required, so a tie keeps the earlier path and the result does not
        // vary.
        if (cost >= bestCost) return;
        bestCost = cost;
        bestLen = int(path.size());
        std::copy(path.begin(), path.end(), best.begin());
    };

    // The base of 1000 per dart exceeds any sum of the other costs, so a shorter path wins: 40 is
    // D20 at 1000, while two darts start at 2000. For 60 with two darts under double out, S20 D20
    // costs 2004 and beats D10 D20 at 2005.
    if (const QList<int> *lasts = lastsFor(rest))
        for (int l : *lasts) consider(1000 + lastCost(l), {l});
    if (dartsLeft >= 2) {
        for (int a = 0; a < kSegmentCount; ++a) {
            if (!setupAllowed(a)) continue;
            if (const QList<int> *lasts = lastsFor(rest - segs[a].segValue))
                for (int l : *lasts) consider(2000 + lastCost(l) + segs[a].setupWeight, {a, l});
        }
    }
    // The pairs of setup darts are tried only when nothing shorter was found, since a longer path
    // could not win anyway.
    if (dartsLeft >= 3 && bestLen == 0) {
        for (int a = 0; a < kSegmentCount; ++a) {
            if (!setupAllowed(a)) continue;
            for (int b = 0; b < kSegmentCount; ++b) {
                if (!setupAllowed(b)) continue;
                if (const QList<int> *lasts = lastsFor(rest - segs[a].segValue - segs[b].segValue))
                    for (int l : *lasts)
                        consider(3000 + lastCost(l) + segs[a].setupWeight + segs[b].setupWeight, {a, b, l});
            }
        }
    }
    if (bestLen == 0) return std::nullopt;
    QStringList names;
    for (int i = 0; i < bestLen; ++i) names.append(segs[best[i]].segName);
    return names;
}

// The cache of answered questions, one slot per rest, darts left and out
// rule. Slots never move, so callers may keep the list they were given.
struct CacheSlot {
    // Tells a question not asked yet from one answered with no path, so that the failed searches
    // are not repeated either.
    bool known = false;
    std::optional<QStringList> path;
};
using FinishCache = std::array<CacheSlot, (kMaxRest + 1) * 3 * 3>;

std::unique_ptr<FinishCache> &finishCache() {
    static std::unique_ptr<FinishCache> cache;
    return cache;
}

// These rests up to 170 have no three-dart finish on a double. Under master out some do: 159 is
// T20 T20 T13.
const QSet<int> kBogeys = {159, 162, 163, 165, 166, 168, 169};

} // namespace

const QStringList *suggestFinish(int rest, int dartsLeft, bool doubleOut, bool masterOut) {
    // Master out then shares the double costs, the setup limit and the table below.
    if (masterOut) doubleOut = true;
    // No three darts make less than 1 or more than 180.
    if (rest < 1 || rest > kMaxRest || dartsLeft < 1) return nullptr;
    dartsLeft = std::min(dartsLeft, 3);
    auto &cache = finishCache();
    if (!cache) cache = std::make_unique<FinishCache>();
    // Rest 40 with two darts under double out is slot (40 * 3 + 1) * 3 + 1 = 364; the largest
    // index, 1628, is the last slot of the array.
    CacheSlot &slot = (*cache)[(rest * 3 + (dartsLeft - 1)) * 3 + (masterOut ? 2 : doubleOut ? 1 : 0)];
    if (!slot.known) {
        // The table also serves master out, because its rows end on a double. A rest in a gap or
        // outside 61..170 goes to the search.
        const char *row = doubleOut && dartsLeft == 3 ? checkoutMapRow(rest) : nullptr;
        if (row)
            slot.path = QString::fromLatin1(row).split(QLatin1Char(' '));
        else
            slot.path = searchFinish(rest, dartsLeft, doubleOut, masterOut);
        slot.known = true;
    }
    return slot.path ? &*slot.path : nullptr;
}

// Frees the slots, so pointers handed out by suggestFinish() before this call are no longer valid.
void resetCheckoutCacheForTests() { finishCache().reset(); }

bool isBogeyRest(int rest) { return kBogeys.contains(rest); }

const QStringList &doublePreference() { return doubleOrder(); }

// The counts are tried upwards, so the first one with a path is the minimum: 50 takes one dart
// (Bull), 100 two (T20 D20), 121 three. Without an out rule a rest below 1 passes the checks here
// and is turned away by suggestFinish().
std::optional<int> minCheckoutDarts(int rest, bool doubleOut, bool masterOut) {
    if (masterOut) {
        if (rest > 180 || rest <= 1) return std::nullopt;
    } else if (doubleOut) {
        if (rest > 170 || rest < 2 || isBogeyRest(rest)) return std::nullopt;
    } else if (rest > 180) {
        return std::nullopt;
    }
    for (int n = 1; n <= 3; ++n)
        if (suggestFinish(rest, n, doubleOut, masterOut)) return n;
    return std::nullopt;
}

RestMark restMark(int rest, bool doubleOut, bool masterOut) {
    if (rest <= 0) return RestMark::None;
    if (minCheckoutDarts(rest, doubleOut, masterOut)) return RestMark::Finish;
    const int limit = doubleOut && !masterOut ? 170 : 180;
    // A bogey lies within reach of three darts but has no finish. Under double out 169 is one,
    // while 171 is merely too high and gets None, as does a rest of 1.
    if (rest > 1 && rest < limit) return RestMark::Bogey;
    return RestMark::None;
}

QString restMarkName(RestMark mark) {
    switch (mark) {
    case RestMark::Finish: return QStringLiteral("finish");
    case RestMark::Bogey: return QStringLiteral("bogey");
    case RestMark::None: break;
    }
    return QStringLiteral("none");
}

QString restMarkText(RestMark mark) { return QStringLiteral("RestMark.") + restMarkName(mark); }

std::optional<int> segmentValue(const QString &segment) {
    static const QHash<QString, int> values = [] {
        QHash<QString, int> v;
        for (const Seg &s : segments()) v.insert(s.segName, s.segValue);
        // "0" is a known segment worth nothing, so a result of 0 is an answer and only nullopt
        // means an unknown name.
        v.insert(QStringLiteral("0"), 0);
        return v;
    }();
    const auto it = values.constFind(segment);
    if (it == values.cend()) return std::nullopt;
    return *it;
}

QString impossibleScoreText(int score) { return QString::number(score) + QStringLiteral(" ist mit drei Darts nicht möglich."); }

// ---- Score bands ---------------------------------------------------------

ScoreBands scoreBandsOf(const QList<QPair<bool, int>> &visits) {
    static const int bounds[] = {60, 80, 100, 140, 171};
    ScoreBands bands = {{QStringLiteral("60+"), 0}, {QStringLiteral("80+"), 0}, {QStringLiteral("100+"), 0},
                        {QStringLiteral("140+"), 0}, {QStringLiteral("171+"), 0}};
    for (const auto &[bust, score] : visits) {
        if (bust) continue;
        // The search runs from the top and stops at the first match, so a visit counts in one band
        // only: 140 goes to "140+" and not to "100+". Scores below 60 count nowhere. The bounds
        // and bands must keep the same order.
        for (int b = 4; b >= 0; --b) {
            if (score >= bounds[b]) {
                ++bands[b].second;
                break;
            }
        }
    }
    return bands;
}

// This is about scoring, not finishing: 162 is possible (T20 T20 T14) though it is a bogey rest
// under double out.
bool isPossibleScore(int n) {
    if (n < 0 || n > 180) return false;
    switch (n) {
    case 163: case 166: case 169: case 172: case 173: case 175: case 176: case 178: case 179: return false;
    default: return true;
    }
}
