import QtQuick
import QtQuick.Layouts
import Quillon

// The statistics table of the summary: the player column 2.4 times as wide
// as each value column, the winner's row tinted, best values green.
Rectangle {
    id: table
    objectName: "board-table"

    required property ScoreboardViewState view
    required property real s

    readonly property int valueColumns: view.columns.length
    readonly property real inset: 8 * s
    // Keeps a long value off its right-aligned neighbour.
    readonly property real cellGap: 12 * s
    readonly property real unit: (width - 2 * inset - 2 * 24 * s) / (2.4 + valueColumns)

    implicitHeight: content.implicitHeight + 2 * inset
    radius: 20 * s
    color: Theme.surfaceContainer
    border.color: Theme.outlineVariant
    border.width: 1

    Column {
        id: content
        x: table.inset
        y: table.inset
        width: table.width - 2 * table.inset

        // Header
        Row {
            leftPadding: 24 * table.s
            rightPadding: 24 * table.s
            height: 64 * table.s
            Text {
                renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                width: 2.4 * table.unit
                height: parent.height
                text: "Spieler"
                font.pixelSize: 26 * table.s
                font.weight: 600
                color: Theme.onSurfaceVariant
                verticalAlignment: Text.AlignVCenter
            }
            Repeater {
                model: table.view.columns
                Text {
                    renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                    width: table.unit
                    height: parent.height
                    leftPadding: table.cellGap
                    text: modelData
                    font.pixelSize: 26 * table.s
                    font.weight: 600
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }

        Repeater {
            model: table.view.rows
            Rectangle {
                id: row
                objectName: "board-row-" + index
                readonly property var rowData: modelData
                readonly property int rowIndex: index
                width: content.width
                height: 84 * table.s
                radius: 12 * table.s
                color: rowData.winner ? Ui.alpha(Theme.brandGreen, 28 / 255) : "transparent"

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.outlineVariant
                }

                Row {
                    anchors.fill: parent
                    leftPadding: 24 * table.s
                    rightPadding: 24 * table.s

                    Row {
                        width: 2.4 * table.unit
                        height: parent.height
                        spacing: 12 * table.s
                        GlyphIcon {
                            visible: row.rowData.winner
                            name: "trophy"
                            color: Theme.brandGreen
                            width: 36 * table.s
                            height: 36 * table.s
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                            objectName: "board-row-" + row.rowIndex + "-name"
                            width: parent.width - (row.rowData.winner ? 48 * table.s : 0)
                            height: parent.height
                            text: row.rowData.name
                            font.pixelSize: 38 * table.s
                            font.weight: row.rowData.winner ? 800 : 600
                            color: Theme.onSurface
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }

                    Repeater {
                        model: row.rowData.cells
                        Text {
                            renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                            objectName: "board-row-" + row.rowIndex + "-cell-" + index
                            width: table.unit
                            height: parent.height
                            leftPadding: table.cellGap
                            text: modelData.text
                            font.pixelSize: 38 * table.s
                            font.weight: modelData.best ? 800 : 600
                            color: modelData.best ? Theme.brandGreen : Theme.onSurface
                            horizontalAlignment: Text.AlignRight
                            verticalAlignment: Text.AlignVCenter
                            // A long value ("102 Darts") gives way a little before it is cut.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.max(1, Math.round(30 * table.s))
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
            }
        }
    }
}
