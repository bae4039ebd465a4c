#pragma once
// The league screen: the table, the schedule by round and the statistics of
// one league, all from one load of three requests, reloaded on every message
// of the league's live channel (the newest load decides), and the button
// into the live ticker of the round being played or due today.

#include "core/clock.h"
#include "ui/loader_state.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class LiveChannel;

// The round of the first live fixture, else of the first scheduled one of
// `today` (local time); none when no fixture qualifies or its round is absent.
std::optional<int> liveRoundOf(const QList<QJsonObject> &fixtures, QDate today = Clock::today());

struct LeagueTables {
    QList<QJsonObject> standings;
    QList<QJsonObject> fixtures;
    QJsonObject stats;
};

class LeagueScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int leagueId MEMBER m_leagueId NOTIFY changed)
    Q_PROPERTY(QString leagueName MEMBER m_leagueName NOTIFY changed)
    Q_PROPERTY(LoaderState *loader READ loader CONSTANT)
    // The ticker button: shown, on red for a live round, and its label.
    Q_PROPERTY(bool tickerShown READ tickerShown NOTIFY tickerChanged)
    Q_PROPERTY(bool tickerLive READ tickerLive NOTIFY tickerChanged)
    Q_PROPERTY(QString tickerLabel READ tickerLabel NOTIFY tickerChanged)
    // Every list is made once per load and kept (see RowList).
    // {rank, team, played, won, drawn, lost, games, legs, points}, texts.
    Q_PROPERTY(RowList *standings READ standingsList CONSTANT)
    // The schedule, one row per fixture in the order of the rounds' first
    // appearance: {title, fixture}; the title ("<n>. Spieltag") only on the
    // first fixture of its round.
    Q_PROPERTY(RowList *schedule READ scheduleList CONSTANT)
    // The four totals: {label, value}.
    Q_PROPERTY(QVariantList totals READ totals NOTIFY statsChanged)
    // {key, heading, items: [{value, names, detail}]}.
    Q_PROPERTY(QVariantList highlightCards READ highlightCards NOTIFY statsChanged)
    // {position, name, team, singles, doubles, legs, points, c180, c171, hf, sl, average}, texts.
    Q_PROPERTY(RowList *players READ playersList CONSTANT)
public:
    static constexpr int highlightsShown = 10;

    explicit LeagueScreenState(QObject *parent = nullptr);
    ~LeagueScreenState() override;

    LoaderState *loader() const { return m_loader; }
    void setLeague(int id, const QString &name);

    bool tickerShown() const { return m_tickerRound.has_value(); }
    bool tickerLive() const { return m_tickerRound && m_tickerLive; }
    QString tickerLabel() const;
    std::optional<int> tickerRound() const { return m_tickerRound; }
    RowList *standingsList() const { return m_standings; }
    RowList *scheduleList() const { return m_schedule; }
    RowList *playersList() const { return m_players; }
    const QVariantList &standings() const { return m_standings->rows(); }
    const QVariantList &schedule() const { return m_schedule->rows(); }
    const QVariantList &totals() const { return m_totals; }
    const QVariantList &highlightCards() const { return m_highlightCards; }
    const QVariantList &players() const { return m_players->rows(); }

    // A new load in place of the current one.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openTicker();

Q_SIGNALS:
    void tickerChanged();
    void statsChanged();

protected:
    void started() override;

private:
    void show(LeagueTables tables);
    void updateTicker();

    int m_leagueId = 0;
    QString m_leagueName;
    LoaderState *m_loader;
    RowList *m_standings;
    RowList *m_schedule;
    RowList *m_players;
    QVariantList m_totals;
    QVariantList m_highlightCards;
    // The live round of the newest load that succeeded, and the one shown
    // (none while the newest load failed).
    std::optional<int> m_loadedRound;
    std::optional<int> m_tickerRound;
    bool m_tickerLive = false;
    QString m_tickerShown;
    std::unique_ptr<LiveChannel> m_live;
};
