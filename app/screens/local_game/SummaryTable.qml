import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One table of the game summary: its title in capitals over a framed box that
// scrolls sideways. `table` is what LocalSummaryScreenState.table gives.
ColumnLayout {
    id: section
    property var table: ({ title: "", columns: [], rows: [] })
    property bool compact: false
    readonly property int headSize: compact ? 12 : 13
    readonly property int dataSize: compact ? 13 : 15
    readonly property int rowHeight: compact ? 28 : 40
    readonly property int gap: compact ? 10 : 18
    // The width that shows every column whole, frame included.
    readonly property real naturalWidth: grid.implicitWidth + 2 * gap + 2

    spacing: compact ? 4 : 8

    SectionTitle {
        renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
        Layout.fillWidth: true
        title: section.table.title
    }

    Rectangle {
        objectName: "summaryTable-frame"
        Layout.fillWidth: true
        implicitHeight: flick.contentHeight + 2
        radius: 12
        color: Theme.surfaceContainerLow
        border.width: 1
        border.color: Theme.outlineVariant

        Flickable {
            id: flick
            objectName: "summaryTable-flick"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            contentWidth: Math.max(width, grid.implicitWidth + 2 * section.gap)
            contentHeight: grid.implicitHeight + (section.compact ? 8 : 16)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

            GridLayout {
                id: grid
                x: section.gap
                y: section.compact ? 4 : 8
                width: flick.contentWidth - 2 * section.gap
                columns: section.table.columns.length
                columnSpacing: section.gap
                rowSpacing: 0

                Repeater {
                    model: section.table.columns
                    Label {
                        renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                        required property var modelData
                        required property int index
                        Layout.fillWidth: index === 0
                        Layout.preferredHeight: section.rowHeight
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: modelData.numeric ? Text.AlignRight : Text.AlignLeft
                        text: modelData.title
                        font.pixelSize: section.headSize
                        font.weight: Font.Medium
                        color: Theme.onSurfaceVariant
                    }
                }
                Repeater {
                    model: section.table.rows
                    delegate: Repeater {
                        id: rowCells
                        required property var modelData
                        required property int index
                        readonly property var rowData: modelData
                        model: section.table.columns.length
                        SummaryCell {
                            required property int index
                            Layout.fillWidth: index === 0
                            // A row grows for a name on two lines or chips in two rows.
                            Layout.preferredHeight: Math.max(section.rowHeight, implicitHeight + (section.compact ? 4 : 8))
                            compact: section.compact
                            dataSize: section.dataSize
                            numeric: section.table.columns[index].numeric
                            nameCell: index === 0
                            name: rowCells.rowData.name
                            winner: rowCells.rowData.winner
                            cell: index === 0 ? null : rowCells.rowData.cells[index - 1]
                        }
                    }
                }
            }
        }
    }
}
