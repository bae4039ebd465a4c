/*
 * Applies the rules of x01 darts to a game whose visits are the only record of play: rests, turns,
 * legs won and player figures are worked out from that list on demand. judgeVisit and correctVisit
 * leave the game as it is and return a visit, a new list or a refusal, which the caller must
 * store. Both rest on verdictOf, which in turn asks the table of beds what three darts can score
 * or finish. The payload functions combine these results into JSON and keep the rendered visits in
 * the game's records, so an unchanged visit is not rendered again.
 */
#include "league_x01.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>
#include <numeric>

namespace league {

namespace {

// Any text other than "away" counts as home, here and in otherSide. Index 0 is home and 1 is away
// in the two-element arrays below.
int sideIndex(const QString &side) { return side == QLatin1String("away") ? 1 : 0; }
QString otherSide(const QString &side) { return side == QLatin1String("away") ? QStringLiteral("home") : QStringLiteral("away"); }

struct Bed {
    int value;
    QString name;
};

// Every bed of the board, in the order a path prefers them before the last dart.
struct Beds {
    QList<Bed> setup;     // trebles high to low, the bulls, singles, doubles
    QList<Bed> finishers; // the doubles a checkout prefers, the bull last
    QSet<int> one, two, three; // totals of exactly 1, 2, 3 scoring darts
    QSet<int> totals;          // totals of 0 to 3 darts, misses allowed

    Beds() {
        // The order decides which name a value gets, because setupBed takes the first match: 18
        // becomes T6, not S18 or D9, and 20 becomes S20 because no treble makes it.
        for (int n = 20; n >= 1; --n) setup.append({3 * n, QStringLiteral("T%1").arg(n)});
        setup.append({25, QStringLiteral("25")});
        setup.append({50, QStringLiteral("Bull")});
        for (int n = 20; n >= 1; --n) setup.append({n, QStringLiteral("S%1").arg(n)});
        for (int n = 20; n >= 1; --n) setup.append({2 * n, QStringLiteral("D%1").arg(n)});
        for (int n : {20, 16, 18, 12, 10, 8, 14, 4, 6, 2, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1})
            finishers.append({2 * n, QStringLiteral("D%1").arg(n)});
        finishers.append({50, QStringLiteral("Bull")});

        // Misses are left out of these three sets, so each says what exactly that many scoring
        // darts can make. Equal values such as T6 and S18 collapse into one entry.
        for (const Bed &a : setup) one.insert(a.value);
        for (int a : one)
            for (int b : one) two.insert(a + b);
        for (int a : two)
            for (int b : one) three.insert(a + b);
        // Uniting the sets brings in visits with misses: 1 needs two of them and 0 three. 179
        // stays out, since the next total below 180 is T20 T20 T19 = 177.
        totals = {0};
        totals.unite(one).unite(two).unite(three);
    }

    // Returns null for a value no single dart makes, such as 59, 0 or a negative rest; finishPath
    // relies on that to skip a combination. The pointer stays valid because the table is never
    // changed after it is built.
    const Bed *setupBed(int value) const {
        for (const Bed &b : setup)
            if (b.value == value) return &b;
        return nullptr;
    }
};

// Built on the first call and shared from then on.
const Beds &beds() {
    static const Beds b;
    return b;
}

// The rests and darts of each leg, and each player's figures, walked from the visits.
struct Walk {
    struct Leg {
        int no = 1;
        QString starter;
        QString winner;
        int remaining[2] = {0, 0};
        int darts[2] = {0, 0};
    };
    struct Stat {
        int playerId = 0;
        QString side;
        int points = 0, darts = 0, count180 = 0, count140 = 0, count100 = 0, highestFinish = 0;
        // Empty until the player checks out a leg. It counts the darts of the player's side in
        // that leg, so in a double the partner's darts are included.
        std::optional<int> bestLegDarts;
        int first9Points = 0, first9Darts = 0;
    };
    QList<Leg> legs;
    int legsWon[2] = {0, 0};
    QList<Stat> stats; // in the order of first visits
};

// Odd legs begin with the game's first starter and even legs with the other side. A game without a
// starter is treated as started by home.
QString starterOfLeg(const Game &g, int legNo) {
    const QString first = g.firstStarter.value_or(QStringLiteral("home"));
    return legNo % 2 == 1 ? first : otherSide(first);
}

Walk::Leg freshLeg(const Game &g, int no) {
    Walk::Leg leg;
    leg.no = no;
    leg.starter = starterOfLeg(g, no);
    leg.remaining[0] = leg.remaining[1] = g.startScore;
    return leg;
}

// Leg 1 is added before any visit is read, so legs is never empty and last() can be used freely. A
// later leg appears with its first visit, so right after a checkout the last entry is still the
// leg just won.
Walk walk(const Game &g) {
    Walk w;
    w.legs.append(freshLeg(g, 1));
    QHash<int, int> statIndex;
    QHash<int, int> dartsThisLeg; // per player
    for (const Visit &v : g.visits) {
        // Relies on the visits of a leg standing together in playing order; a leg number that came
        // back later would open a second entry.
        if (v.legNo != w.legs.last().no) {
            w.legs.append(freshLeg(g, v.legNo));
            dartsThisLeg.clear();
        }
        Walk::Leg &leg = w.legs.last();
        const int s = sideIndex(v.side);
        // A bust scores nothing, but its darts still count for the leg and for the averages.
        const int points = v.bust ? 0 : v.score;
        leg.remaining[s] -= points;
        leg.darts[s] += v.darts;
        if (v.checkout) {
            leg.winner = v.side;
            ++w.legsWon[s];
        }
        // A visit without a player still changes the leg above; it just adds to nobody's figures.
        if (!v.playerId) continue;
        if (!statIndex.contains(*v.playerId)) {
            // The size before the append is the position the new entry will take.
            statIndex.insert(*v.playerId, int(w.stats.size()));
            Walk::Stat fresh;
            fresh.playerId = *v.playerId;
            fresh.side = v.side;
            w.stats.append(fresh);
        }
        Walk::Stat &st = w.stats[statIndex.value(*v.playerId)];
        st.points += points;
        st.darts += v.darts;
        int &before = dartsThisLeg[*v.playerId];
        // A visit counts towards the first nine if the player had thrown fewer than nine darts in
        // this leg before it. With three darts a visit, the third (6 before) counts and the fourth
        // (9 before) does not. The count is cleared for each leg, so the figures add up over legs.
        if (before < 9) {
            st.first9Points += points;
            st.first9Darts += v.darts;
        }
        before += v.darts;
        // A bust visit keeps the score that was entered, so without this check a busted 180 would
        // be counted. Each visit lands in one class at most: 180 does not also count as 140 or
        // 100.
        if (!v.bust) {
            if (v.score == 180) ++st.count180;
            else if (v.score >= 140) ++st.count140;
            else if (v.score >= 100) ++st.count100;
        }
        if (v.checkout) {
            st.highestFinish = std::max(st.highestFinish, v.score);
            // The darts of this visit were added above, so the leg total is complete here.
            if (!st.bestLegDarts || *st.bestLegDarts > leg.darts[s]) st.bestLegDarts = leg.darts[s];
        }
    }
    return w;
}

double threeDartAverage(int points, int darts) {
    // No darts gives 0 instead of a division by zero. Otherwise the result has two decimals: 100
    // points with 7 darts is 30000 / 7 = 4285.7, rounded to 4286, so 42.86.
    if (darts <= 0) return 0;
    return std::round(points * 300.0 / darts) / 100.0;
}

QJsonObject bothSides(const int (&values)[2]) {
    return {{QStringLiteral("home"), values[0]}, {QStringLiteral("away"), values[1]}};
}

QJsonValue optionalInt(std::optional<int> v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// Bust or checkout of a score on a rest, with the darts of a checkout.
struct Verdict {
    bool bust = false;
    bool checkout = false;
    int minimumDarts = 0; // of a checkout
};

// With double out, 40 on a rest of 40 is a checkout with at least one dart, while 39 leaves 1 and
// busts. 159 on 159 busts too, because no three darts ending on a double make it. Without double
// out a rest of 1 is allowed.
Verdict verdictOf(int rest, int score, bool doubleOut) {
    if (score > rest) return {true, false, 0};
    if (score == rest) {
        const std::optional<int> m = fewestFinishDarts(rest, doubleOut);
        if (!m) return {true, false, 0};
        return {false, true, *m};
    }
    return {doubleOut && rest - score == 1, false, 0};
}

// The range is tested first so that 200 is told the maximum and only a score like 179 is called
// impossible.
std::optional<Refusal> scoreRefusal(int score) {
    if (score < 0) return Refusal{422, QStringLiteral("Ungültige Punktzahl")};
    if (score > 180) return Refusal{422, QStringLiteral("Maximal 180 pro Aufnahme")};
    if (!possibleTotal(score)) return Refusal{422, QStringLiteral("%1 ist mit drei Darts nicht möglich.").arg(score)};
    return std::nullopt;
}

const Refusal kFinished{409, QStringLiteral("Das Spiel ist bereits beendet.")};

} // namespace

bool possibleTotal(int score) { return beds().totals.contains(score); }

// Empty means the rest cannot be finished in one visit. Zero and negative values are in none of
// the sets, so doubles larger than the rest drop out without a check of their own.
std::optional<int> fewestFinishDarts(int rest, bool doubleOut) {
    const Beds &b = beds();
    if (!doubleOut) {
        if (b.one.contains(rest)) return 1;
        if (b.two.contains(rest)) return 2;
        if (b.three.contains(rest)) return 3;
        return std::nullopt;
    }
    std::optional<int> best;
    // A two-dart finish must not end the search, since a later double may do it in one: on 38, D16
    // leaves 6 and sets 2, then D19 leaves 0 and returns 1. A three-dart finish is noted only
    // while nothing better is known.
    for (const Bed &d : b.finishers) {
        const int before = rest - d.value;
        if (before == 0) return 1;
        if (b.one.contains(before)) best = 2;
        else if (!best && b.two.contains(before)) best = 3;
    }
    return best;
}

QStringList finishPath(int rest, bool doubleOut) {
    const std::optional<int> n = fewestFinishDarts(rest, doubleOut);
    if (!n) return {};
    const Beds &b = beds();
    const QList<Bed> &lastDarts = doubleOut ? b.finishers : b.setup;
    // The last dart is the outer loop, so a preferred double wins over a higher first dart. 121
    // tries D20 first, leaving 81; T20 leaves 21, which is T7, so the path is T20, T7, D20.
    for (const Bed &last : lastDarts) {
        const int before = rest - last.value;
        // Only paths of the fewest darts are returned: for 38 with one dart, D16 is passed over
        // and D19 is the answer.
        if (*n == 1 && before == 0) return {last.name};
        if (*n == 2)
            if (const Bed *first = b.setupBed(before)) return {first->name, last.name};
        if (*n == 3)
            for (const Bed &first : b.setup)
                if (const Bed *second = b.setupBed(before - first.value)) return {first.name, second->name, last.name};
    }
    return {};
}

Outcome outcomeOf(const Game &g) {
    Outcome o;
    if (g.manual) {
        o.homeLegs = g.manualHomeLegs;
        o.awayLegs = g.manualAwayLegs;
        // Equal legs entered by hand leave the winner empty.
        if (o.homeLegs != o.awayLegs) o.winner = o.homeLegs > o.awayLegs ? QStringLiteral("home") : QStringLiteral("away");
        return o;
    }
    // Legs are counted from the checkouts alone. A side wins once it reaches legsToWin.
    for (const Visit &v : g.visits)
        if (v.checkout) ++(v.side == QLatin1String("away") ? o.awayLegs : o.homeLegs);
    if (o.homeLegs >= g.legsToWin) o.winner = QStringLiteral("home");
    else if (o.awayLegs >= g.legsToWin) o.winner = QStringLiteral("away");
    return o;
}

std::optional<Turn> currentTurn(const Game &g) {
    // Nobody is to throw in a game entered by hand, one not started or one already won. Callers
    // that need to tell these apart must test for the end themselves first.
    if (g.manual || !g.firstStarter || !outcomeOf(g).winner.isEmpty()) return std::nullopt;
    Turn t;
    // After a checkout the next leg is the current one although it has no visits yet; both rests
    // are then the start score.
    t.legNo = g.visits.isEmpty() ? 1 : g.visits.last().legNo + (g.visits.last().checkout ? 1 : 0);
    t.remaining[0] = t.remaining[1] = g.startScore;
    int visitsOf[2] = {0, 0};
    const Visit *last = nullptr;
    for (const Visit &v : g.visits) {
        if (v.legNo != t.legNo) continue;
        const int s = sideIndex(v.side);
        if (!v.bust) t.remaining[s] -= v.score;
        ++visitsOf[s];
        last = &v;
    }
    // Sides alternate within a leg, after a bust as well. The first visit of a leg goes to its
    // starter, whoever threw last in the leg before.
    t.side = last ? otherSide(last->side) : starterOfLeg(g, t.legNo);
    const QList<int> &ids = g.ids(t.side);
    // Partners take turns, and the leg number shifts who begins: in a double, leg 1 opens with
    // player 0 and leg 2 with player 1 (0 + 2 - 1 = 1). A single always gives player 0; an empty
    // line-up leaves the player unset.
    if (!ids.isEmpty()) t.playerId = ids[(visitsOf[sideIndex(t.side)] + t.legNo - 1) % ids.size()];
    return t;
}

Judgement judgeVisit(const Game &g, int score, std::optional<int> darts, std::optional<int> playerId) {
    // This has to come before the turn is asked for, because currentTurn is also empty for a
    // finished game and the answer would wrongly be that it has not started.
    if (g.manual || !outcomeOf(g).winner.isEmpty()) return {std::nullopt, kFinished};
    const std::optional<Turn> turn = currentTurn(g);
    if (!turn) return {std::nullopt, Refusal{409, QStringLiteral("Das Spiel wurde noch nicht gestartet.")}};
    if (auto r = scoreRefusal(score)) return {std::nullopt, r};
    if (darts && (*darts < 1 || *darts > 3)) return {std::nullopt, Refusal{422, QStringLiteral("Ungültige Anzahl Darts")}};
    const QList<int> &ids = g.ids(turn->side);
    // Another player of the throwing side may be named, such as the partner out of turn. If the
    // side has no line-up, any id is accepted.
    if (playerId && !ids.isEmpty() && !ids.contains(*playerId))
        return {std::nullopt, Refusal{422, QStringLiteral("Der Spieler gehört nicht zur werfenden Seite.")}};

    const int rest = turn->rest();
    const Verdict verdict = verdictOf(rest, score, g.doubleOut);
    Visit v;
    v.seq = g.lastSeq() + 1;
    v.legNo = turn->legNo;
    v.side = turn->side;
    v.playerId = playerId ? playerId : turn->playerId;
    // The entered score is kept even on a bust; readers must check the bust flag before
    // subtracting it.
    v.score = score;
    v.bust = verdict.bust;
    v.checkout = verdict.checkout;
    // Apart from a checkout a visit counts as three darts, whatever number was passed in.
    v.darts = 3;
    if (verdict.checkout) {
        // Without a number the fewest possible is assumed, so 40 on a rest of 40 counts one dart.
        // Claiming 2 darts for 121, which needs 3, is refused.
        v.darts = darts.value_or(verdict.minimumDarts);
        if (v.darts < verdict.minimumDarts)
            return {std::nullopt, Refusal{422, QStringLiteral("Für %1 Rest braucht es mindestens %2 Dart(s).")
                                                   .arg(rest)
                                                   .arg(verdict.minimumDarts)}};
    }
    return {v, std::nullopt};
}

Correction correctVisit(const Game &g, int seq, int newScore) {
    if (g.manual || !outcomeOf(g).winner.isEmpty()) return {{}, kFinished};
    const std::optional<Turn> turn = currentTurn(g);
    qsizetype at = -1;
    for (qsizetype i = 0; i < g.visits.size(); ++i)
        if (g.visits[i].seq == seq) at = i;
    if (at < 0) return {{}, Refusal{404, QStringLiteral("Aufnahme nicht gefunden")}};
    // Right after a checkout the current leg is the new, empty one, so the visits of the leg just
    // won can no longer be corrected.
    if (!turn || g.visits[at].legNo != turn->legNo)
        return {{}, Refusal{422, QStringLiteral("Nur Aufnahmen des laufenden Legs können korrigiert werden.")}};
    if (auto r = scoreRefusal(newScore)) return {{}, r};

    // Works on a copy, so a refusal halfway leaves the game untouched.
    QList<Visit> visits = g.visits;
    visits[at].score = newScore;
    int rests[2] = {g.startScore, g.startScore};
    // One new score shifts the rests after it, so the whole leg is judged again. From 501 with
    // double out, 100, 180, 180 leaves 41; correcting the first to 141 leaves 180 before the last
    // visit, which cannot be finished and turns into a bust.
    for (Visit &v : visits) {
        if (v.legNo != turn->legNo) continue;
        const int s = sideIndex(v.side);
        const Verdict verdict = verdictOf(rests[s], v.score, g.doubleOut);
        // A checkout in the middle of the list would leave later visits in a leg that is already
        // over.
        if (verdict.checkout)
            return {{}, Refusal{422, QStringLiteral("Die Korrektur würde das Leg beenden. Bitte rückgängig machen und neu eintragen.")}};
        v.bust = verdict.bust;
        v.darts = 3;
        if (!v.bust) rests[s] -= v.score;
    }
    return {visits, std::nullopt};
}

QJsonObject visitJson(const Visit &v) {
    return {{QStringLiteral("seq"), v.seq},
            {QStringLiteral("legNo"), v.legNo},
            {QStringLiteral("side"), v.side},
            {QStringLiteral("playerId"), optionalInt(v.playerId)},
            {QStringLiteral("score"), v.score},
            {QStringLiteral("darts"), v.darts},
            {QStringLiteral("bust"), v.bust},
            {QStringLiteral("checkout"), v.checkout}};
}

namespace {

QByteArray compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A payload but for its visit lists, which are the game's records at these positions.
struct PayloadParts {
    QJsonObject game;
    QJsonObject state;
    // Positions rather than copies: they index g.records and hold only as long as visits and
    // records are not changed.
    QList<qsizetype> shownLeg; // the visits of "legVisits"
};

// Also brings g.records up to date, although g is const, so both payload functions must call it
// before they read the records. Calls for the same game must not run at the same time.
PayloadParts payloadParts(const LeagueData &data, const Game &g) {
    const Walk w = walk(g);
    const Outcome outcome = outcomeOf(g);
    const std::optional<Turn> turn = currentTurn(g);

    QJsonArray legs;
    for (const Walk::Leg &leg : w.legs)
        legs.append(QJsonObject{{QStringLiteral("no"), leg.no},
                                {QStringLiteral("starter"), leg.starter},
                                {QStringLiteral("winner"), leg.winner.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(leg.winner)},
                                {QStringLiteral("remaining"), bothSides(leg.remaining)},
                                {QStringLiteral("darts"), bothSides(leg.darts)}});

    QJsonValue current(QJsonValue::Null);
    if (turn) {
        const int rest = turn->rest();
        // 170 (T20, T20, Bull) is the highest double-out finish, so larger rests skip the search;
        // the limit also applies without double out.
        const QStringList path = rest <= 170 ? finishPath(rest, g.doubleOut) : QStringList();
        current = QJsonObject{{QStringLiteral("legNo"), turn->legNo},
                              {QStringLiteral("turn"), turn->side},
                              {QStringLiteral("playerId"), optionalInt(turn->playerId)},
                              {QStringLiteral("remaining"), bothSides(turn->remaining)},
                              {QStringLiteral("suggestion"), path.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(QJsonArray::fromStringList(path))}};
    }

    QJsonArray stats;
    for (const Walk::Stat &st : w.stats)
        stats.append(QJsonObject{{QStringLiteral("playerId"), st.playerId},
                                 {QStringLiteral("side"), st.side},
                                 {QStringLiteral("points"), st.points},
                                 {QStringLiteral("darts"), st.darts},
                                 {QStringLiteral("count180"), st.count180},
                                 {QStringLiteral("count140"), st.count140},
                                 {QStringLiteral("count100"), st.count100},
                                 {QStringLiteral("highestFinish"), st.highestFinish},
                                 {QStringLiteral("bestLegDarts"), optionalInt(st.bestLegDarts)},
                                 {QStringLiteral("average"), threeDartAverage(st.points, st.darts)},
                                 {QStringLiteral("first9Average"), threeDartAverage(st.first9Points, st.first9Darts)}});

    PayloadParts p;
    // With no turn left, the last leg played is shown. Just after a checkout the shown leg is the
    // new one, and its list is empty.
    const int shownLeg = turn ? turn->legNo : w.legs.last().no;
    // Keeps one record per visit: removed visits lose theirs and new ones get an empty record,
    // which is filled below.
    g.records.resize(g.visits.size());
    for (qsizetype i = 0; i < g.visits.size(); ++i) {
        const Visit &v = g.visits[i];
        Game::Record &r = g.records[i];
        // A correction can change later visits too, so each stored visit is compared. The
        // comparison must notice every field that visitJson writes, or old text would be sent on.
        if (r.json.isEmpty() || !(r.visit == v)) {
            r.visit = v;
            r.json = visitJson(v);
            r.text = compact(r.json);
        }
        if (v.legNo == shownLeg) p.shownLeg.append(i);
    }

    // A game entered by hand counts as finished even when its legs are equal and the winner is
    // null. lastVisit reads the records, so this has to follow the loop above.
    p.state = QJsonObject{
        {QStringLiteral("homeLegs"), outcome.homeLegs},
        {QStringLiteral("awayLegs"), outcome.awayLegs},
        {QStringLiteral("finished"), !outcome.winner.isEmpty() || g.manual},
        {QStringLiteral("winner"), outcome.winner.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(outcome.winner)},
        {QStringLiteral("legs"), legs},
        {QStringLiteral("current"), current},
        {QStringLiteral("stats"), stats},
        {QStringLiteral("lastVisit"), g.visits.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(g.records.last().json)},
    };
    p.game = data.gameObjectJson(g);
    return p;
}

} // namespace

QJsonObject gamePayload(const LeagueData &data, const Game &g) {
    const PayloadParts p = payloadParts(data, g);
    QJsonArray legVisits, allVisits;
    for (const qsizetype i : p.shownLeg) legVisits.append(g.records[i].json);
    // as_const keeps the loop from detaching, and so copying, the shared list.
    for (const Game::Record &r : std::as_const(g.records)) allVisits.append(r.json);
    QJsonObject payload{{QStringLiteral("game"), p.game},
                        {QStringLiteral("state"), p.state},
                        {QStringLiteral("legVisits"), legVisits},
                        {QStringLiteral("lastSeq"), g.lastSeq()}};
    if (g.listsAllVisits) payload.insert(QStringLiteral("allVisits"), allVisits);
    return payload;
}

// Builds the same members as gamePayload, but joins the stored visit texts instead of writing
// every visit again. A member added to one must be added to the other, here at its alphabetical
// place.
QByteArray gamePayloadText(const LeagueData &data, const Game &g) {
    const PayloadParts p = payloadParts(data, g);
    auto list = [&](QByteArray &text, auto positions) {
        text += '[';
        for (qsizetype n = 0; n < positions.size(); ++n) {
            if (n > 0) text += ',';
            text += g.records[positions[n]].text;
        }
        text += ']';
    };
    QList<qsizetype> all(g.records.size());
    std::iota(all.begin(), all.end(), 0);
    // The members in the order QJsonDocument writes them, which is by key.
    QByteArray text = "{";
    if (g.listsAllVisits) {
        text += "\"allVisits\":";
        list(text, all);
        // The comma can be written without a check because "game" always follows.
        text += ',';
    }
    text += "\"game\":" + compact(p.game) + ",\"lastSeq\":" + QByteArray::number(g.lastSeq()) + ",\"legVisits\":";
    list(text, p.shownLeg);
    text += ",\"state\":" + compact(p.state) + '}';
    return text;
}

} // namespace league
