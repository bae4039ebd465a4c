import QtQuick
import Quillon

// A score in the largest digits that fit, the same size for every rest of up
// to `digits` digits.
FixedScoreItem {
    id: score
    property alias color: label.color
    property real lineHeight: 1.0
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        objectName: score.objectName === "" ? "" : score.objectName + "-text"
        anchors.centerIn: parent
        text: score.text
        font.pixelSize: Math.max(1, Math.floor(score.drawSize))
        font.weight: score.weight
        lineHeight: score.lineHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        color: Theme.onSurface
    }
}
