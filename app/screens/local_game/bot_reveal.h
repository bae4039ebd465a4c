#pragma once
// A computer opponent's visit, shown dart by dart before it is recorded: a
// dart each tick of the bot's pause, then one more tick with the whole visit
// on screen, then the visit is done.

#include "core/clock.h"
#include "rules/bot.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The darts of a visit shown so far; no visit while no bot throws.
struct RevealStep {
    const BotVisit *visit = nullptr;
    int shown = 0;
    bool allShown() const { return visit && shown >= visit->darts.size(); }
};

// The rest the thrower's panel shows, from its rest before the visit: the
// darts shown count down (from the double in, when one is needed); the dart
// that busts shows the rest before the visit again.
int revealedRest(int rest, bool needsIn, RevealStep step);
// "T20   S5   ·", and once every dart is shown "→ Bust", "→ Check!" or "= <points>".
QString revealedDarts(RevealStep step);

class BotReveal : public QObject {
    Q_OBJECT
public:
    explicit BotReveal(QObject *parent = nullptr);

    // Shows the visit from its first dart on, a step every `delayMs`.
    void start(BotVisit visit, int delayMs);
    // Drops the visit unrecorded.
    void stop();
    // The next dart, or the visit done; nothing while the visit waits.
    void tick();
    // While this holds (a question stands over the scorer), the visit waits:
    // no dart lands, and it goes on at the first tick after.
    void setWaiting(std::function<bool()> waiting) { m_waiting = std::move(waiting); }

    bool running() const { return m_visit.has_value(); }
    const std::optional<BotVisit> &visit() const { return m_visit; }
    int shown() const { return m_shown; }
    RevealStep step() const { return {m_visit ? &*m_visit : nullptr, m_shown}; }

Q_SIGNALS:
    void stepped();
    // The whole visit has been shown: it is the game's to record now.
    void done(BotVisit visit);

private:
    std::optional<BotVisit> m_visit;
    int m_shown = 0;
    ClockTimer m_timer;
    std::function<bool()> m_waiting;
};
