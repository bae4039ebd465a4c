import QtQuick
import QtQuick.Controls

// Stands where the start screen goes; it leads nowhere yet.
Page {
    objectName: "placeholderHome"
    title: "Quillon"
    background: null

    Label {
        anchors.centerIn: parent
        text: "Quillon"
        font.pixelSize: 32
    }
}
