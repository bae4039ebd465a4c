#pragma once
// The administration view of one club: its teams in running leagues with
// their rosters, captains and board counts, and its players with search,
// creation, editing and (de)activation. Which controls show follows from the
// manage flag and from the user's role, club and teams; what the server
// refuses comes back as its message.

#include "club_screen_state.h"
#include "searched_rows.h"

#include "ui/loader_state.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QAbstractItemModel>
#include <QJsonObject>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

struct ClubRecords {
    QList<QJsonObject> players;
    QList<QJsonObject> teams;
};

// The round badge of a player: the first letters of first and last name, upper-cased.
QString playerInitials(const QJsonObject &player);
// "<leagueName> · <n> Spieler im Kader", the captain, the venue and the boards, one per line.
QString teamSubtitle(const QJsonObject &team);
// A team's board count; 2 when it has none.
int teamBoards(const QJsonObject &team);
// The body of a player's form answer: names as entered, nickname and pass number null when empty.
QJsonObject playerBody(const QMap<QString, QString> &values);

class ClubBodyState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int clubId READ clubId WRITE setClubId NOTIFY changed)
    Q_PROPERTY(bool manage READ manage WRITE setManage NOTIFY changed)
    Q_PROPERTY(LoaderState *loader READ loader CONSTANT)
    Q_PROPERTY(bool teamView READ teamView NOTIFY changed)
    Q_PROPERTY(QString teamsHeading READ teamsHeading NOTIFY teamsChanged)
    Q_PROPERTY(bool noTeams READ noTeams NOTIFY teamsChanged)
    // The team cards, {id, name, subtitle, roster: [{id, name, captainButton}], boardsButton, rosterButton},
    // and the listed players' tiles, {id, initials, name, subtitle, active}; in team view the page lists
    // no players. Made once per load; a search or the switch picks among the players' tiles.
    Q_PROPERTY(RowList *teams READ teamList CONSTANT)
    Q_PROPERTY(RowList *players READ playerList CONSTANT)
    // What the page's one list shows: the team cards ("team"), one row where
    // the players' heading and search stand ("section"), the players' tiles
    // ("player"), so that only the cards and tiles in sight are made.
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString playersHeading READ playersHeading NOTIFY playersChanged)
    Q_PROPERTY(QString playersEmpty READ playersEmpty NOTIFY playersChanged)
    Q_PROPERTY(bool showInactive READ showInactive WRITE setShowInactive NOTIFY showInactiveChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
public:
    explicit ClubBodyState(QObject *parent = nullptr);

    int clubId() const { return m_clubId; }
    void setClubId(int id);
    bool manage() const { return m_manage; }
    void setManage(bool manage);
    LoaderState *loader() const { return m_loader; }
    const ClubRecords &records() const { return m_records; }

    bool teamView() const;
    QString teamsHeading() const { return m_teamsHeading; }
    bool noTeams() const { return m_teamList->isEmpty(); }
    RowList *teamList() const { return m_teamList; }
    RowList *playerList() const { return m_playerList; }
    QAbstractItemModel *rows() const { return m_rows; }
    const QVariantList &teamCards() const { return m_teamList->rows(); }
    const QVariantList &playerTiles() const { return m_playerList->rows(); }
    QString playersHeading() const { return m_playersHeading; }
    QString playersEmpty() const { return m_playersEmpty; }
    bool showInactive() const { return m_showInactive; }
    void setShowInactive(bool on);
    QString search() const { return m_search; }
    void setSearch(const QString &text);
    bool editsBoards() const;

    Q_INVOKABLE void reload();
    // By the ids the view shows; none for a new player.
    Q_INVOKABLE void toggleActive(int playerId);
    Q_INVOKABLE void editPlayer(const QVariant &playerId);
    Q_INVOKABLE void editRoster(int teamId);
    Q_INVOKABLE void setCaptain(int teamId, int playerId);
    Q_INVOKABLE void editBoards(int teamId);

    QCoro::Task<> toggleActiveTask(int playerId);
    QCoro::Task<> editPlayerTask(std::optional<int> playerId);
    QCoro::Task<> editRosterTask(int teamId);
    QCoro::Task<> setCaptainTask(int teamId, int playerId);
    QCoro::Task<> editBoardsTask(int teamId);

Q_SIGNALS:
    void teamsChanged();
    void playersChanged();
    void showInactiveChanged();
    void searchChanged();

protected:
    void started() override;

private:
    std::optional<QJsonObject> team(int id) const;
    std::optional<QJsonObject> player(int id) const;
    ClubViewer viewer() const { return ClubViewer::of(session()); }
    // The rows of a load: the team cards and every player's tile.
    void show(ClubRecords records);
    // The players the switch and the search words let through; `always` also after a load.
    void filter(bool always);

    int m_clubId = 0;
    bool m_manage = false;
    LoaderState *m_loader;
    RowList *m_teamList;
    RowList *m_playerList;
    RowList *m_section;
    QAbstractItemModel *m_rows;
    ClubRecords m_records;
    bool m_showInactive = false;
    QString m_search;
    // What the rows were made for: who looks at which club, and how.
    QString m_rules;
    SearchedRows m_teams;
    SearchedRows m_players;
    qsizetype m_activePlayers = 0;
    QString m_teamsHeading;
    QString m_playersHeading;
    QString m_playersEmpty;
};
