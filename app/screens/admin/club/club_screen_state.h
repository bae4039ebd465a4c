#pragma once
// The entry of the club administration: the user's own club, or, for a user
// without one, the list of every club. Read from the Session once, when the
// page is built.

#include "ui/screen_state.h"

#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Session;

// "Vereine" without a club; else "Meine Mannschaften" for a team user, else
// the club's name, or "Mein Verein" when it has none.
QString clubScreenTitle(const Session &session);

// What the club body reads of the Session about the user.
struct ClubViewer {
    QString role;
    std::optional<int> clubId;
    QSet<int> teamIds;
    bool canManage = false;

    static ClubViewer of(const Session *session);
    bool teamView(int clubId) const { return role == QLatin1String("team") && this->clubId == clubId; }
    // Board counts: the league's administration, or the club's own.
    bool editsBoards(int clubId) const { return role == QLatin1String("admin") || (canManage && this->clubId == clubId); }
    // A team's roster and captain: with the manage flag, else a team user of the club for its own teams.
    bool rosters(bool manage, int clubId, int teamId) const {
        return manage || (role == QLatin1String("team") && this->clubId == clubId && teamIds.contains(teamId));
    }
};

class ClubScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY loaded)
    Q_PROPERTY(bool ownClub READ ownClub NOTIFY loaded)
    Q_PROPERTY(int clubId READ clubId NOTIFY loaded)
    Q_PROPERTY(bool manage READ manage NOTIFY loaded)
    // The Session has been read: before that the page knows neither view.
    Q_PROPERTY(bool ready READ ready NOTIFY loaded)
public:
    using ScreenState::ScreenState;
    QString title() const { return m_title; }
    bool ownClub() const { return m_clubId.has_value(); }
    int clubId() const { return m_clubId.value_or(0); }
    bool manage() const { return m_manage; }
    bool ready() const { return m_ready; }

Q_SIGNALS:
    void loaded();

protected:
    void started() override;

private:
    QString m_title = QStringLiteral("Vereine");
    std::optional<int> m_clubId;
    bool m_manage = false;
    bool m_ready = false;
};
