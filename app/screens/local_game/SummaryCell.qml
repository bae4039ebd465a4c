import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A cell of a summary table: a player's name, a value (green and bold when it
// is its column's best), a row of highlight labels, or a leg with its play mark.
Item {
    id: root
    property bool compact: false
    property int dataSize: 15
    property bool numeric: true
    property bool nameCell: false
    property string name
    property bool winner: false
    property var cell: null

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    RowLayout {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: root.numeric ? parent.right : undefined
        anchors.left: root.numeric ? undefined : parent.left
        spacing: 6

        GlyphIcon {
            visible: root.nameCell && root.winner
            implicitWidth: root.dataSize + 3
            implicitHeight: root.dataSize + 3
            name: "trophy"
            color: Theme.brandGreen
        }
        Item {
            // The play mark of the leg's starter, or a blank as wide.
            visible: !root.nameCell && root.cell !== null && root.cell.play >= 0
            implicitWidth: root.dataSize
            implicitHeight: root.dataSize
            GlyphIcon {
                anchors.fill: parent
                visible: root.cell !== null && root.cell.play === 1
                name: "play"
                color: Theme.onSurfaceVariant
            }
        }
        Label {
            renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
            visible: root.nameCell || root.cell.chips.length === 0
            // A long name breaks between its words rather than widening the table.
            Layout.maximumWidth: root.nameCell ? 12 * root.dataSize : Number.POSITIVE_INFINITY
            wrapMode: root.nameCell ? Text.WordWrap : Text.NoWrap
            maximumLineCount: 2
            text: root.nameCell ? root.name : root.cell.text
            font.pixelSize: root.dataSize
            font.weight: (root.nameCell && root.winner) || (!root.nameCell && (root.cell.best || root.cell.strong)) ? Font.Bold : Font.Normal
            color: !root.nameCell && root.cell.best ? Theme.brandGreen : Theme.onSurface
        }
        // In one row in the compact tables, two to a row otherwise.
        Grid {
            readonly property int count: !root.nameCell && root.cell ? root.cell.chips.length : 0
            visible: count > 0
            columns: root.compact ? Math.max(1, count) : 2
            spacing: 4
            Repeater {
                model: !root.nameCell && root.cell ? root.cell.chips : []
                Rectangle {
                    required property string modelData
                    implicitWidth: chip.implicitWidth + 12
                    implicitHeight: chip.implicitHeight + 4
                    radius: 6
                    color: Ui.alpha(Theme.brandGreen, 0.16)
                    Label {
                        id: chip
                        renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                        anchors.centerIn: parent
                        text: modelData
                        font.pixelSize: root.dataSize - 2
                        font.weight: Font.DemiBold
                        color: Theme.brandGreen
                    }
                }
            }
        }
    }
}
