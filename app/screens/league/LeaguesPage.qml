import QtQuick
import QtQuick.Controls
import Quillon

// The leagues: this page is still to come. It fills the space it is given
// and has no bar of its own.
Item {
    objectName: "leaguesPage"

    Label {
        objectName: "leaguesPage-pending"
        anchors.centerIn: parent
        text: "Ligen – noch nicht verfügbar."
        color: Theme.onSurfaceVariant
        font.pixelSize: 16
    }
}
