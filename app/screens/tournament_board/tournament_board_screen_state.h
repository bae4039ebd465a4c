#pragma once
// The tournament board: every 10 s the task of this device's board in one
// tournament (a knock-out match, a Kratzer heat, a nine-dart shoot-out, or
// a wait), and the play of it. While a game screen opened from here is in
// front, the board neither polls nor loads; afterwards it starts afresh.

#include "rules/kratzer.h"
#include "rules/shootout.h"
#include "scoreboard/board_state.h"
#include "ui/key_hold.h"
#include "ui/loader_state.h"
#include "ui/poll_cycle.h"
#include "ui/row_list.h"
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
    Q_PROPERTY(int tournamentId READ tournamentId WRITE setTournamentId NOTIFY tournamentChanged)
    Q_PROPERTY(QString tournamentName READ tournamentName WRITE setTournamentName NOTIFY tournamentChanged)
    // What the board shows is worked out once per load (or change of the
    // Session) and told only when it differs (`shownChanged`).
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    // "error", "loading", "match", "finished", "matchPhase", "waiting", "shootout" or "heat".
    Q_PROPERTY(QString page READ page NOTIFY shownChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY shownChanged)
    // The busy message of "matchPhase" and "waiting".
    Q_PROPERTY(QString waitTitle READ waitTitle NOTIFY shownChanged)
    Q_PROPERTY(QString waitText READ waitText NOTIFY shownChanged)
    Q_PROPERTY(QString matchHeader READ matchHeader NOTIFY shownChanged)
    Q_PROPERTY(QString matchMode READ matchMode NOTIFY shownChanged)
    Q_PROPERTY(QString homeName READ homeName NOTIFY shownChanged)
    Q_PROPERTY(QString awayName READ awayName NOTIFY shownChanged)
    Q_PROPERTY(QString writer READ writer NOTIFY shownChanged)
    Q_PROPERTY(bool matchLive READ matchLive NOTIFY shownChanged)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged)
    // The heat's or the shoot-out's header and its players in throwing order.
    Q_PROPERTY(QString taskHeader READ taskHeader NOTIFY shownChanged)
    Q_PROPERTY(QString shootoutTitle READ shootoutTitle NOTIFY shownChanged)
    // {"name"} per player of the heat or shoot-out shown, made once per load (see RowList).
    Q_PROPERTY(RowList *players READ playerList CONSTANT)
    Q_PROPERTY(QVariant idleBoard READ idleBoard NOTIFY shownChanged)
    Q_PROPERTY(int pollMs READ pollInterval CONSTANT)
public:
    static constexpr int pollMs = 10000;

    explicit TournamentBoardScreenState(QObject *parent = nullptr);

    int tournamentId() const { return m_id; }
    void setTournamentId(int id);
    QString tournamentName() const { return m_name; }
    void setTournamentName(const QString &name);

    // The tournament's name as the server gives it, else the list's.
    QString name() const { return m_shown.name; }
    QString title() const { return m_shown.title; }
    QString page() const { return m_shown.page; }
    QString errorText() const { return m_shown.error; }
    QString waitTitle() const { return m_shown.waitTitle; }
    QString waitText() const { return m_shown.waitText; }
    QString matchHeader() const { return m_shown.matchHeader; }
    QString matchMode() const { return m_shown.matchMode; }
    QString homeName() const { return m_shown.homeName; }
    QString awayName() const { return m_shown.awayName; }
    QString writer() const { return m_shown.writer; }
    bool matchLive() const { return m_shown.matchLive; }
    bool starting() const { return m_starting; }
    bool playing() const { return m_playing; }
    QString taskHeader() const { return m_shown.taskHeader; }
    QString shootoutTitle() const { return m_shown.shootoutTitle; }
    RowList *playerList() const { return m_players; }
    const QVariantList &players() const { return m_players->rows(); }
    QVariant idleBoard() const { return m_shown.board.toVariant(); }
    BoardState displayBoard() const { return m_shown.board; }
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
    void tournamentChanged();
    void shownChanged();
    void startingChanged();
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
    // Everything the view reads but the players.
    struct Shown {
        QString name, title, page, error, waitTitle, waitText, matchHeader, matchMode, homeName, awayName, writer, taskHeader,
            shootoutTitle;
        bool matchLive = false;
        BoardState board;
        bool operator==(const Shown &) const = default;
    };
    static QCoro::Task<Info> fetch(QPointer<Api> api, QString path);

    std::optional<QJsonObject> member(const char *key) const;
    // The page the data calls for, an error aside.
    QString dataPage() const;
    Shown shownNow() const;
    // Works out what is shown anew and tells the view what differs; with
    // `players`, the players' rows too (the data changed).
    void update(bool players);
    QCoro::Task<> startMatch(QJsonObject match, QString starter);
    // `held`: keys typed since the bull-off, let go once the scorer holds them.
    QCoro::Task<> openMatch(QJsonObject match, KeyHold held = {});
    QCoro::Task<> play(QString file, QVariantMap properties, QObject *pageState, KeyHold held = {});
    void afterPlay(const QString &result);
    void setStarting(bool starting);

    LoaderState *m_loader;
    PollCycle *m_cycle;
    RowList *m_players;
    int m_id = 0;
    QString m_name;
    std::optional<QJsonObject> m_data;
    std::optional<KratzerHeat> m_heat;
    std::optional<ShootoutTask> m_shootout;
    std::optional<QString> m_error;
    Shown m_shown;
    bool m_playing = false;
    bool m_starting = false;
};
