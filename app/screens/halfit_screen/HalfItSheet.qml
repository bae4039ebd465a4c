import QtQuick
import QtQuick.Controls
import Quillon

// The score sheet of a finished Half-It game in a framed box that scrolls
// both ways: names, start, the nine rounds, the final scores and the halved
// turns, the winners' columns tinted green.
Rectangle {
    id: sheet
    objectName: "halfItSheet"
    property QtObject summary
    property real availableWidth: 600
    property real availableHeight: 600
    readonly property var sizes: summary ? summary.sheetSizes(availableWidth, availableHeight)
                                         : ({ rowHeight: 34, fontSize: 14, labelWidth: 60, columnWidth: 70, width: 60, finalFontSize: 18 })
    readonly property int count: summary ? summary.names.length : 0

    width: Math.min(availableWidth, sizes.width + 2)
    height: Math.min(availableHeight, grid.height + 2)
    radius: 12
    color: Theme.surfaceContainerLow
    border.width: 1
    border.color: Theme.outlineVariant
    clip: true

    function winner(i) { return summary && summary.winners[i] === true }

    Flickable {
        anchors.fill: parent
        anchors.margins: 1
        contentWidth: grid.width
        contentHeight: grid.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}

        // Tint behind the winners' columns.
        Repeater {
            model: sheet.count
            Rectangle {
                required property int index
                objectName: "sheet-tint-" + index
                x: sheet.sizes.labelWidth + index * sheet.sizes.columnWidth
                width: sheet.sizes.columnWidth
                height: grid.height
                color: Ui.alpha(Theme.brandGreen, 0.08)
                visible: sheet.winner(index)
            }
        }

        Column {
            id: grid
            width: sheet.sizes.width

            SheetRow {
                label: "Runde"
                sheetSizes: sheet.sizes
                cells: sheet.summary ? sheet.summary.names.map((n, i) => ({ text: n, color: sheet.winner(i) ? Theme.brandGreen : Theme.onSurface, bold: true })) : []
            }
            SheetRow {
                label: "Start"
                sheetSizes: sheet.sizes
                cells: sheet.summary ? sheet.summary.names.map(() => ({ text: String(sheet.summary.start) })) : []
            }
            Repeater {
                model: sheet.summary ? sheet.summary.rounds : []
                SheetRow {
                    required property var modelData
                    required property int index
                    objectName: "sheet-round-" + index
                    label: modelData.label
                    sheetSizes: sheet.sizes
                    cells: modelData.cells.map((c) => ({ text: c.points, color: c.halved ? Theme.error : Theme.brandGreen, extra: c.total }))
                }
            }
            SheetRow {
                objectName: "sheet-final"
                label: "Endstand"
                sheetSizes: sheet.sizes
                shaded: true
                large: true
                cells: sheet.summary ? sheet.summary.finals.map((f, i) => ({ text: f, color: sheet.winner(i) ? Theme.brandGreen : Theme.onSurface, bold: true })) : []
            }
            SheetRow {
                objectName: "sheet-halved"
                label: "Halbiert"
                sheetSizes: sheet.sizes
                divider: false
                cells: sheet.summary ? sheet.summary.halved.map((h) => ({ text: h })) : []
            }
        }
    }
}
