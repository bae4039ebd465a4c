#pragma once
// The tournament board: every 10 s the task of this device's board in one
// tournament (a knock-out match, a Kratzer heat, a nine-dart shoot-out, or
// a wait), and the play of it. While a game screen opened from here is in
// front, the board neither polls nor loads; afterwards it starts afresh.

#include "rules/kratzer.h"
#include "rules/shootout.h"
#include "scoreboard/board_state.h"
#include "ui/loader_state.h"
#include "ui/poll_cycle.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Api;

class TournamentBoardScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tournamentId READ tournamentId WRITE setTournamentId NOTIFY changed)
    Q_PROPERTY(QString tournamentName READ tournamentName WRITE setTournamentName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // "error", "loading", "match", "finished", "matchPhase", "waiting", "shootout" or "heat".
    Q_PROPERTY(QString page READ page NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The busy message of "matchPhase" and "waiting".
    Q_PROPERTY(QString waitTitle READ waitTitle NOTIFY changed)
    Q_PROPERTY(QString waitText READ waitText NOTIFY changed)
    Q_PROPERTY(QString matchHeader READ matchHeader NOTIFY changed)
    Q_PROPERTY(QString matchMode READ matchMode NOTIFY changed)
    Q_PROPERTY(QString homeName READ homeName NOTIFY changed)
    Q_PROPERTY(QString awayName READ awayName NOTIFY changed)
    Q_PROPERTY(QString writer READ writer NOTIFY changed)
    Q_PROPERTY(bool matchLive READ matchLive NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    // The heat's or the shoot-out's header and its players in throwing order.
    Q_PROPERTY(QString taskHeader READ taskHeader NOTIFY changed)
    Q_PROPERTY(QString shootoutTitle READ shootoutTitle NOTIFY changed)
    Q_PROPERTY(QStringList players READ players NOTIFY changed)
    Q_PROPERTY(QVariant idleBoard READ idleBoard NOTIFY changed)
    Q_PROPERTY(int pollMs READ pollInterval CONSTANT)
public:
    static constexpr int pollMs = 10000;

    explicit TournamentBoardScreenState(QObject *parent = nullptr);

    int tournamentId() const { return m_id; }
    void setTournamentId(int id);
    QString tournamentName() const { return m_name; }
    void setTournamentName(const QString &name);

    // The tournament's name as the server gives it, else the list's.
    QString name() const;
    QString title() const;
    QString page() const;
    QString errorText() const { return m_error.value_or(QString()); }
    QString waitTitle() const;
    QString waitText() const;
    QString matchHeader() const;
    QString matchMode() const;
    QString homeName() const;
    QString awayName() const;
    QString writer() const;
    bool matchLive() const;
    bool starting() const { return m_starting; }
    bool playing() const { return m_playing; }
    QString taskHeader() const;
    QString shootoutTitle() const;
    QStringList players() const;
    QVariant idleBoard() const;
    BoardState displayBoard() const;
    int pollInterval() const { return pollMs; }
    bool polling() const;
    LoaderState *loader() const { return m_loader; }
    const std::optional<QJsonObject> &data() const { return m_data; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void refresh();
    // The bull-off: 0 the home side starts, 1 the away side.
    Q_INVOKABLE void pickStarter(int index);
    // "Spiel läuft – weiter scoren".
    Q_INVOKABLE void continueMatch();
    // "Leg starten".
    Q_INVOKABLE void playHeat();
    // "Shootout starten".
    Q_INVOKABLE void playShootout();

Q_SIGNALS:
    void cycleRestarted();

protected:
    void started() override;

private:
    // The board's answer with its heat and shoot-out read.
    struct Info {
        QJsonObject json;
        std::optional<KratzerHeat> heat;
        std::optional<ShootoutTask> shootout;
    };
    static QCoro::Task<Info> fetch(QPointer<Api> api, QString path);

    std::optional<QJsonObject> member(const char *key) const;
    QCoro::Task<> startMatch(QJsonObject match, QString starter);
    QCoro::Task<> openMatch(QJsonObject match);
    QCoro::Task<> play(QString file, QVariantMap properties, QObject *pageState);
    void afterPlay(const QString &result);

    LoaderState *m_loader;
    PollCycle *m_cycle;
    int m_id = 0;
    QString m_name;
    std::optional<QJsonObject> m_data;
    std::optional<KratzerHeat> m_heat;
    std::optional<ShootoutTask> m_shootout;
    std::optional<QString> m_error;
    bool m_playing = false;
    bool m_starting = false;
};
