import QtQuick
import QtQuick.Controls
import Quillon

// One row of the Half-It score sheet: the label, then one cell per player
// (a text in its colour and, for a round, the running total after it).
Item {
    id: row
    property string label
    property var cells: []
    property var sheetSizes: ({ rowHeight: 34, fontSize: 14, labelWidth: 60, columnWidth: 70, width: 60, finalFontSize: 18 })
    property bool shaded: false
    property bool large: false
    property bool divider: true

    width: sheetSizes.width
    height: sheetSizes.rowHeight

    Rectangle {
        anchors.fill: parent
        visible: row.shaded
        color: Ui.alpha(Theme.onSurface, 0.06)
    }
    Label {
        x: 10
        width: row.sheetSizes.labelWidth - 10
        height: parent.height
        text: row.label
        font.pixelSize: row.sheetSizes.fontSize
        font.weight: Font.DemiBold
        color: Theme.onSurfaceVariant
        verticalAlignment: Text.AlignVCenter
        // A narrow label column shrinks the longer labels ("Endstand") to fit.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
    }
    Repeater {
        model: row.cells
        Item {
            required property var modelData
            required property int index
            x: row.sheetSizes.labelWidth + index * row.sheetSizes.columnWidth
            width: row.sheetSizes.columnWidth
            height: row.height
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Label {
                    text: modelData.text || ""
                    font.pixelSize: row.large ? row.sheetSizes.finalFontSize : row.sheetSizes.fontSize
                    font.weight: row.large ? Font.Black : (modelData.bold ? Font.Bold : Font.Normal)
                    color: modelData.color || Theme.onSurface
                }
                Label {
                    visible: modelData.extra !== undefined
                    text: modelData.extra || ""
                    font.pixelSize: row.sheetSizes.fontSize
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
            }
        }
    }
    Rectangle {
        visible: row.divider
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }
}
