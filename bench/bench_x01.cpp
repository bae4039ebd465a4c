// X01 rules: checkout suggestions, the checkout table, the replay of a long
// server game, the local game's recompute and one bot visit.

#include "rules/bot.h"
#include "rules/local_game.h"
#include "rules/x01.h"
#include "rules/x01_replay.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Every question a scorer can ask: rests 1..180, three out rules, 1..3 darts.
int askEverything() {
    int found = 0;
    // Rule 0 passes (false, false), rule 1 (true, false) and rule 2 (true, true) as the last two
    // arguments; the fourth combination is never asked.
    for (int rule = 0; rule < 3; ++rule)
        for (int darts = 1; darts <= 3; ++darts)
            for (int rest = 1; rest <= 180; ++rest)
                found += suggestFinish(rest, darts, rule != 0, rule == 2) ? 1 : 0;
    // The count gives callers a result to hand to DoNotOptimize, so the calls can't be dropped as
    // dead code.
    return found;
}

// A long game of two bots with this many visits.
LocalGame botGame(int count, const char *levelId, quint32 seed) {
    // A fixed seed repeats the same random sequence, so runs can be compared.
    QRandomGenerator rng(seed);
    LocalGame g(true, 10000, {QStringLiteral("H"), QStringLiteral("A")}, 501);
    g.recompute();
    // The id must name an existing level, as the result is dereferenced unchecked.
    const BotLevel &level = *BotLevel::byId(QString::fromLatin1(levelId));
    while (g.visits.size() < count) {
        Bot bot(level, randomSourceOf(rng));
        const BotVisit v = bot.playVisit(g.remaining()[g.turn()], true, false, false);
        g.add(v.points, int(v.darts.size()), v.bust);
    }
    return g;
}

// Such a game as the server's visit records.
QJsonArray botGameVisits(int count, QJsonObject &game) {
    const LocalGame g = botGame(count, "oberliga", 3);
    QJsonArray visits;
    int seq = 0;
    for (const LocalVisit &v : g.visits)
        visits.append(QJsonObject{{"seq", ++seq},
                                  {"legNo", v.legNo},
                                  {"side", v.seat == 0 ? "home" : "away"},
                                  {"playerId", v.seat == 0 ? 11 : 21},
                                  {"score", v.score},
                                  {"darts", v.darts},
                                  {"bust", v.bust},
                                  {"checkout", v.checkout}});
    // The player ids must match those in the visits above. A leg of 501 takes at least three
    // visits, so 2000 visits finish at most 666 legs and the game never reaches 10000.
    game = QJsonObject{{"id", 1}, {"startScore", 501}, {"legsToWin", 10000}, {"firstStarter", "home"},
                       {"homePlayerIds", QJsonArray{11}}, {"awayPlayerIds", QJsonArray{21}}};
    return visits;
}

} // namespace

static void BM_SuggestFinishCached(benchmark::State &state) {
    // Fills the cache before timing starts, so the loop measures lookups alone.
    askEverything();
    int rest = 1, darts = 1, rule = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(suggestFinish(rest, darts, rule != 0, rule == 2));
        // Counts like an odometer with rest fastest: after (180, 1, rule 0) comes (1, 2, rule 0),
        // and after (180, 3, rule 2) it starts over.
        if (++rest > 180) {
            rest = 1;
            if (++darts > 3) {
                darts = 1;
                rule = (rule + 1) % 3;
            }
        }
    }
}
BENCHMARK(BM_SuggestFinishCached);

static void BM_BuildCheckoutTable(benchmark::State &state) {
    for (auto _ : state) {
        // Without the reset, only the first iteration would build anything; its own cost is timed
        // too.
        resetCheckoutCacheForTests();
        benchmark::DoNotOptimize(askEverything());
    }
    state.SetLabel("1620 questions from an empty cache");
}
BENCHMARK(BM_BuildCheckoutTable)->Unit(benchmark::kMillisecond);

static void BM_Replay2000Visits(benchmark::State &state) {
    QJsonObject game;
    // Fills `game` as well, so it has to run before the replay, and stays untimed.
    const QJsonArray visits = botGameVisits(2000, game);
    for (auto _ : state) benchmark::DoNotOptimize(localGamePayload(game, visits));
}
BENCHMARK(BM_Replay2000Visits)->Unit(benchmark::kMillisecond);

static void BM_RecomputeAfterOneVisit(benchmark::State &state) {
    LocalGame g = botGame(300, "bezirksliga", 5);
    for (auto _ : state) {
        g.add(0);                // one visit, recomputed
        // Keeps each iteration at the same length; otherwise the list would grow and later
        // recomputes would cost more.
        g.visits.removeLast();   // back to 300, without a recompute
    }
}
BENCHMARK(BM_RecomputeAfterOneVisit)->Unit(benchmark::kMicrosecond);

static void BM_BotVisit(benchmark::State &state) {
    // Any checkout lookup during a visit then finds a filled cache.
    askEverything();
    QRandomGenerator rng(9);
    const BotLevel &level = *BotLevel::byId(QStringLiteral("bundesliga"));
    // Mixes rests beyond a three-dart finish (above 170) with ones in reach. The modulus below
    // must equal the number of entries.
    const int rests[] = {501, 301, 170, 141, 100, 81, 40, 32, 16, 3};
    int i = 0;
    for (auto _ : state) {
        Bot bot(level, randomSourceOf(rng));
        benchmark::DoNotOptimize(bot.playVisit(rests[i++ % 10], true, false, false));
    }
}
BENCHMARK(BM_BotVisit)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
