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

    // Drawn from kept glyph images: the digits of a rest are large, and a
    // scorer's panels are drawn again in every frame of a turn.
    GlyphLine {
        id: label
        objectName: score.objectName === "" ? "" : score.objectName + "-text"
        anchors.centerIn: parent
        text: score.text
        pixelSize: Math.max(1, Math.floor(score.drawSize))
        weight: score.weight
        lineHeight: score.lineHeight
        color: Theme.onSurface
    }
}
