/*
 * Rebuilds the state of an X01 game from its visit records and checks, shapes and shares the JSON
 * payloads that carry them. Records come in as JSON, are read into ReplayVisit values by
 * VisitList::of and go one by one through GameReplay::apply, which keeps the running leg, the
 * player totals and an index by leg number. state() and payload() then write JSON from those sums
 * without walking all visits again. A small per-thread store of read lists, keyed by identity,
 * links the payload check, the replay and withKeptRecords. Records must run in non-falling "seq"
 * order; replayOf sorts those that don't.
 */
#include "x01_replay.h"

#include "x01.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// A plain enum, because the values serve as indexes into the two-element arrays for remaining,
// darts, legs won and player ids.
enum Side { Home = 0, Away = 1 };

QString sideName(int side) { return side == Away ? QStringLiteral("away") : QStringLiteral("home"); }
int other(int side) { return side == Away ? Home : Away; }

// Entries that are no numbers are dropped, so later ids move up a place in the throwing order that
// current() derives from this list. A value that is no array gives an empty list, and then no
// player is named.
QList<qint64> idsOf(const QJsonValue &value) {
    QList<qint64> ids;
    for (const QJsonValue &v : value.toArray())
        if (v.isDouble()) ids.append(jsonWhole(v));
    return ids;
}

QJsonObject sides(const qint64 (&values)[2]) {
    return {{QStringLiteral("home"), double(values[Home])}, {QStringLiteral("away"), double(values[Away])}};
}

// A missing number is written as null instead of being left out, so the member is there in either
// case.
QJsonValue optionalNumber(std::optional<qint64> n) { return n ? QJsonValue(double(*n)) : QJsonValue(QJsonValue::Null); }

// The average per three darts to two decimals: 100 points with 7 darts give 42.857…, kept as
// 42.86. Without the check for zero darts the division would give no usable number.
double average(qint64 points, qint64 darts) {
    if (darts == 0) return 0;
    return std::round(double(points) / double(darts) * 3 * 100) / 100; // half away from zero
}

// Whether two lists are one and the same, not merely equal: lists that
// share their data share their first item.
bool sameList(const QJsonArray &a, const QJsonArray &b) {
    // The iterators compare container and position, not content, so an equal list with data of its
    // own counts as different. Two empty lists have no first item to tell them apart and count as
    // the same.
    if (a.size() != b.size()) return false;
    if (a.isEmpty()) return true;
    return QCborArray::fromJsonArray(a).constBegin() == QCborArray::fromJsonArray(b).constBegin();
}

// The lists read last, the newest first. Each holds its records, so that
// their data cannot be freed and taken for a new list while it is here; the
// scorer takes each reply's records from the list before
// (withKeptRecords), so the lists share their records. The scorer
// reads at most three at a time (the server's, the one shown and a pushed
// one it is told of); a list that went and is met again is read again.
constexpr qsizetype kListsKept = 4;
// One store per thread, so no lock is needed, but a list read on one thread is read again on
// another. Callers get a reference and change the store in place.
QList<std::shared_ptr<const VisitList>> &listsKept() {
    thread_local QList<std::shared_ptr<const VisitList>> lists;
    return lists;
}

// The replay of any list: in "seq" order (a stable sort) when the list is not.
GameReplay replayOf(const QJsonObject &game, const QJsonArray &records, bool *inOrder) {
    // The direct way is tried first; it fails only when a "seq" lies below the one before it.
    const std::shared_ptr<const VisitList> list = VisitList::of(records);
    if (std::optional<GameReplay> replay = GameReplay::of(game, *list)) {
        *inOrder = true;
        return std::move(*replay);
    }
    *inOrder = false;
    // Positions are sorted rather than the visits, so that records and their read form stay
    // paired. Seqs 1, 3, 2 give the order 0, 2, 1; records with equal seqs keep the order given.
    QList<qsizetype> order(list->size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return list->visits()[a].seq < list->visits()[b].seq; });
    // After the sort no seq falls, so append() refuses none of these records and its result needs
    // no check.
    GameReplay replay(game);
    for (const qsizetype i : std::as_const(order)) replay.append(records[i]);
    return replay;
}

} // namespace

namespace {

// The members of a visit record, in the order an object keeps them (by key).
enum Member { Bust, Checkout, Darts, LegNo, PlayerId, Score, Seq, SideMember, MemberCount };
// The names must stay in step with the enum above and sorted by key, because membersByPosition
// compares them with the object's keys one after another. A name out of place would send each
// record to the slower lookup by name.
constexpr const char *kMemberNames[MemberCount] = {"bust", "checkout", "darts", "legNo", "playerId", "score", "seq", "side"};
enum class SideText { Home, Away, Other };

// The side is kept only as SideText; value[SideMember] stays unset in both ways of reading.
struct Members {
    QJsonValue value[MemberCount];
    SideText side = SideText::Other;
};

// A record that holds just the eight members, as servers write it, is read
// by position (each key checked), which spares the eight searches by name
// that are most of what taking in a long game's payload costs.
bool membersByPosition(const QJsonObject &o, Members &m) {
    // The exact size also keeps the index below within the key array. A record with an extra
    // member, such as "body", is read by name.
    if (o.size() != MemberCount) return false;
    // Built once, on the first call, so that each record's keys are compared without making
    // strings anew.
    static const auto keys = [] {
        std::array<QCborValue, MemberCount> k;
        for (int i = 0; i < MemberCount; ++i) k[i] = QCborValue(QLatin1String(kMemberNames[i]));
        return k;
    }();
    static const QCborValue home(QLatin1String("home")), away(QLatin1String("away"));
    const QCborMap map = QCborMap::fromJsonObject(o);
    int i = 0;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it, ++i) {
        // On a mismatch the members read so far stay in m, so a caller that gets false must not
        // use them.
        if (it.key() != keys[i]) return false;
        if (i == SideMember)
            m.side = it.value() == away ? SideText::Away : it.value() == home ? SideText::Home : SideText::Other;
        else
            m.value[i] = it.value().toJsonValue();
    }
    return true;
}

Members membersOf(const QJsonObject &o) {
    Members m;
    if (membersByPosition(o, m)) return m;
    // Drops what a positional read that stopped midway left behind. In the lookup that follows, an
    // absent member comes out as undefined, which the check in ReplayVisit::read tells apart from
    // null.
    m = Members();
    for (int i = 0; i < MemberCount; ++i)
        if (i != SideMember) m.value[i] = o.value(QLatin1String(kMemberNames[i]));
    const QString side = o.value(QLatin1String("side")).toString();
    m.side = side == QLatin1String("away") ? SideText::Away : side == QLatin1String("home") ? SideText::Home : SideText::Other;
    return m;
}

} // namespace

// Gives a visit for any value, a default one for a non-object, so that a list of visits has the
// same length and positions as its records. Whether the visit can be relied on is told only
// through wellFormed.
ReplayVisit ReplayVisit::read(const QJsonValue &record, bool *wellFormed) {
    ReplayVisit r;
    if (!record.isObject()) {
        if (wellFormed) *wellFormed = false;
        return r;
    }
    const Members m = membersOf(record.toObject());
    const QJsonValue(&v)[MemberCount] = m.value;
    r.seq = jsonWhole(v[Seq]);
    r.legNo = jsonWhole(v[LegNo]);
    r.away = m.side == SideText::Away;
    if (v[PlayerId].isDouble()) r.playerId = jsonWhole(v[PlayerId]);
    r.score = jsonWhole(v[Score]);
    r.darts = jsonWhole(v[Darts]);
    r.bust = v[Bust].toBool();
    r.checkout = v[Checkout].toBool();
    // Seven members must be present with the right type; the player id may also be null or absent.
    // Extra members don't matter, and a side that is neither "home" nor "away" fails here although
    // it was read as home.
    if (wellFormed)
        *wellFormed = v[Seq].isDouble() && v[LegNo].isDouble() && v[Score].isDouble() && v[Darts].isDouble() &&
                      m.side != SideText::Other && v[Bust].isBool() && v[Checkout].isBool() &&
                      (v[PlayerId].isDouble() || v[PlayerId].isNull() || v[PlayerId].isUndefined());
    return r;
}

// The visits must match the records position by position, and the constructor doesn't check it.
// Other code uses an index into one list for the other.
VisitList::VisitList(QJsonArray records, QList<ReplayVisit> visits, qsizetype firstMalformed)
    : m_records(std::move(records)), m_visits(std::move(visits)), m_firstMalformed(firstMalformed) {}

// Looks for the same list in the store first and reads the records only when it isn't there. The
// caller shares ownership, so the result stays valid after the store has dropped it.
std::shared_ptr<const VisitList> VisitList::of(const QJsonArray &records) {
    QList<std::shared_ptr<const VisitList>> &kept = listsKept();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (!sameList(kept[i]->records(), records)) continue;
        // A list that is met again moves to the front, so the one dropped at the end is the one
        // unused for longest.
        if (i > 0) kept.move(i, 0);
        return kept.first();
    }
    QList<ReplayVisit> visits;
    visits.reserve(records.size());
    qsizetype firstMalformed = -1;
    for (const QJsonValue &record : records) {
        bool wellFormed = false;
        visits.append(ReplayVisit::read(record, &wellFormed));
        // The visit is already appended, so its position is the size less one. Only the first
        // malformed record is noted; the later ones are still read.
        if (!wellFormed && firstMalformed < 0) firstMalformed = visits.size() - 1;
    }
    auto list = std::make_shared<const VisitList>(records, std::move(visits), firstMalformed);
    remember(list);
    return list;
}

void VisitList::remember(std::shared_ptr<const VisitList> list) {
    // Empty lists are not kept: sameList would take any two of them for the same.
    if (!list || list->records().isEmpty()) return;
    QList<std::shared_ptr<const VisitList>> &kept = listsKept();
    // An earlier entry for the same list gives way to the new one, so each list is in the store
    // once. This must come before the move below, which leaves `list` empty.
    kept.removeIf([&](const std::shared_ptr<const VisitList> &k) { return sameList(k->records(), list->records()); });
    kept.prepend(std::move(list));
    // At most one list is added per call, so dropping one is enough to keep the limit.
    if (kept.size() > kListsKept) kept.removeLast();
}

namespace {

// Whether two values are one and the same object, not merely equal ones.
bool sameObject(const QJsonValue &a, const QJsonValue &b) {
    // Works as sameList does, by container and position. Empty objects never count as the same,
    // since they have no first member to compare.
    if (!a.isObject() || !b.isObject()) return false;
    const QCborMap x = QCborMap::fromJsonObject(a.toObject()), y = QCborMap::fromJsonObject(b.toObject());
    return !x.isEmpty() && x.constBegin() == y.constBegin();
}

} // namespace

// Swaps the leading records of "allVisits" for the equal ones of a kept list. If 40 records are
// kept and the reply brings 41 whose first 40 are equal, the result holds the 40 kept ones and one
// new one. A payload without a filled visit list comes back unchanged.
QJsonObject withKeptRecords(QJsonObject payload) {
    const QJsonValue all = payload.value(QLatin1String("allVisits"));
    if (!all.isArray()) return payload;
    const QJsonArray records = all.toArray();
    if (records.isEmpty()) return payload;
    // Taken in before: its first record is another kept list's too.
    for (const std::shared_ptr<const VisitList> &k : std::as_const(listsKept()))
        if (!sameList(k->records(), records) && !k->records().isEmpty() && sameObject(k->records()[0], records[0]))
            return payload;
    // The kept list whose first records are most alike.
    std::shared_ptr<const VisitList> base;
    // `alike` is the length of the equal beginning, `shared` how many of those records are already
    // the same objects.
    qsizetype alike = 0, shared = 0;
    for (const std::shared_ptr<const VisitList> &k : std::as_const(listsKept())) {
        if (sameList(k->records(), records)) continue;
        const QJsonArray &from = k->records();
        const qsizetype n = std::min(from.size(), records.size());
        qsizetype i = 0, same = 0;
        for (; i < n; ++i) {
            const QJsonValue a = from[i], b = records[i];
            // Identity is tested first because it spares comparing the contents. The first record
            // that differs ends the equal beginning.
            if (sameObject(a, b)) ++same;
            else if (a != b) break;
        }
        // Only a longer beginning replaces the choice, so on a tie the list used more recently
        // wins.
        if (i > alike) {
            base = k;
            alike = i;
            shared = same;
        }
    }
    // Nothing would be saved: either no kept list begins alike, or all the equal records are
    // shared already.
    if (!base || shared == alike) return payload;
    QJsonArray merged;
    for (qsizetype i = 0; i < records.size(); ++i) merged.append(i < alike ? base->records()[i] : records[i]);
    // Read once: the list as its check read it, now made of the kept records.
    const std::shared_ptr<const VisitList> read = VisitList::of(records);
    // The entry for the list as it came has to go, or the store would keep its duplicate records
    // alive beside the merged ones. `read` itself holds the list until the function ends.
    listsKept().removeIf([&](const std::shared_ptr<const VisitList> &k) { return k == read; });
    // The merged records equal the given ones position by position, so the visits and the first
    // malformed position carry over without another reading.
    VisitList::remember(std::make_shared<const VisitList>(merged, read->visits(), read->firstMalformed()));
    payload.insert(QLatin1String("allVisits"), merged);
    return payload;
}

GameReplay::GameReplay(QJsonObject game) : m_game(std::move(game)) {
    m_startScore = jsonWhole(m_game.value(QLatin1String("startScore")), 501);
    // Double out is off only for an explicit false; a missing member leaves it on.
    m_doubleOut = m_game.value(QLatin1String("doubleOut")) != QJsonValue(false);
    m_legsToWin = jsonWhole(m_game.value(QLatin1String("legsToWin")), 1);
    const QJsonValue starter = m_game.value(QLatin1String("firstStarter"));
    // Any value but null counts as a known starter, and one that is not "away" means home.
    m_starterKnown = !starter.isNull() && !starter.isUndefined();
    m_firstStarter = starter.toString() == QLatin1String("away") ? Away : Home;
    m_ids[Home] = idsOf(m_game.value(QLatin1String("homePlayerIds")));
    m_ids[Away] = idsOf(m_game.value(QLatin1String("awayPlayerIds")));
    // Comes last because newLeg() uses the start score and the first starter set above.
    m_leg = newLeg(1);
}

// A new replay has no visits to compare with, so extendTo() can refuse the list only for a falling
// "seq".
std::optional<GameReplay> GameReplay::of(QJsonObject game, const VisitList &list) {
    GameReplay replay(std::move(game));
    if (!replay.extendTo(list)) return std::nullopt;
    return replay;
}

GameReplay::Leg GameReplay::newLeg(qint64 no) const {
    Leg leg;
    leg.no = no;
    // Odd legs go to the first starter, even legs to the other side. Comparing with 0 rather than
    // 1 also holds for negative odd numbers, whose remainder is -1.
    leg.starter = no % 2 != 0 ? m_firstStarter : other(m_firstStarter);
    leg.remaining[Home] = leg.remaining[Away] = m_startScore;
    return leg;
}

bool GameReplay::append(const QJsonValue &record) {
    bool wellFormed = false;
    const ReplayVisit visit = ReplayVisit::read(record, &wellFormed);
    // Tested before anything is changed, so a refused record leaves the replay as it was. An equal
    // "seq" is accepted.
    if (!m_visits.isEmpty() && visit.seq < m_visits.last().seq) return false;
    if (!wellFormed && m_firstMalformed < 0) m_firstMalformed = m_visits.size();
    // The size before the append is the position the record is about to take, and apply() stores
    // it in the leg index.
    apply(visit, m_visits.size());
    m_visits.append(visit);
    m_records.append(record);
    return true;
}

bool GameReplay::extendTo(const VisitList &list) {
    const QList<ReplayVisit> &visits = list.visits();
    const qsizetype known = m_visits.size();
    // Compares the visits as read, not the raw records, so a server's copy that differs only in
    // extra members still continues this replay.
    if (visits.size() < known || !std::equal(m_visits.cbegin(), m_visits.cend(), visits.cbegin())) return false;
    // Begins with the first new visit, which is compared with the last known one: with 5 known,
    // visit 5 is checked against visit 4. An empty replay begins at 1, as visit 0 has none before
    // it. All checks end before the first change.
    for (qsizetype i = std::max<qsizetype>(known, 1); i < visits.size(); ++i)
        if (visits[i].seq < visits[i - 1].seq) return false;
    for (qsizetype i = known; i < visits.size(); ++i) apply(visits[i], i);
    // The whole list is taken over, not just its new part, so the replay shares the list's data
    // instead of holding a second copy.
    m_records = list.records();
    m_visits = visits;
    m_firstMalformed = list.firstMalformed();
    return true;
}

// Adds one visit to the running sums. The order matters: the leg is changed first, then the leg's
// darts are counted, and only then does the checkout part read them.
void GameReplay::apply(const ReplayVisit &v, qsizetype index) {
    const int side = v.away ? Away : Home;
    // Any other leg number closes the running leg, whether it was won or not, and starts a new one
    // from the full score. The darts per player start again with it, as they decide what counts
    // for the first nine.
    if (v.legNo != m_leg.no) {
        m_doneLegs.append(legJson(m_leg));
        m_leg = newLeg(v.legNo);
        m_dartsInLeg.clear();
    }
    // A bust scores nothing but its darts count: with 40 left, a bust of 60 in 3 darts leaves 40
    // and adds 3 darts.
    const qint64 p = v.bust ? 0 : v.score;
    m_leg.remaining[side] -= p;
    m_leg.darts[side] += v.darts;
    // A visit without a player id changes the leg, but no player's totals.
    if (v.playerId) {
        auto it = m_totalsIndex.constFind(*v.playerId);
        // The hash holds positions in m_totals, which keeps the players in the order of their
        // first visits. A player's side is that of the first visit and isn't changed later.
        if (it == m_totalsIndex.cend()) {
            it = m_totalsIndex.insert(*v.playerId, m_totals.size());
            PlayerTotals t;
            t.playerId = *v.playerId;
            t.side = side;
            m_totals.append(t);
        }
        PlayerTotals &t = m_totals[*it];
        t.points += p;
        t.darts += v.darts;
        qint64 &inLeg = m_dartsInLeg[*v.playerId];
        // A visit counts whole when the player had thrown fewer than nine darts in this leg before
        // it. After 3, 3 and 2 darts a visit of 3 still counts, making 11, so the average divides
        // by the darts counted and not by nine. The leg's count is raised only after this test.
        if (inLeg < 9) {
            t.first9Points += p;
            t.first9Darts += v.darts;
        }
        inLeg += v.darts;
        if (!v.bust) {
            // Each visit falls into one class at most: 180, 140 to 179, or 100 to 139.
            if (v.score == 180)
                ++t.count180;
            else if (v.score > 139)
                ++t.count140;
            else if (v.score > 99)
                ++t.count100;
        }
        if (v.checkout) {
            t.highestFinish = std::max(t.highestFinish, v.score);
            // These are the darts of the whole side in this leg, this visit included, so in a team
            // the partners' darts count too.
            if (!t.bestLegDarts || *t.bestLegDarts > m_leg.darts[side]) t.bestLegDarts = m_leg.darts[side];
        }
    }
    if (v.checkout) {
        m_leg.winner = side;
        ++m_legsWon[side];
    }
    // Kept by leg number, so that payload() and current() find a leg's visits without searching
    // the list.
    LegVisits &inLeg = m_byLeg[v.legNo];
    ++inLeg.count[side];
    inLeg.at.append(index);
}

QJsonObject GameReplay::legJson(const Leg &leg) const {
    return {{QStringLiteral("no"), double(leg.no)},
            {QStringLiteral("starter"), sideName(leg.starter)},
            {QStringLiteral("winner"), leg.winner ? QJsonValue(sideName(*leg.winner)) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("remaining"), sides(leg.remaining)},
            {QStringLiteral("darts"), sides(leg.darts)}};
}

std::optional<int> GameReplay::winner() const {
    if (m_legsWon[Home] >= m_legsToWin) return Home;
    if (m_legsWon[Away] >= m_legsToWin) return Away;
    return std::nullopt;
}

qint64 GameReplay::legShown() const {
    // A leg won while the game goes on moves the view to the next one: after leg 2 is won, leg 3
    // is shown. Otherwise it stays on the last leg.
    if (winner() || !m_starterKnown || !m_leg.winner) return m_leg.no;
    return m_leg.no + 1;
}

QJsonValue GameReplay::current() const {
    if (winner() || !m_starterKnown) return QJsonValue(QJsonValue::Null);
    // The last leg, or the next one once it is won; the side to throw follows
    // the last visit of that leg number.
    const Leg leg = m_leg.winner ? newLeg(m_leg.no + 1) : m_leg;
    // Both stay zero when the next leg is shown, as nobody has thrown in it yet.
    qint64 sideVisits[2] = {0, 0};
    std::optional<int> lastSide;
    if (!m_leg.winner)
        if (const auto it = m_byLeg.constFind(leg.no); it != m_byLeg.cend()) {
            sideVisits[Home] = it->count[Home];
            sideVisits[Away] = it->count[Away];
            lastSide = m_visits[it->at.last()].away ? Away : Home;
        }
    // Sides take turns after each visit; before the first visit of the leg its starter throws.
    const int turn = lastSide ? other(*lastSide) : leg.starter;
    std::optional<qint64> playerId;
    if (const QList<qint64> &sideIds = m_ids[turn]; !sideIds.isEmpty()) {
        const qint64 n = sideIds.size();
        // Players of a side rotate by visit, and each leg starts one player further on. With two
        // players, the side's first visit in leg 2 gives (0 + 2 - 1) % 2 = 1, the second player.
        // Adding n keeps the index from going negative, since % keeps the sign: leg 0 gives -1 and
        // then 1.
        const qint64 k = ((sideVisits[turn] + leg.no - 1) % n + n) % n;
        playerId = sideIds[k];
    }
    const qint64 rest = leg.remaining[turn];
    QJsonValue suggestion(QJsonValue::Null);
    // 170 (T20, T20, Bull) is the highest double-out finish. A turn starts with three darts, hence
    // the 3. The path belongs to the cache, so its texts are copied into the JSON array.
    if (rest <= 170)
        if (const QStringList *path = suggestFinish(int(rest), 3, m_doubleOut)) suggestion = QJsonArray::fromStringList(*path);
    return QJsonObject{{QStringLiteral("legNo"), double(leg.no)},
                       {QStringLiteral("turn"), sideName(turn)},
                       {QStringLiteral("playerId"), optionalNumber(playerId)},
                       {QStringLiteral("remaining"), sides(leg.remaining)},
                       {QStringLiteral("suggestion"), suggestion}};
}

QJsonObject GameReplay::state() const {
    // Works on a copy, so the running leg is added to the output but not to the finished legs.
    QJsonArray legs = m_doneLegs;
    legs.append(legJson(m_leg));
    QJsonArray stats;
    for (const PlayerTotals &t : std::as_const(m_totals)) {
        stats.append(QJsonObject{{QStringLiteral("playerId"), double(t.playerId)},
                                 {QStringLiteral("side"), sideName(t.side)},
                                 {QStringLiteral("points"), double(t.points)},
                                 {QStringLiteral("darts"), double(t.darts)},
                                 {QStringLiteral("count180"), double(t.count180)},
                                 {QStringLiteral("count140"), double(t.count140)},
                                 {QStringLiteral("count100"), double(t.count100)},
                                 {QStringLiteral("highestFinish"), double(t.highestFinish)},
                                 {QStringLiteral("bestLegDarts"), optionalNumber(t.bestLegDarts)},
                                 {QStringLiteral("average"), average(t.points, t.darts)},
                                 {QStringLiteral("first9Average"), average(t.first9Points, t.first9Darts)}});
    }
    const std::optional<int> won = winner();
    return QJsonObject{
        {QStringLiteral("homeLegs"), double(m_legsWon[Home])},
        {QStringLiteral("awayLegs"), double(m_legsWon[Away])},
        {QStringLiteral("finished"), won.has_value()},
        {QStringLiteral("winner"), won ? QJsonValue(sideName(*won)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("legs"), legs},
        {QStringLiteral("current"), current()},
        {QStringLiteral("stats"), stats},
        {QStringLiteral("lastVisit"), m_records.isEmpty() ? QJsonValue(QJsonValue::Null) : m_records.last()},
    };
}

QJsonObject GameReplay::payload() const {
    QJsonArray legVisits;
    // A leg without visits has no entry, and value() then gives an empty one, so the list is
    // empty.
    for (const qsizetype i : m_byLeg.value(legShown()).at) legVisits.append(m_records[i]);
    // The payload below carries the same m_records, so a later check or replay of it finds the
    // list in the store and need not read it.
    VisitList::remember(std::make_shared<const VisitList>(m_records, m_visits, m_firstMalformed));
    return QJsonObject{{QStringLiteral("game"), m_game},
                       {QStringLiteral("state"), state()},
                       {QStringLiteral("legVisits"), legVisits},
                       {QStringLiteral("lastSeq"), double(m_visits.isEmpty() ? 0 : m_visits.last().seq)},
                       {QStringLiteral("allVisits"), m_records}};
}

// `rest` is the score left before the visit. Results are listed as bust, checkout, darts and
// rejection; a bust or an ordinary visit counts as three darts whatever `darts` says.
VisitEvaluation evaluateVisit(int rest, int score, std::optional<int> darts, bool doubleOut) {
    VisitEvaluation e;
    if (!isPossibleScore(score)) {
        e.rejection = impossibleScoreText(score);
        return e;
    }
    if (score > rest) return {true, false, 3, std::nullopt};
    if (score == rest) {
        const auto m = minCheckoutDarts(rest, doubleOut);
        // The visit would reach zero, but not under the out rule, so it is a bust: 159 scored with
        // 159 left under double out, for example.
        if (!m) return {true, false, 3, std::nullopt};
        // Without a dart count the fewest possible is assumed. With 100 left under double out that
        // is 2 (T20, D20); a given 1 is rejected, and so is any count above 3.
        const int d = darts.value_or(*m);
        if (d < *m || d > 3) {
            e.rejection = QStringLiteral("Für ") + QString::number(rest) + QStringLiteral(" Rest braucht es mindestens ") +
                          QString::number(*m) + QStringLiteral(" Dart(s).");
            return e;
        }
        return {false, true, d, std::nullopt};
    }
    // Under double out a rest of 1 cannot be finished, as the smallest double is 2, so 40 scored
    // with 41 left is a bust.
    return {doubleOut && rest - score == 1, false, 3, std::nullopt};
}

QJsonObject replayState(const QJsonObject &game, const QJsonArray &visits) {
    // The order flag is of no use here, as the state is the same whichever way the replay was
    // made.
    bool inOrder = false;
    return replayOf(game, visits, &inOrder).state();
}

QJsonObject localGamePayload(const QJsonObject &game, const QJsonArray &visits) {
    bool inOrder = false;
    const GameReplay replay = replayOf(game, visits, &inOrder);
    if (inOrder) return replay.payload();
    // Replayed in "seq" order; the lists stay in the order given.
    const std::shared_ptr<const VisitList> list = VisitList::of(visits);
    const qint64 leg = replay.legShown();
    QJsonArray legVisits;
    // Filters by leg number over the list as given, because the positions in the replay's own
    // index refer to the sorted order.
    for (qsizetype i = 0; i < list->size(); ++i)
        if (list->visits()[i].legNo == leg) legVisits.append(visits[i]);
    const qint64 lastSeq = list->visits().isEmpty() ? 0 : list->visits().last().seq;
    return QJsonObject{{QStringLiteral("game"), game},
                       {QStringLiteral("state"), replay.state()},
                       {QStringLiteral("legVisits"), legVisits},
                       {QStringLiteral("lastSeq"), double(lastSeq)},
                       {QStringLiteral("allVisits"), visits}};
}

namespace {

// The member order of the payload and of everything in it.
struct PayloadShapes {
    // Nested shapes are given as addresses of sibling members, so the object has to stay where it
    // was built. For a list such as "legs" the shape named is that of its items.
    JsonShape sides{{{"home", nullptr}, {"away", nullptr}}};
    JsonShape body{{{"score", nullptr}, {"darts", nullptr}, {"playerId", nullptr}, {"expectedSeq", nullptr}}};
    JsonShape visit{{{"seq", nullptr}, {"legNo", nullptr}, {"side", nullptr}, {"playerId", nullptr}, {"score", nullptr},
                     {"darts", nullptr}, {"bust", nullptr}, {"checkout", nullptr}, {"body", &body}}};
    JsonShape leg{{{"no", nullptr}, {"starter", nullptr}, {"winner", nullptr}, {"remaining", &sides}, {"darts", &sides}}};
    JsonShape current{{{"legNo", nullptr}, {"turn", nullptr}, {"playerId", nullptr}, {"remaining", &sides}, {"suggestion", nullptr}}};
    JsonShape stat{{{"playerId", nullptr}, {"side", nullptr}, {"points", nullptr}, {"darts", nullptr}, {"count180", nullptr},
                    {"count140", nullptr}, {"count100", nullptr}, {"highestFinish", nullptr}, {"bestLegDarts", nullptr},
                    {"average", nullptr}, {"first9Average", nullptr}}};
    JsonShape state{{{"homeLegs", nullptr}, {"awayLegs", nullptr}, {"finished", nullptr}, {"winner", nullptr}, {"legs", &leg},
                     {"current", &current}, {"stats", &stat}, {"lastVisit", &visit}}};
    JsonShape game{{{"id", nullptr}, {"board", nullptr}, {"position", nullptr}, {"type", nullptr}, {"startScore", nullptr},
                    {"legsToWin", nullptr}, {"doubleOut", nullptr}, {"firstStarter", nullptr}, {"manual", nullptr},
                    {"homePlayerIds", nullptr}, {"awayPlayerIds", nullptr}}};
    JsonShape payload{{{"game", &game}, {"state", &state}, {"legVisits", &visit}, {"lastSeq", nullptr}, {"allVisits", &visit}}};
};

const PayloadShapes &shapes() {
    // Built on first use and kept until the process ends, so the pointers between the shapes stay
    // valid.
    static const PayloadShapes s;
    return s;
}

} // namespace

OrderedJson gamePayloadJson(const QJsonObject &payload) { return OrderedJson::fromJsonValue(payload, &shapes().payload); }

OrderedJson visitRecordJson(const QJsonObject &record) { return OrderedJson::fromJsonValue(record, &shapes().visit); }

// Uses the reader's own verdict, so that this check and the replay cannot disagree about what a
// well-formed record is.
bool isVisitRecord(const QJsonValue &value) {
    bool wellFormed = false;
    ReplayVisit::read(value, &wellFormed);
    return wellFormed;
}

// Returns the text for the first check that fails. Only "game" has to be there; the other members
// may be absent, but where present they need the right type, and null doesn't count as absent.
std::optional<QString> gamePayloadError(const QJsonValue &value) {
    if (!value.isObject()) return QStringLiteral("Die Spieldaten sind kein Objekt.");
    const QJsonObject o = value.toObject();
    if (!o.value(QLatin1String("game")).isObject()) return QStringLiteral("Die Spieldaten enthalten kein Spiel.");
    const QJsonValue state = o.value(QLatin1String("state"));
    if (!state.isUndefined() && !state.isObject()) return QStringLiteral("Der Spielstand in den Spieldaten ist ungültig.");
    const QJsonValue lastSeq = o.value(QLatin1String("lastSeq"));
    if (!lastSeq.isUndefined() && !lastSeq.isDouble()) return QStringLiteral("Die Spieldaten enthalten keine gültige Aufnahmenummer.");
    for (const char *key : {"legVisits", "allVisits"}) {
        const QJsonValue list = o.value(QLatin1String(key));
        if (list.isUndefined()) continue;
        if (!list.isArray()) return QStringLiteral("Die Aufnahmen in den Spieldaten sind keine Liste.");
        const QJsonArray items = list.toArray();
        // The game's list is read once for everyone who reads it after the check.
        qsizetype malformed = -1;
        // Only the game's full list goes through the store. The records of "legVisits" are checked
        // one by one, so they don't push a kept list out.
        if (QLatin1String(key) == QLatin1String("allVisits")) {
            malformed = VisitList::of(items)->firstMalformed();
        } else {
            for (qsizetype i = 0; i < items.size() && malformed < 0; ++i)
                if (!isVisitRecord(items[i])) malformed = i;
        }
        // Positions count from 0, the message from 1: a fault in the first record is reported as
        // Nr. 1.
        if (malformed >= 0) return QStringLiteral("Die Aufnahme Nr. %1 in den Spieldaten ist ungültig.").arg(malformed + 1);
    }
    return std::nullopt;
}

GamePayloadReading readGamePayload(const QByteArray &text) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) return {std::nullopt, QStringLiteral("Die Spieldaten sind kein gültiges JSON.")};
    // An array is passed on as such and anything else as null; both then fail the object check in
    // gamePayloadError(). Past that check the document is known to hold an object.
    const QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : doc.isArray() ? QJsonValue(doc.array()) : QJsonValue();
    if (const auto error = gamePayloadError(value)) return {std::nullopt, *error};
    return {doc.object(), QString()};
}
