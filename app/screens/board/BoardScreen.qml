import QtQuick
import QtQuick.Controls
import Quillon

// "Boardbereich": this page is still to come.
Page {
    objectName: "boardScreen"
    background: Rectangle { color: Theme.background }
    header: PageBar { title: "Boardbereich" }

    Label {
        objectName: "boardScreen-pending"
        anchors.centerIn: parent
        text: "Noch nicht verfügbar."
        color: Theme.onSurfaceVariant
        font.pixelSize: 16
    }
}
