// The club administration at 10, 100 and 1000 rows, in the real app shell
// (logged in as the league's administration) against the fake league on its
// own thread, as CPU time of the UI thread until the outcome is drawn:
// - ClubsShown / ClubsTyped: the clubs tab over N clubs, pushed until its
//   list is drawn; a letter typed into its search (and taken back again);
// - BodyShown / BodyTyped: a club of N players and N/10 teams of ten, its
//   page pushed until drawn; a letter typed into the player search;
// - BodyReload / BodyStretch: the club read again after one player's pass
//   number changed (what every change of the page does), and the longest the
//   UI thread meanwhile worked without turning to its events, which is how
//   long a tap then waits (wall and CPU time);
// - RosterShown / RosterTyped / RosterTick: the roster dialog of the club's
//   first team over its N active players, opened from the page; a letter
//   typed into its search; a tap on a player's check box;
// - SearchShown / SearchTyped: the player picker's search over N players.
// With no live channel on these screens, a typed letter is their message.

#include "list_bench.h"
#include "screens/admin/club/club_body_state.h"
#include "screens/admin/club/clubs_tab_state.h"
#include "screens/admin/club/roster_dialog_state.h"
#include "ui/dialogs.h"
#include "ui/player_search_dialog_state.h"

#include <QPointer>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <list>
#include <map>
#include <optional>

namespace {

const QStringList firstNames{"Anna", "Ben", "Clara", "David", "Emma", "Felix", "Greta", "Hannes", "Ida", "Jonas",
                             "Karla", "Lukas", "Mia", "Noah", "Olga", "Paul", "Quirin", "Rosa", "Sven", "Tina"};

// N clubs besides the demo's three, and a club of N players (every tenth
// inactive, two of three with a pass number, every fifth with a nickname)
// with N/10 teams of ten in the running league.
struct BigClub {
    int rows = 0;
    int club = 0;
    QList<int> teams;
    QList<int> players;
    int version = 0;
};

void seedBigClub(league::LeagueData &d, const DemoLeague &demo, BigClub &big) {
    for (int i = 0; i < big.rows; ++i)
        d.addClub(QStringLiteral("Verein %1").arg(i + 1), QStringLiteral("V%1").arg(i + 1),
                  i % 4 ? QStringLiteral("Stadt %1").arg(i % 50 + 1) : QString());
    big.club = d.addClub(QStringLiteral("Großverein"), QStringLiteral("GV"), QStringLiteral("Hannover"));
    for (int i = 0; i < big.rows; ++i) {
        const int p = d.addPlayer(big.club, firstNames[i % firstNames.size()], QStringLiteral("Muster%1").arg(i + 1),
                                  i % 5 == 0 ? QStringLiteral("Pfeil%1").arg(i) : QString());
        if (i % 3) d.players[p].passNo = QStringLiteral("P-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        d.players[p].active = i % 10 != 9;
        big.players.append(p);
    }
    for (int t = 0; t < std::max(1, big.rows / 10); ++t) {
        const QList<int> roster = big.players.mid(t * 10, 10);
        const int team = d.addTeam(big.club, QStringLiteral("Großverein %1").arg(t + 1), QStringLiteral("Halle %1").arg(t % 5 + 1),
                                   roster, 2 + t % 4);
        d.team(team)->leagueId = demo.league;
        d.team(team)->captainPlayerId = roster.value(0);
        big.teams.append(team);
    }
}

// The club of `rows` players, seen by the league admin (the clubs tab lists every club).
std::pair<BigClub *, LeagueThread *> clubsOf(int rows) {
    auto got = LeaguesBySize<BigClub>::instance([](FakeLeague &l, const DemoLeague &d, BigClub &big) { seedBigClub(l.data(), d, big); }).of(rows);
    got.second->loginAs(got.second->ids().admin);
    return got;
}

const QByteArray clubsQml = "import Quillon\nClubScreen {}\n";
const QByteArray bodyQml = "import Quillon\nClubPage {}\n";
QVariantMap bodyOf(const BigClub &big) { return {{"clubId", big.club}, {"clubName", QStringLiteral("Großverein")}}; }

// The first item of that name below `root`, by the items' tree.
QQuickItem *named(QQuickItem *root, const QString &name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = named(child, name)) return found;
    return nullptr;
}
// The window's overlay, which holds the open dialogs.
QQuickItem *overlayOf(QQuickWindow *window) {
    for (QQuickItem *child : window->contentItem()->childItems())
        if (child->inherits("QQuickOverlay")) return child;
    return nullptr;
}
// The first object of that type held by an item below `root`.
template <typename T> T *held(QQuickItem *root) {
    if (!root) return nullptr;
    if (T *found = root->findChild<T *>(QString(), Qt::FindDirectChildrenOnly)) return found;
    for (QQuickItem *child : root->childItems())
        if (T *found = held<T>(child)) return found;
    return nullptr;
}

void activate(ListScreen &screen) {
    screen.shell->view->requestActivate();
    if (!QTest::qWaitForWindowActive(screen.shell->view.get())) qFatal("the window is not active");
}
// The field has the keys.
void focus(ListScreen &screen, QQuickItem *field) {
    if (!field) qFatal("no search field");
    field->forceActiveFocus();
    if (!ListScreen::waitFor([&] { return field->hasActiveFocus(); })) qFatal("the search field has no focus");
    screen.frame();
}
// Closes the open dialogs and waits until they are gone.
bool closeGone(ListScreen &screen, QPointer<QObject> dialogState) {
    closeOpenDialogs();
    const bool gone = ListScreen::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screen.frame();
        return openDialogCount() == 0 && dialogState.isNull();
    });
    screen.frame();
    return gone;
}

// Keys typed into the field that has them, each turn timed until `query()`
// holds what was typed: a "7" on even turns, its erasure on odd ones, so
// that the list is filtered and then whole again. Both are reported apart.
void typeTurns(benchmark::State &state, ListScreen &screen, const std::function<QString()> &query) {
    std::vector<double> typed, erased;
    int turn = 0;
    for (auto _ : state) {
        const bool letter = turn++ % 2 == 0;
        const QString want = letter ? QStringLiteral("7") : QString();
        QQuickView *view = screen.shell->view.get();
        const double ms = screen.cpuUntilShown(
            [&] {
                if (letter) {
                    QTest::sendKeyEvent(QTest::Press, view, Qt::Key_7, QStringLiteral("7"), Qt::NoModifier);
                    QTest::sendKeyEvent(QTest::Release, view, Qt::Key_7, QStringLiteral("7"), Qt::NoModifier);
                } else {
                    QTest::keyClick(view, Qt::Key_Backspace);
                }
            },
            [&] { return query() == want; });
        if (ms < 0) state.SkipWithError("the key did not arrive");
        (letter ? typed : erased).push_back(ms);
    }
    std::vector<double> all = typed;
    all.insert(all.end(), erased.begin(), erased.end());
    reportCpu(state, all);
    state.counters["typed_median_ms"] = median(typed);
    state.counters["erased_median_ms"] = median(erased);
}

// A page of `qml` pushed over the base page until `shown(page)` holds, then
// popped (and gone before the next push); `check(page)` once it is shown.
void pushTurns(benchmark::State &state, ListScreen &base, const QByteArray &qml, const QVariantMap &properties,
               const std::function<bool(QQuickItem *)> &shown, const std::function<bool(QQuickItem *)> &check) {
    std::vector<double> cpu;
    for (auto _ : state) {
        QPointer<QQuickItem> page;
        const double ms = base.cpuUntilShown([&] { page = base.shell->push(qml, properties); }, [&] { return shown(page); });
        if (ms < 0 || !check(page)) state.SkipWithError("the page was not shown");
        cpu.push_back(ms);
        state.PauseTiming();
        base.shell->pop();
        if (!ListScreen::waitFor([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                base.frame();
                return page.isNull();
            }))
            state.SkipWithError("the page stayed");
        base.frame();
        state.ResumeTiming();
    }
    reportCpu(state, cpu);
}

// A dialog opened by `open` until `opened()` finds its state; `check` once
// it is shown; closed (and gone) before the next one.
template <typename State>
void dialogTurns(benchmark::State &state, ListScreen &screen, const std::function<void()> &open,
                 const std::function<State *()> &opened, const std::function<bool(State *)> &check) {
    std::vector<double> cpu;
    for (auto _ : state) {
        QPointer<State> dialog;
        const double ms = screen.cpuUntilShown(open, [&] { return !(dialog = opened()).isNull(); });
        if (ms < 0 || !check(dialog)) state.SkipWithError("the dialog was not shown");
        cpu.push_back(ms);
        state.PauseTiming();
        if (!closeGone(screen, dialog.data())) state.SkipWithError("the dialog stayed");
        state.ResumeTiming();
    }
    reportCpu(state, cpu);
}

// ---- Clubs tab -----------------------------------------------------------

// The page's state once its load has been shown.
template <typename State> State *loaded(QQuickItem *page) {
    State *s = held<State>(page);
    return s && s->loader()->loaded() ? s : nullptr;
}
ClubsTabState *clubsLoaded(QQuickItem *page) { return loaded<ClubsTabState>(page); }

struct ShownClubs {
    ListScreen screen;
    ClubsTabState *s = nullptr;
    ShownClubs(LeagueThread &l, const BigClub &big) : screen(l, clubsQml) {
        if (!ListScreen::waitFor([&] { return (s = clubsLoaded(screen.page())); })) qFatal("the clubs did not load");
        if (s->clubTiles().size() != big.rows + 4) qFatal("not every club is listed");
        for (int i = 0; i < 3; ++i) screen.frame();
    }
};

void BM_ClubsShown(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownClubs base(*l, *big);
    pushTurns(
        state, base.screen, clubsQml, {}, [](QQuickItem *page) { return clubsLoaded(page) != nullptr; },
        [&](QQuickItem *page) { return clubsLoaded(page)->clubTiles().size() == big->rows + 4; });
}
BENCHMARK(BM_ClubsShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_ClubsTyped(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownClubs shown(*l, *big);
    activate(shown.screen);
    focus(shown.screen, named(shown.screen.page(), QStringLiteral("club-search")));
    typeTurns(state, shown.screen, [&] { return shown.s->search(); });
    if (shown.s->search().isEmpty() && shown.s->clubTiles().size() != big->rows + 4) state.SkipWithError("clubs went missing");
}
BENCHMARK(BM_ClubsTyped)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

// ---- Club body -----------------------------------------------------------

ClubBodyState *bodyLoaded(QQuickItem *page) { return loaded<ClubBodyState>(page); }

struct ShownBody {
    ListScreen screen;
    ClubBodyState *s = nullptr;
    ShownBody(LeagueThread &l, const BigClub &big) : screen(l, bodyQml, bodyOf(big)) {
        if (!ListScreen::waitFor([&] { return (s = bodyLoaded(screen.page())); })) qFatal("the club did not load");
        if (s->teamCards().size() != big.teams.size()) qFatal("not every team is shown");
        for (int i = 0; i < 3; ++i) screen.frame();
    }
    // Scrolled down to the player search, which then has the keys.
    void toSearch() {
        QQuickItem *list = named(screen.page(), QStringLiteral("club-list"));
        if (!list) qFatal("no list");
        QQuickItem *field = nullptr;
        for (int step = 0; step < 10000 && !(field = named(screen.page(), QStringLiteral("player-search-field"))); ++step) {
            list->setProperty("contentY", list->property("contentY").toReal() + list->height() / 2);
            screen.frame();
        }
        activate(screen);
        focus(screen, field);
    }
    bool reloaded() const { return s->loader()->generation() != m_generation && s->loader()->pending() == 0; }
    // One player's pass number changed on the server, and the club read again.
    void reload(LeagueThread &l, BigClub &big) {
        m_generation = s->loader()->generation();
        l.call([&] {
            ++big.version;
            l.league().data().players[changed(big)].passNo = QStringLiteral("V%1").arg(big.version);
        });
        s->reload();
    }
    bool holds(const BigClub &big) const {
        const QString want = QStringLiteral("Pass V%1").arg(big.version);
        for (const QVariant &tile : s->playerTiles())
            if (tile.toMap().value("id").toInt() == changed(big)) return tile.toMap().value("subtitle").toString() == want;
        return false;
    }
    // An active player in the middle of the list.
    static int changed(const BigClub &big) { return big.players[(big.players.size() / 2) / 10 * 10]; }

private:
    int m_generation = 0;
};

void BM_BodyShown(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownBody base(*l, *big);
    pushTurns(
        state, base.screen, bodyQml, bodyOf(*big), [](QQuickItem *page) { return bodyLoaded(page) != nullptr; },
        [&](QQuickItem *page) { return bodyLoaded(page)->teamCards().size() == big->teams.size(); });
}
BENCHMARK(BM_BodyShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_BodyTyped(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownBody shown(*l, *big);
    shown.toSearch();
    typeTurns(state, shown.screen, [&] { return shown.s->search(); });
}
BENCHMARK(BM_BodyTyped)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

void BM_BodyReload(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownBody shown(*l, *big);
    std::vector<double> cpu;
    for (auto _ : state) {
        const double ms = shown.screen.cpuUntilShown([&] { shown.reload(*l, *big); }, [&] { return shown.reloaded(); });
        if (ms < 0 || !shown.holds(*big)) state.SkipWithError("the change was not shown");
        cpu.push_back(ms);
    }
    reportCpu(state, cpu);
}
BENCHMARK(BM_BodyReload)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

void BM_BodyStretch(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownBody shown(*l, *big);
    // The frame of the change counts: the body lays out its rows in it.
    timeLongestStretch(
        state,
        [&] {
            shown.reload(*l, *big);
            const bool held = ListScreen::waitFor([&] { return shown.reloaded(); }) && shown.holds(*big);
            shown.screen.frame();
            return held;
        },
        [] {}, "the change was not shown");
}
BENCHMARK(BM_BodyStretch)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

// ---- Roster dialog -------------------------------------------------------

// The state of the dialog open over the window, once there is one.
template <typename State> State *openDialogState(ListScreen &screen) {
    return openDialogCount() > 0 ? held<State>(overlayOf(screen.shell->view.get())) : nullptr;
}

// What the roster dialog offers: the club's active players.
qsizetype offered(const BigClub &big) { return big.rows - big.rows / 10; }

// The roster dialog of the club's first team, opened as its button does.
RosterDialogState *openRoster(ShownBody &body, const BigClub &big) {
    body.s->editRoster(big.teams.first());
    RosterDialogState *s = nullptr;
    if (!ListScreen::waitFor([&] { return (s = openDialogState<RosterDialogState>(body.screen)); })) qFatal("no roster dialog");
    for (int i = 0; i < 3; ++i) body.screen.frame();
    return s;
}

void BM_RosterShown(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownBody body(*l, *big);
    dialogTurns<RosterDialogState>(
        state, body.screen, [&] { body.s->editRoster(big->teams.first()); },
        [&] { return openDialogState<RosterDialogState>(body.screen); },
        [&](RosterDialogState *s) { return s->rows().size() == offered(*big); });
}
BENCHMARK(BM_RosterShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_RosterTyped(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownBody body(*l, *big);
    QPointer<RosterDialogState> roster = openRoster(body, *big);
    activate(body.screen);
    focus(body.screen, named(overlayOf(body.screen.shell->view.get()), QStringLiteral("roster-search")));
    typeTurns(state, body.screen, [&] { return roster->query(); });
    closeGone(body.screen, roster.data());
}
BENCHMARK(BM_RosterTyped)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

void BM_RosterTick(benchmark::State &state) {
    auto [big, l] = clubsOf(int(state.range(0)));
    ShownBody body(*l, *big);
    QPointer<RosterDialogState> roster = openRoster(body, *big);
    // The second row, near the top: ticked and unticked in turn.
    const int id = roster->rows().at(1).toMap().value("id").toInt();
    QQuickItem *box = named(overlayOf(body.screen.shell->view.get()), QStringLiteral("roster-check-%1").arg(id));
    if (!box) qFatal("no check box");
    const QPoint at = box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint();
    std::vector<double> cpu;
    for (auto _ : state) {
        const qsizetype before = roster->selection().size();
        const double ms = body.screen.cpuUntilShown([&] { QTest::mouseClick(body.screen.shell->view.get(), Qt::LeftButton, {}, at); },
                                                    [&] { return roster->selection().size() != before; });
        if (ms < 0) state.SkipWithError("the tap did not tick");
        cpu.push_back(ms);
        // Taps of a hand, not a double click.
        state.PauseTiming();
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        state.ResumeTiming();
    }
    reportCpu(state, cpu);
    closeGone(body.screen, roster.data());
}
BENCHMARK(BM_RosterTick)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

// ---- Player search -------------------------------------------------------

QMap<int, QString> searchPlayers(int rows) {
    QMap<int, QString> players;
    for (int i = 0; i < rows; ++i)
        players.insert(i + 1, firstNames[i % firstNames.size()] + QStringLiteral(" Muster%1").arg(i + 1));
    return players;
}

// The dialog opens over a bare page, so that only its own list is drawn; its
// task is kept until the dialog is gone.
const QByteArray barePage = "import QtQuick\nItem {}\n";
using SearchTask = QCoro::Task<std::optional<std::optional<int>>>;

void BM_SearchShown(benchmark::State &state) {
    const int rows = int(state.range(0));
    ListScreen screen(*clubsOf(rows).second, barePage);
    const QMap<int, QString> players = searchPlayers(rows);
    std::list<SearchTask> tasks;
    dialogTurns<PlayerSearchDialogState>(
        state, screen, [&] { tasks.push_back(searchPlayer(screen.page(), players, std::nullopt)); },
        [&] { return openDialogState<PlayerSearchDialogState>(screen); },
        [&](PlayerSearchDialogState *s) { return s->hits().size() == rows; });
}
BENCHMARK(BM_SearchShown)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(20))->Unit(benchmark::kMillisecond);

void BM_SearchTyped(benchmark::State &state) {
    const int rows = int(state.range(0));
    ListScreen screen(*clubsOf(rows).second, barePage);
    SearchTask task = searchPlayer(screen.page(), searchPlayers(rows), std::nullopt);
    QPointer<PlayerSearchDialogState> search;
    if (!ListScreen::waitFor([&] { return !(search = openDialogState<PlayerSearchDialogState>(screen)).isNull(); }))
        qFatal("no search dialog");
    activate(screen);
    focus(screen, named(overlayOf(screen.shell->view.get()), QStringLiteral("player-search")));
    typeTurns(state, screen, [&] { return search->query(); });
    closeGone(screen, search.data());
}
BENCHMARK(BM_SearchTyped)->Arg(10)->Arg(100)->Arg(1000)->Iterations(benchIterations(40))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runListBenchmarks(argc, argv); }
