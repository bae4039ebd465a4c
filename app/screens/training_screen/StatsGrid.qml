import QtQuick
import QtQuick.Controls
import Quillon

// The tiles of a result page: 170 px wide, centred in lines that wrap.
CenteredFlow {
    id: grid
    // {label, value} per tile.
    property var tiles: []
    spacing: 10
    lineSpacing: 10

    Repeater {
        model: grid.tiles
        Rectangle {
            required property var modelData
            required property int index
            objectName: "summary-tile-" + index
            implicitWidth: 170
            implicitHeight: 78
            radius: 14
            color: Theme.surfaceContainer
            border.width: 1
            border.color: Theme.outlineVariant
            Column {
                anchors.centerIn: parent
                width: parent.width - 16
                spacing: 4
                Label {
                    width: parent.width
                    text: modelData.label
                    font.pixelSize: 12
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "summary-tile-value-" + index
                    width: parent.width
                    text: modelData.value
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                }
            }
        }
    }
}
