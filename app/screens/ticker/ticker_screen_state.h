#pragma once
// The live ticker of one round of a league: every fixture with its score and
// its games being played, and the round's events. Every message on the
// league's live channel reloads the round 800 ms after the last one of a
// burst; at most one request runs at a time, and any number of reloads asked
// for meanwhile lead to one more request when it ends.

#include "core/clock.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class LiveChannel;

class TickerScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int leagueId READ leagueId WRITE setLeagueId NOTIFY changed)
    // The round shown (at first the one it was opened for).
    Q_PROPERTY(int round READ round WRITE setInitialRound NOTIFY changed)
    Q_PROPERTY(QString leagueName READ leagueName WRITE setLeagueName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // A pull-to-refresh waits for its load.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    // The rounds of the menu; empty with a single round.
    Q_PROPERTY(QVariantList rounds READ rounds NOTIFY changed)
    // The same as the menu's entries: {key: round, text, checked}, the shown round checked.
    Q_PROPERTY(QVariantList roundEntries READ roundEntries NOTIFY changed)
    Q_PROPERTY(QVariantList fixtures READ fixtures NOTIFY changed)
    Q_PROPERTY(QVariantList events READ events NOTIFY changed)
public:
    static constexpr int debounceMs = 800;

    explicit TickerScreenState(QObject *parent = nullptr);
    ~TickerScreenState() override;

    int leagueId() const { return m_leagueId; }
    void setLeagueId(int id);
    int round() const { return m_round; }
    void setInitialRound(int round);
    QString leagueName() const { return m_leagueName; }
    void setLeagueName(const QString &name);
    QString title() const { return QStringLiteral("Liveticker · %1. Spieltag").arg(m_round); }
    bool hasData() const { return m_data.has_value(); }
    bool failed() const { return !m_data && m_failed; }
    bool busy() const { return m_busy; }
    bool refreshing() const { return m_refreshing; }
    bool live() const;
    QVariantList rounds() const;
    QVariantList roundEntries() const;
    QVariantList fixtures() const;
    QVariantList events() const;
    const std::optional<QJsonObject> &data() const { return m_data; }

    // Loads the shown round, or queues one more load behind the running one.
    Q_INVOKABLE void load();
    // Pull-to-refresh: a load, shown as refreshing until it returns.
    Q_INVOKABLE void refresh();
    // Shows another round (the spinner first).
    Q_INVOKABLE void setRound(int round);
    // A pushed message: the reload waits until the burst is over.
    void onLive();
    // The status line of a ticker fixture.
    static QString statusLine(const QJsonObject &fixture);

protected:
    void started() override;

private:
    QCoro::Task<> run();

    int m_leagueId = 0;
    int m_round = 0;
    QString m_leagueName;
    std::optional<QJsonObject> m_data;
    bool m_failed = false;
    bool m_busy = false;
    bool m_pending = false;
    bool m_refreshing = false;
    std::unique_ptr<LiveChannel> m_live;
    ClockTimer m_debounce;
};
