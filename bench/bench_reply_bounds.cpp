// The list screens fed replies at the bounds of what the app takes (every
// list at its most entries, its texts as long as the body's size then
// allows), in the real app shell against the fake league on its own thread:
// - the longest the UI thread worked without turning to its events from the
//   push until the rows are drawn, which is how long a tap then waits (wall
//   and CPU time);
// - the resident memory of the whole process at its peak and once the screen
//   is left again (and its memory given back), each over what it held before
//   the screen was opened. The league lives in the same process: its copy of
//   each body (8 MB at most) counts in the peak.
// Each screen is opened once beforehand with the league's own replies, so
// that what its first opening loads for good (its views' types) is not counted.
// The machine's load (1 min) is reported beside the figures.

#include "list_bench.h"

#include "core/memory_release.h"
#include "screens/admin/club/club_body_state.h"
#include "screens/league/league_screen_state.h"
#include "screens/league/leagues_page_state.h"
#include "screens/ticker/ticker_screen_state.h"
#include "screens/tournament_board/tournament_list_screen_state.h"
#include "server/reply_bounds.h"
#include "support/league/league_tournament.h"
#include "ui/loader_state.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {

double loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : 0;
}

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMb(const char *key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
// The peak from now on.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// One reply's list at the most entries, made from its first item, with the
// text member as long as keeps the body under its bound.
QByteArray atBounds(const QJsonValue &reply, const QString &listKey, const QString &textMember, const std::function<void(QJsonObject &)> &prepare) {
    const QJsonArray items = listKey.isEmpty() ? reply.toArray() : reply.toObject().value(listKey).toArray();
    if (items.isEmpty()) qFatal("no item to grow the list from");
    QJsonObject item = items.first().toObject();
    if (prepare) prepare(item);
    item[textMember] = QString();
    const qsizetype bare = QJsonDocument(item).toJson(QJsonDocument::Compact).size() + 1;
    const qsizetype outside = listKey.isEmpty() ? 0 : QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact).size();
    const qsizetype budget = (ReplyBounds::maxBodyBytes - outside) * 98 / 100 / ReplyBounds::maxEntries - bare;
    if (budget <= 0) qFatal("the item alone is past its share of the body");
    const qsizetype length = std::min(ReplyBounds::maxTextLength, budget);
    QJsonArray grown;
    for (qsizetype i = 0; i < ReplyBounds::maxEntries; ++i) {
        // Each from the bare item: a member set again and again grows its object's data.
        QJsonObject one = item;
        one[QStringLiteral("id")] = int(100000 + i);
        one[textMember] = QStringLiteral("Eintrag %1 ").arg(i).leftJustified(length, QLatin1Char('x'));
        grown.append(one);
    }
    QJsonValue out = grown;
    if (!listKey.isEmpty()) {
        QJsonObject o = reply.toObject();
        o[listKey] = grown;
        out = o;
    }
    const QByteArray body = out.isArray() ? QJsonDocument(out.toArray()).toJson(QJsonDocument::Compact)
                                          : QJsonDocument(out.toObject()).toJson(QJsonDocument::Compact);
    if (body.size() > ReplyBounds::maxBodyBytes) qFatal("the reply at the bounds is past the body's bound");
    return body;
}

struct BoundReply {
    QString path;    // below "/api"
    QString listKey; // empty: the reply is the list
    QString textMember;
    // The item made smaller first, where one alone is past its share of the body.
    std::function<void(QJsonObject &)> prepare = {};
};

struct Screen {
    QByteArray qml;
    std::function<QVariantMap(const DemoLeague &)> properties;
    std::function<int(const DemoLeague &)> user;
    std::function<QList<BoundReply>(const DemoLeague &)> replies;
    // The rows are there (at the bound: every entry); asked after every event.
    std::function<bool(QQuickItem *, bool atBounds)> shown;
};

template <typename State> State *stateOf(QQuickItem *page) { return page ? page->findChild<State *>() : nullptr; }

const std::map<std::string, Screen> &screens() {
    static const std::map<std::string, Screen> all{
        {"Club",
         {"import Quillon\nClubScreen {}\n", [](const DemoLeague &) { return QVariantMap(); },
          [](const DemoLeague &d) { return d.clubAdmin; },
          [](const DemoLeague &d) { return QList<BoundReply>{{QStringLiteral("/clubs/%1/teams").arg(d.nordstadt), {}, "name"}}; },
          [](QQuickItem *page, bool full) {
              auto *s = stateOf<ClubBodyState>(page);
              return s && s->loader()->loaded() && (!full || s->teamCards().size() == ReplyBounds::maxEntries);
          }}},
        {"League",
         {"import Quillon\nLeagueScreen {}\n",
          [](const DemoLeague &d) { return QVariantMap{{"leagueId", d.league}, {"leagueName", "Bezirksliga Nord"}}; },
          [](const DemoLeague &d) { return d.homeCaptain; },
          [](const DemoLeague &d) {
              const QString base = QStringLiteral("/leagues/%1").arg(d.league);
              return QList<BoundReply>{{base + "/standings", {}, "teamName"}, {base + "/fixtures", {}, "homeTeamName"}, {base + "/stats", "players", "name"}};
          },
          [](QQuickItem *page, bool full) {
              auto *s = stateOf<LeagueScreenState>(page);
              return s && s->loader()->loaded() && (!full || s->standings().size() == ReplyBounds::maxEntries);
          }}},
        {"Ticker",
         {"import Quillon\nTickerScreen {}\n",
          [](const DemoLeague &d) { return QVariantMap{{"leagueId", d.league}, {"round", 2}, {"leagueName", "Bezirksliga Nord"}}; },
          [](const DemoLeague &d) { return d.homeCaptain; },
          [](const DemoLeague &d) {
              // A fixture of two games: a round of 5000 fixtures of the league's 16 each is past the body's bound.
              const auto twoGames = [](QJsonObject &f) {
                  QJsonArray games = f.value(QStringLiteral("games")).toArray();
                  while (games.size() > 2) games.removeLast();
                  f[QStringLiteral("games")] = games;
              };
              return QList<BoundReply>{{QStringLiteral("/leagues/%1/rounds/2/ticker").arg(d.league), "fixtures", "homeTeamName", twoGames}};
          },
          [](QQuickItem *page, bool full) {
              auto *s = stateOf<TickerScreenState>(page);
              return s && s->hasData() && (!full || s->fixtures().size() == ReplyBounds::maxEntries);
          }}},
        {"Tournaments",
         {"import Quillon\nTournamentListScreen {}\n", [](const DemoLeague &) { return QVariantMap(); },
          [](const DemoLeague &d) { return d.homeCaptain; },
          [](const DemoLeague &) { return QList<BoundReply>{{QStringLiteral("/board/tournaments"), {}, "name"}}; },
          [](QQuickItem *page, bool full) {
              auto *s = stateOf<TournamentListScreenState>(page);
              return s && s->page() == QLatin1String("list") && (!full || s->cards().size() == ReplyBounds::maxEntries);
          }}},
        {"Leagues",
         {"import Quillon\nimport QtQuick\nItem { LeaguesPage { anchors.fill: parent } }\n", [](const DemoLeague &) { return QVariantMap(); },
          [](const DemoLeague &d) { return d.clubAdmin; },
          [](const DemoLeague &) { return QList<BoundReply>{{QStringLiteral("/leagues"), {}, "name"}}; },
          [](QQuickItem *page, bool full) {
              auto *s = stateOf<LeaguesPageState>(page);
              return s && s->loader()->loaded() && (!full || s->leagues().size() == ReplyBounds::maxEntries);
          }}},
    };
    return all;
}

// The page pushed until its rows are drawn, then popped until it is gone and its memory given back.
struct Visit {
    double stretchWall = 0, stretchCpu = 0;
    bool ok = false;
};
Visit visit(ListScreen &base, const Screen &screen, const DemoLeague &ids, bool full) {
    Visit out;
    QPointer<QQuickItem> page;
    {
        LongestStretch stretch;
        page = base.shell->push(screen.qml, screen.properties(ids));
        out.ok = ListScreen::waitFor([&] { return page && screen.shown(page, full); }, 60000);
        base.frame();
        out.stretchWall = stretch.wallMs();
        out.stretchCpu = stretch.cpuMs();
    }
    base.shell->pop();
    out.ok = ListScreen::waitFor([&] {
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 base.frame();
                 return page.isNull();
             }) && out.ok;
    // The release waits for the page's teardown, then runs on a worker.
    out.ok = ListScreen::waitFor([] { return !MemoryRelease::pending(); }) && out.ok;
    return out;
}

void BM_AtBounds(benchmark::State &state, const std::string &name) {
    const Screen &screen = screens().at(name);
    // A league of its own (the replies at the bounds stay with it), with a tournament for the list.
    auto league = std::make_unique<LeagueThread>([](FakeLeague &l, const DemoLeague &) {
        league::addTournament(l.data(), QStringLiteral("Nordstadt Winter-Cup"), QStringLiteral("kratzer"), QStringLiteral("live"),
                              QStringLiteral("DC Nordstadt"));
    });
    league->loginAs(screen.user(league->ids()));
    ListScreen base(*league, "import QtQuick\nItem {}\n");
    // Once as the league answers, and the replies at the bounds made from those answers.
    QList<std::pair<QString, QByteArray>> bodies;
    for (const BoundReply &r : screen.replies(league->ids())) {
        const Settled<QJsonValue> got = settle(base.shell->view->rootObject()->property("session").value<Session *>()->api()->get(r.path));
        if (!got.ok()) qFatal("no reply at %s", qPrintable(r.path));
        bodies.append({r.path, atBounds(*got.value, r.listKey, r.textMember, r.prepare)});
    }
    if (!visit(base, screen, league->ids(), false).ok) state.SkipWithError("the screen did not show the league's replies");
    league->call([&] {
        for (const auto &[path, body] : bodies)
            league->league().server().on("GET", QStringLiteral("/api") + path, FakeServer::Reply::raw(200, body, "application/json"));
    });
    bodies.clear();

    std::vector<double> wall, cpu, peak, kept;
    double load = loadAverage();
    for (auto _ : state) {
        const double before = statusMb("VmRSS:");
        resetPeak();
        const Visit v = visit(base, screen, league->ids(), true);
        if (!v.ok) {
            state.SkipWithError("the screen did not show the replies at the bounds, or stayed");
            break;
        }
        peak.push_back(statusMb("VmHWM:") - before);
        kept.push_back(statusMb("VmRSS:") - before);
        if (qEnvironmentVariableIsSet("QUILLON_BENCH_VERBOSE")) qInfo("%s: before %.1f MB, peak +%.1f, kept +%.1f", name.c_str(), before, peak.back(), kept.back());
        wall.push_back(v.stretchWall);
        cpu.push_back(v.stretchCpu);
    }
    state.counters["stretch_wall_ms"] = quantile(wall, 1.0);
    state.counters["stretch_cpu_ms"] = quantile(cpu, 1.0);
    state.counters["peak_mb"] = quantile(peak, 1.0);
    state.counters["kept_mb"] = quantile(kept, 1.0);
    state.counters["load1"] = (load + loadAverage()) / 2;
}

} // namespace

BENCHMARK_CAPTURE(BM_AtBounds, Club, std::string("Club"))->Iterations(benchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtBounds, League, std::string("League"))->Iterations(benchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtBounds, Ticker, std::string("Ticker"))->Iterations(benchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtBounds, Tournaments, std::string("Tournaments"))->Iterations(benchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtBounds, Leagues, std::string("Leagues"))->Iterations(benchIterations(3))->Unit(benchmark::kMillisecond);

// As the app runs: its allocator settings, the software renderer of the list benchmarks.
int main(int argc, char **argv) {
    MemoryRelease::init();
    return runFrameBenchmarks(argc, argv);
}
