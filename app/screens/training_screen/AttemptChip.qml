import QtQuick
import QtQuick.Controls
import Quillon

// One closed 121 attempt: green with a check mark when checked, red with a
// cross when not.
Rectangle {
    id: chip
    property string text
    property bool checked: false
    readonly property color tone: checked ? Theme.brandGreen : Theme.error

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: 14
    color: Ui.alpha(tone, 0.14)
    border.width: 1
    border.color: tone

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        GlyphIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            name: chip.checked ? "check" : "cross"
            color: chip.tone
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: chip.tone
            font.pixelSize: 13
            font.weight: Font.Bold
        }
    }
}
