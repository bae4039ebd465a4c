import QtQuick
import QtQuick.Controls
import Quillon

// "Turniere": this page is still to come.
Page {
    objectName: "tournamentListScreen"
    background: Rectangle { color: Theme.background }
    header: PageBar { title: "Turniere" }

    Label {
        objectName: "tournamentListScreen-pending"
        anchors.centerIn: parent
        text: "Noch nicht verfügbar."
        color: Theme.onSurfaceVariant
        font.pixelSize: 16
    }
}
