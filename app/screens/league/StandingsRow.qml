import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One line of the league table: the cells' texts by column, numbers to the
// right. Won, drawn, lost and the legs only in a wide table.
RowLayout {
    id: line
    property var cells: ({})
    property bool head: false
    property bool wide: false
    height: 40
    spacing: 8

    function cellColor(column) {
        if (line.head) return Theme.onSurfaceVariant
        return column === "points" ? Theme.brandGreen : Theme.onSurface
    }

    Repeater {
        model: [
            {column: "rank", width: 28}, {column: "team", width: -1}, {column: "played", width: 32},
            {column: "won", width: 28, wideOnly: true}, {column: "drawn", width: 28, wideOnly: true},
            {column: "lost", width: 28, wideOnly: true}, {column: "games", width: 56},
            {column: "legs", width: 64, wideOnly: true}, {column: "points", width: 36}
        ]
        delegate: Label {
            required property var modelData
            objectName: (line.head ? "head-" : "cell-") + modelData.column
            visible: !modelData.wideOnly || line.wide
            Layout.fillWidth: modelData.width < 0
            Layout.preferredWidth: modelData.width < 0 ? 80 : modelData.width
            horizontalAlignment: modelData.width < 0 ? Text.AlignLeft : Text.AlignRight
            text: line.cells[modelData.column] || ""
            color: line.cellColor(modelData.column)
            font.pixelSize: line.head ? 12 : 14
            font.bold: line.head || modelData.column === "points"
            elide: Text.ElideRight
        }
    }
}
