import QtQuick
import QtQuick.Controls
import Quillon

// The latest visits of a side as a grid of tiles, the newest standing out.
// A tap on a tile (not on a checkout) asks the screen to correct that visit.
ThrowHistoryItem {
    id: history
    objectName: "throwHistory"
    clip: true
    // What the tiles lie on: their tints are mixed with it, so they are opaque.
    property color backdrop: Theme.surfaceContainer

    Grid {
        id: grid
        visible: history.shown
        columns: history.columns
        rowSpacing: 6
        columnSpacing: 6
        readonly property real tileWidth: (history.width - 6 * (history.columns - 1)) / history.columns

        Repeater {
            model: history.cells
            delegate: RoundedPanel {
                id: tile
                required property var modelData
                required property int index
                readonly property bool entry: !modelData.placeholder
                objectName: !entry ? "throw-placeholder" : (modelData.editable ? "throw-edit-" + modelData.entryIndex : "throw-tile-" + modelData.entryIndex)
                width: grid.tileWidth
                height: history.tileHeight
                radius: 10
                color: Ui.over(Theme.onSurface, (!entry ? 8 : (modelData.latest ? 34 : 14)) / 255, history.backdrop)
                borderWidth: entry && modelData.latest ? 1 : 0
                borderColor: Ui.over(Theme.onSurface, 90 / 255, history.backdrop)

                Column {
                    visible: tile.entry
                    anchors.fill: parent
                    anchors.margins: 4
                    Text {
                        objectName: tile.objectName + "-score"
                        width: parent.width
                        height: parent.height * 5 / 7
                        text: tile.modelData.scoreText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                        font.pixelSize: history.scoreSize
                        font.weight: tile.modelData.latest ? 800 : 700
                        lineHeight: 1.1
                        color: tile.modelData.bust ? Theme.error
                             : tile.modelData.green ? Theme.brandGreen
                             : Ui.alpha(Theme.onSurface, tile.modelData.latest ? 1 : 200 / 255)
                    }
                    Text {
                        width: parent.width
                        height: parent.height * 2 / 7
                        text: tile.modelData.dartsText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                        font.pixelSize: history.dartsSize
                        font.weight: 600
                        color: tile.modelData.checkout ? Theme.brandGreen : Theme.onSurfaceVariant
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: tile.entry && tile.modelData.editable
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: history.tapCell(tile.index)
                }
            }
        }
    }
}
