#pragma once
// The fake league on a thread of its own, as a server is, so that its work is
// not counted as the app's: the seeded demo league, and whatever a benchmark
// adds to it. Everything that touches the league runs on its thread, through
// `call`.

#include "bench_clock.h"
#include "support/league/fake_league.h"
#include "support/league/league_seed.h"

#include <QMetaObject>
#include <QSemaphore>
#include <QThread>
#include <functional>
#include <pthread.h>

class LeagueThread : public QThread {
public:
    // `seed` runs on the league's thread once the demo league stands.
    explicit LeagueThread(std::function<void(FakeLeague &, const DemoLeague &)> seed = {}) : m_seed(std::move(seed)) {
        start();
        m_ready.acquire();
        call([this] {
            url = m_league->baseUrl();
            takeLogin(m_ids.homeCaptain);
        });
    }
    ~LeagueThread() override {
        quit();
        wait();
    }
    void call(const std::function<void()> &job) { QMetaObject::invokeMethod(m_context, job, Qt::BlockingQueuedConnection); }
    // Only on the league's thread (inside `call`).
    FakeLeague &league() { return *m_league; }
    const DemoLeague &ids() const { return m_ids; }
    // The login the app uses from now on: the user's.
    void loginAs(int userId) {
        call([&] { takeLogin(userId); });
    }
    // The league thread's CPU time.
    double cpuMs() const { return ::cpuMs(m_clock); }

    QString url, login, password;

protected:
    void run() override {
        FakeLeague league;
        QObject context;
        m_ids = seedDemoLeague(league.data());
        if (m_seed) m_seed(league, m_ids);
        m_league = &league;
        m_context = &context;
        pthread_getcpuclockid(pthread_self(), &m_clock);
        m_ready.release();
        exec();
    }

private:
    void takeLogin(int userId) {
        const league::User &u = m_league->data().users[userId];
        login = u.login;
        password = u.password;
    }

    std::function<void(FakeLeague &, const DemoLeague &)> m_seed;
    QSemaphore m_ready;
    FakeLeague *m_league = nullptr;
    QObject *m_context = nullptr;
    DemoLeague m_ids;
    clockid_t m_clock = CLOCK_THREAD_CPUTIME_ID;
};
