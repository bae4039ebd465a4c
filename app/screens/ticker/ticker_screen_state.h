#pragma once
// The live ticker of one round of a league: every fixture with its score and
// its games being played, and the round's events. Every message on the
// league's live channel reloads the round 800 ms after the last one of a
// burst; at most one request runs at a time, and any number of reloads asked
// for meanwhile lead to one more request when it ends.
//
// The rows are made once per load and kept (see RowList): a reload tells the
// view only the fixtures and events that changed, came or went. The flags,
// the round menu and the lists notify apart, so a running request never
// makes a list read again.

#include "core/clock.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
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
    Q_PROPERTY(int round READ round WRITE setInitialRound NOTIFY roundChanged)
    Q_PROPERTY(QString leagueName READ leagueName WRITE setLeagueName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY roundChanged)
    // The spinner, the failure or the round.
    Q_PROPERTY(bool hasData READ hasData NOTIFY outcomeChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY outcomeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // A pull-to-refresh waits for its load.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY busyChanged)
    Q_PROPERTY(bool live READ live NOTIFY liveChanged)
    // The rounds of the menu; empty with a single round.
    Q_PROPERTY(QVariantList rounds READ rounds NOTIFY menuChanged)
    // The same as the menu's entries: {key: round, text, checked}, the shown round checked.
    Q_PROPERTY(QVariantList roundEntries READ roundEntries NOTIFY menuChanged)
    // {id, homeName, awayName, score, status, live, leader, expandable,
    // expanded, liveGames: [{id, caption, legs, home, away}],
    // games: [{position, home, away, legs, live, pending, winner}]}.
    Q_PROPERTY(RowList *fixtures READ fixturesList CONSTANT)
    // {time, kind, icon, colour, text, bold, matchup, tags}.
    Q_PROPERTY(RowList *events READ eventsList CONSTANT)
    // The one-column layout: the fixtures, then the events; the role
    // `rowKind` tells which ("fixture" or "event").
    Q_PROPERTY(QAbstractItemModel *column READ column CONSTANT)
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
    bool live() const { return m_live; }
    const QVariantList &rounds() const { return m_rounds; }
    const QVariantList &roundEntries() const { return m_roundEntries; }
    RowList *fixturesList() const { return m_fixtures; }
    RowList *eventsList() const { return m_events; }
    QAbstractItemModel *column() const { return m_column; }
    const QVariantList &fixtures() const { return m_fixtures->rows(); }
    const QVariantList &events() const { return m_events->rows(); }
    const std::optional<QJsonObject> &data() const { return m_data; }

    // Loads the shown round, or queues one more load behind the running one.
    Q_INVOKABLE void load();
    // Pull-to-refresh: a load, shown as refreshing until it returns.
    Q_INVOKABLE void refresh();
    // Shows another round (the spinner first).
    Q_INVOKABLE void setRound(int round);
    // "Alle Spiele" / "Spiele ausblenden" of a fixture's card; the card
    // stays as it is over reloads and while it is scrolled out of sight.
    Q_INVOKABLE void toggleGames(int fixtureId);
    // A pushed message: the reload waits until the burst is over.
    void onLive();
    // The status line of a ticker fixture.
    static QString statusLine(const QJsonObject &fixture);

Q_SIGNALS:
    void roundChanged();
    void outcomeChanged();
    void busyChanged();
    void liveChanged();
    void menuChanged();

protected:
    void started() override;

private:
    QCoro::Task<> run();
    void show(QJsonObject reply);
    void showFixtures();
    void showEvents();
    void showMenu();
    void setBusy(bool busy, bool refreshing);

    int m_leagueId = 0;
    int m_round = 0;
    QString m_leagueName;
    std::optional<QJsonObject> m_data;
    bool m_failed = false;
    bool m_busy = false;
    bool m_pending = false;
    bool m_refreshing = false;
    bool m_refreshAsked = false; // a pull waits for its answer
    bool m_live = false;
    QVariantList m_rounds;
    QVariantList m_roundEntries;
    // The fixtures whose games are shown.
    QSet<int> m_expanded;
    // All an event's row is made of.
    struct EventKey {
        QString kind, at, text, matchup;
        QStringList tags;
        bool operator==(const EventKey &) const = default;
        friend size_t qHash(const EventKey &k, size_t seed = 0) { return qHashMulti(seed, k.kind, k.at, k.text, k.matchup, k.tags); }
    };
    // The rows of the events shown, by what they are made of (see showEvents).
    QHash<EventKey, QVariant> m_eventRows;
    RowList *m_fixtures;
    RowList *m_events;
    QAbstractItemModel *m_column;
    std::unique_ptr<LiveChannel> m_channel;
    ClockTimer m_debounce;
};
