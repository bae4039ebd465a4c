import QtQuick
import QtQuick.Controls
import Quillon

// A club opened from the list of all clubs, to be managed. Its bar is tinted
// blue, so it does not pass for the user's own club.
Page {
    id: page
    objectName: "clubPage"
    property int clubId: 0
    property string clubName: ""
    background: Rectangle { color: Theme.background }
    header: PageBar {
        title: page.clubName
        background: Rectangle {
            objectName: "clubPage-bar"
            color: Theme.surface
            Rectangle { anchors.fill: parent; color: Ui.alpha("#5B8DEF", 0.16) }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.outlineVariant
            }
        }
    }

    ClubBody {
        anchors.fill: parent
        clubId: page.clubId
        manage: true
    }
}
