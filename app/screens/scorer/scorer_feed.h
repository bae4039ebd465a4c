#pragma once
// How the online scorer learns the server's game: the first load (with the
// stored queue restored first), the live channel of its fixture or
// tournament, the 10 s poll, payloads changed on another device, and a game
// that ended elsewhere.

#include <QJsonObject>
#include <QObject>
#include "core/clock.h"
#include "ui/key_hold.h"
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class LiveChannel;
class ScorerScreenState;

class ScorerFeed : public QObject {
    Q_OBJECT
public:
    explicit ScorerFeed(ScorerScreenState &scorer);
    ~ScorerFeed() override;

    // Restores the stored queue, loads the game, opens the live channel and
    // starts the poll. Keys typed until the first load has ended (the first
    // visit, right after the question that started the game) wait for the
    // scorer rather than go to a screen that cannot take them yet.
    void start();
    void stop();

    // GET the game; also after a conflict (409).
    QCoro::Task<> load();
    // One poll tick.
    QCoro::Task<> refresh();
    // A payload from elsewhere (poll or live message).
    void applyRemote(const QJsonObject &payload);
    // Whether the game has ended on another device; shows that once.
    bool endedElsewhere(const QJsonObject &payload);
    // A pushed message on the live channel.
    void onLive(const QJsonObject &message);

    LiveChannel *live() const { return m_live.get(); }
    bool polling() const { return m_poll.isActive(); }
    bool restored() const { return m_restored; }

private:
    QCoro::Task<> firstLoad(KeyHold held);
    QCoro::Task<> restoreQueue();
    QCoro::Task<> showEnded();
    // Until the stored queue is read, payloads wait here (the newest wins).
    bool held(const QJsonObject &payload);
    bool changesNothing(const QJsonObject &payload) const;
    // The first payload that fills the screen, by load or by live message:
    // the restored queue is reconciled with it before anything is shown.
    void fill(const QJsonObject &payload);

    ScorerScreenState &s;
    ClockTimer m_poll;
    std::unique_ptr<LiveChannel> m_live;
    bool m_restored = false;
    bool m_refreshing = false;
    std::optional<QJsonObject> m_early; // a remote payload that came before the queue was restored
};
