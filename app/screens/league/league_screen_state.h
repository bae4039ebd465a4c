#pragma once
// The league screen: the table, the schedule by round and the statistics of
// one league, all from one load of three requests, reloaded on every message
// of the league's live channel (the newest load decides), and the button
// into the live ticker of the round being played or due today.

#include "ui/loader_state.h"
#include "ui/screen_state.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class LiveChannel;

// The round of the first live fixture, else of the first scheduled one of
// today (local time); none when no fixture qualifies or its round is absent.
std::optional<int> liveRoundOf(const QList<QJsonObject> &fixtures, const QDateTime &now = QDateTime::currentDateTime());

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
    Q_PROPERTY(bool tickerShown READ tickerShown NOTIFY tablesChanged)
    Q_PROPERTY(bool tickerLive READ tickerLive NOTIFY tablesChanged)
    Q_PROPERTY(QString tickerLabel READ tickerLabel NOTIFY tablesChanged)
    // {rank, team, played, won, drawn, lost, games, legs, points}, texts.
    Q_PROPERTY(QVariantList standings READ standings NOTIFY tablesChanged)
    // {title, fixtures: [fixture]} in the order the rounds first appear.
    Q_PROPERTY(QVariantList rounds READ rounds NOTIFY tablesChanged)
    // The four totals: {label, value}.
    Q_PROPERTY(QVariantList totals READ totals NOTIFY tablesChanged)
    // {key, heading, items: [{value, names, detail}]}.
    Q_PROPERTY(QVariantList highlightCards READ highlightCards NOTIFY tablesChanged)
    // {position, name, team, singles, doubles, legs, points, c180, c171, hf, sl, average}, texts.
    Q_PROPERTY(QVariantList players READ players NOTIFY tablesChanged)
public:
    static constexpr int highlightsShown = 10;

    explicit LeagueScreenState(QObject *parent = nullptr);
    ~LeagueScreenState() override;

    LoaderState *loader() const { return m_loader; }
    void setLeague(int id, const QString &name);
    const std::optional<LeagueTables> &tables() const { return m_tables; }

    bool tickerShown() const { return tickerRound().has_value(); }
    bool tickerLive() const;
    QString tickerLabel() const;
    std::optional<int> tickerRound() const;
    QVariantList standings() const;
    QVariantList rounds() const;
    QVariantList totals() const;
    QVariantList highlightCards() const;
    QVariantList players() const;

    // A new load in place of the current one.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openTicker();
    // The clock `liveRoundOf` reads; tests set one.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

Q_SIGNALS:
    void tablesChanged();

protected:
    void started() override;

private:
    int m_leagueId = 0;
    QString m_leagueName;
    LoaderState *m_loader;
    std::optional<LeagueTables> m_tables;
    std::unique_ptr<LiveChannel> m_live;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
};
