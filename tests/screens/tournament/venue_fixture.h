#pragma once
// What the tournament, shoot-out and training-board tests share: the demo
// league with its evening at the club's venue on a fresh fake server, the
// club's captain logged in (for the states with a scripted interaction and a
// stepped clock, or in a view harness), and the window sizes the views are
// looked at in.

#include "core/clock.h"
#include "server/api.h"
#include "session/session.h"
#include "support/await.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"
#include "support/league/league_tournament.h"
#include "support/league/settle_fast.h"
#include "support/test_env.h"
#include "support/ui_script.h"
#include "support/view_harness.h"
#include "ui/loader_state.h"
#include "ui/row_list.h"

#include <QDateTime>
#include <QFile>
#include <QQuickItem>
#include <QSize>
#include <QTest>
#include <memory>
#include <optional>

namespace venue {

inline const char *const captain = "nordstadt@testliga.de";

// Logs the harness's Session in as the captain, on this board when one is given.
inline bool logIn(ViewHarness &h, FakeLeague &league, std::optional<int> board) {
    if (!settle(h.session()->login(league.baseUrl(), QString::fromLatin1(captain), QStringLiteral("darts"), false)).ok())
        return false;
    return !board || runTask(h.session()->setBoard(board));
}

inline QRectF sceneRect(QQuickItem *item) {
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

// Whether the whole item is in a window of this size.
inline bool inside(QQuickItem *item, QSize size) {
    const QRectF r = sceneRect(item);
    return item && r.left() >= -0.5 && r.top() >= -0.5 && r.right() <= size.width() + 0.5 && r.bottom() <= size.height() + 0.5;
}

// The resident memory of the whole process, in MB.
inline double residentMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The columns of a view test looked at small and large.
inline void addSizes() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x480") << QSize(800, 480);
    QTest::newRow("1600x900") << QSize(1600, 900);
}

// What a screen's list told its view since this was made, in order:
// "changed a-b", "inserted a-b", "removed a-b" or "reset".
struct RowsTold : QObject {
    QStringList told;
    explicit RowsTold(RowList *list) {
        const auto note = [this](const char *what) {
            return [this, what](const QModelIndex &, int first, int last) {
                told << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
            };
        };
        connect(list, &QAbstractItemModel::rowsInserted, this, note("inserted"));
        connect(list, &QAbstractItemModel::rowsRemoved, this, note("removed"));
        connect(list, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
            told << QStringLiteral("changed %1-%2").arg(a.row()).arg(b.row());
        });
        connect(list, &QAbstractItemModel::modelReset, this, [this] { told << QStringLiteral("reset"); });
    }
};

} // namespace venue

// The demo league and its evening on a fresh fake server, made anew for each test.
struct VenueLeague {
    std::unique_ptr<FakeLeague> league;
    DemoLeague ids;
    DemoEvening evening;

    void seedLeague() {
        league = std::make_unique<FakeLeague>();
        ids = seedDemoLeague(league->data(), QDateTime(QDate(2025, 3, 4), QTime(18, 0)));
        evening = seedDemoEvening(league->data(), ids);
    }
};

// For tests of screen states: besides the league, a fresh store, a stepped
// clock, the captain's Session and a scripted interaction.
struct VenueStates : VenueLeague {
    TestEnv env;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<Session> session;
    std::unique_ptr<UiScript> ui;

    void setUp() {
        env.freshStore();
        clock = std::make_unique<ManualClock>();
        seedLeague();
        logIn();
        ui = std::make_unique<UiScript>();
    }
    void tearDown() {
        ui.reset();
        session.reset();
        league.reset();
        clock.reset();
    }
    // A Session as the app makes it at start, then the captain's login.
    void logIn() {
        session = std::make_unique<Session>();
        QVERIFY(settleFast(session->restore()).ok());
        QVERIFY(settleFast(session->login(league->baseUrl(), QString::fromLatin1(venue::captain), "darts", false)).ok());
    }
    // One poll of a screen: the clock a poll interval on, then the wait until
    // the `loads`-th GET of `path` (a pattern) is answered and applied.
    bool polled(int intervalMs, const char *path, int loads, const LoaderState *loader) {
        clock->advance(intervalMs);
        return QTest::qWaitFor([&] { return league->callCount("GET", QString::fromLatin1(path)) == loads && loader->pending() == 0; });
    }
    // A state of this screen on the Session and the script, not yet started;
    // the board is set first when one is given.
    template <typename State> std::unique_ptr<State> make(std::optional<int> board = std::nullopt) {
        if (board) [&] { QVERIFY(settleFast(session->setBoard(board)).ok()); }();
        auto state = std::make_unique<State>();
        state->setSession(session.get());
        state->setInteraction(ui.get());
        return state;
    }
};
