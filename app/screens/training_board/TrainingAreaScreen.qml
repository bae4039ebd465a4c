import QtQuick
import QtQuick.Controls
import Quillon

// "Training": this page is still to come.
Page {
    objectName: "trainingAreaScreen"
    background: Rectangle { color: Theme.background }
    header: PageBar { title: "Training" }

    Label {
        objectName: "trainingAreaScreen-pending"
        anchors.centerIn: parent
        text: "Noch nicht verfügbar."
        color: Theme.onSurfaceVariant
        font.pixelSize: 16
    }
}
