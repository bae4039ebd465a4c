import QtQuick
import QtQuick.Controls
import Quillon

// A key's name drawn like a key cap.
Rectangle {
    id: cap
    property string label
    implicitWidth: Math.max(44, text.implicitWidth + 20)
    implicitHeight: text.implicitHeight + 12 + 2
    radius: 6
    color: Theme.surfaceContainerHighest
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2
        radius: 1
        color: Theme.outline
    }
    Label {
        id: text
        objectName: "keyCap-label"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -1
        text: cap.label
        font.bold: true
        font.pixelSize: 14
        color: Theme.onSurface
    }
}
