import QtQuick
import QtQuick.Controls
import Quillon

// The club administration: the user's own club, or every club for a user without one.
Page {
    id: page
    objectName: "clubScreen"
    background: Rectangle { color: Theme.background }
    header: PageBar { title: logic.title }

    ClubScreenState { id: logic; view: page }

    Loader {
        objectName: "clubScreen-body"
        anchors.fill: parent
        // Nothing before the Session is read: the clubs list would ask the
        // server for every club, which it may refuse to a user with a club.
        // One binding, so that the choice never sees half of the change.
        sourceComponent: !logic.ready ? null : (logic.ownClub ? body : clubs)
    }
    Component { id: clubs; ClubsTab {} }
    Component { id: body; ClubBody { clubId: logic.clubId; manage: logic.manage } }
}
