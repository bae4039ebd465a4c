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
        sourceComponent: logic.ownClub ? body : clubs
    }
    Component { id: clubs; ClubsTab {} }
    Component { id: body; ClubBody { clubId: logic.clubId; manage: logic.manage } }
}
