import QtQuick
import QtQuick.Controls
import Quillon

// The status of a fixture or game in a small pill.
Rectangle {
    id: chip
    objectName: "statusChip"
    property string status
    readonly property bool live: status === "live"

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    // Material grey 500 at alpha 60 for every status but live.
    color: live ? Theme.liveAmber : Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 60 / 255)

    Label {
        id: label
        objectName: "statusChip-label"
        anchors.centerIn: parent
        text: Ui.statusLabel(chip.status)
        font.pixelSize: 11
        font.bold: true
        color: chip.live ? "black" : Theme.onSurface
    }
}
