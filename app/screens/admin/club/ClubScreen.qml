import QtQuick
import QtQuick.Controls
import Quillon

// "Vereine": this page is still to come.
Page {
    objectName: "clubScreen"
    background: Rectangle { color: Theme.background }
    header: PageBar { title: "Vereine" }

    Label {
        objectName: "clubScreen-pending"
        anchors.centerIn: parent
        text: "Noch nicht verfügbar."
        color: Theme.onSurfaceVariant
        font.pixelSize: 16
    }
}
