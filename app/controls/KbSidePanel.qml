import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One side of the keyboard scorer's board: header, names, the big rest and
// the statistics tiles, aligned to the board's outer edge.
KbSidePanelItem {
    id: panel
    objectName: "kbSidePanel"
    readonly property real s: panel.panelScale
    readonly property int outer: panel.mirrored ? Text.AlignRight : Text.AlignLeft
    // The header's row stays without a header of its own when the other side
    // has one: both sides' names and rests then line up.
    property bool keepHeaderRow: false
    readonly property bool headerShown: panel.header !== "" || keepHeaderRow
    baseColor: Theme.onSurface

    // Opaque fills over the window's background: both panels are drawn again
    // in every frame of a turn.
    RoundedPanel {
        id: frame
        objectName: panel.objectName + "-frame"
        anchors.fill: parent
        radius: 16 * panel.s
        color: panel.active ? Ui.over(Theme.brandGreen, 28 / 255, Theme.background) : Theme.surfaceContainer
        borderColor: panel.active || panel.won ? Theme.brandGreen : Theme.outline
        borderWidth: (panel.active ? 3 : 1) * panel.s
        Behavior on color { ColorAnimation { duration: 180 } }
        Behavior on borderColor { ColorAnimation { duration: 180 } }
        Behavior on borderWidth { NumberAnimation { duration: 180 } }
    }

    ColumnLayout {
        id: content
        readonly property bool hasStats: panel.statCount > 0
        // Below the header and the names: five parts for the rest, three for the statistics.
        readonly property real remaining: Math.max(0, height - (panel.headerShown ? 22 * panel.s : 0)
                                                   - panel.names.length * 56 * panel.s - 6 * panel.s)
        anchors.fill: parent
        anchors.margins: 16 * panel.s // the thickest border and a margin: content keeps its place
        spacing: 0

        Text {
            visible: panel.headerShown
            Layout.fillWidth: true
            Layout.preferredHeight: 22 * panel.s
            text: panel.header.toUpperCase()
            font.pixelSize: 16 * panel.s
            font.weight: 600
            font.letterSpacing: 0.8
            color: Theme.onSurfaceVariant
            horizontalAlignment: panel.outer
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
        }

        Repeater {
            model: panel.names
            Item {
                id: nameRow
                required property string modelData
                required property int index
                readonly property bool marked: index === 0 && panel.startsLeg
                readonly property real markGap: 10 * panel.s
                Layout.fillWidth: true
                Layout.preferredHeight: 56 * panel.s
                Text {
                    id: nameText
                    objectName: panel.objectName + "-name-" + nameRow.index
                    x: panel.mirrored ? nameRow.width - width : 0
                    width: nameRow.width - (nameRow.marked ? mark.width + nameRow.markGap : 0)
                    height: nameRow.height
                    text: nameRow.modelData
                    font.pixelSize: 46 * panel.s
                    font.weight: 700
                    lineHeight: 1.2
                    color: Theme.onSurface
                    horizontalAlignment: panel.outer
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                }
                // Beside the first name, on the side towards the centre column.
                StarterMark {
                    id: mark
                    objectName: panel.objectName + "-starter"
                    visible: nameRow.marked
                    anchors.verticalCenter: parent.verticalCenter
                    x: panel.mirrored ? nameRow.width - nameText.contentWidth - nameRow.markGap - width
                                      : nameText.contentWidth + nameRow.markGap
                    size: 40 * panel.s
                    color: Theme.brandGreen
                }
            }
        }

        Item { implicitHeight: 6 * panel.s }

        Item {
            id: rest
            Layout.fillWidth: true
            Layout.preferredHeight: content.hasStats ? content.remaining * 5 / 8 : content.remaining
            FixedScore {
                objectName: panel.objectName + "-rest"
                anchors.centerIn: parent
                width: parent.width
                height: parent.height * 0.92
                text: panel.restText
                digits: 3
                weight: 800
                color: panel.restColor
            }
        }

        // The tiles' plates first and their texts above all of them: drawn
        // in that order, the texts of all tiles fall into a few batches of
        // one font each, where each plate between them would start new ones
        // (a scorer draws both panels in every frame of a turn).
        Item {
            id: stats
            visible: content.hasStats
            Layout.fillWidth: true
            Layout.preferredHeight: content.remaining * 3 / 8
            readonly property real spacing: 8 * panel.s
            readonly property int rowCount: Math.ceil(panel.statCount / 3)
            readonly property real rowHeight: (height - spacing * (rowCount - 1)) / Math.max(1, rowCount)
            function tileWidth(row) {
                const tiles = panel.tilesInRow(row, panel.statCount)
                return (width - spacing * (tiles - 1)) / Math.max(1, tiles)
            }
            function tileX(stat) { return (stat % 3) * (tileWidth(Math.floor(stat / 3)) + spacing) }
            function tileY(stat) { return Math.floor(stat / 3) * (rowHeight + spacing) }

            Repeater {
                model: panel.statCount
                // The panel's colour lightened, opaque: as a tint over the panel it would be blended.
                RoundedPanel {
                    required property int index
                    objectName: panel.objectName + "-stat-" + panel.statLabels[index]
                    x: stats.tileX(index)
                    y: stats.tileY(index)
                    width: stats.tileWidth(Math.floor(index / 3))
                    height: stats.rowHeight
                    radius: 10 * panel.s
                    color: Ui.over(Theme.onSurface, 12 / 255, frame.color)
                }
            }
            Repeater {
                model: panel.statCount
                Column {
                    id: tile
                    required property int index
                    readonly property real tileHeight: stats.rowHeight
                    x: stats.tileX(index)
                    y: stats.tileY(index) + (tileHeight - height) / 2
                    width: stats.tileWidth(Math.floor(index / 3))
                    Text {
                        width: parent.width
                        height: 0.26 * tile.tileHeight
                        text: panel.statLabels[tile.index]
                        font.pixelSize: Math.max(0.2 * tile.tileHeight, 12)
                        font.weight: 600
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                    }
                    Text {
                        objectName: panel.objectName + "-stat-" + panel.statLabels[tile.index] + "-value"
                        width: parent.width
                        height: 0.52 * tile.tileHeight
                        text: panel.statValues[tile.index]
                        // As fontSizeMode Fit would, in one layout per value.
                        font.pixelSize: Ui.fittingPixelSize(text, Math.max(0.42 * tile.tileHeight, 16), 800,
                                                            width, height, 6)
                        font.weight: 800
                        lineHeight: 1.0
                        color: Theme.onSurface
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
