import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The board of this device: one chip per board, and "Kein festes Board" (0).
AppDialog {
    id: dialog
    objectName: "boardDialog"
    contentWidth: 420
    property int boards: 12
    property int current: 0

    ColumnLayout {
        width: 420
        spacing: 12
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: dialog.boards
                delegate: ChoiceChip {
                    required property int index
                    objectName: "board-" + (index + 1)
                    text: "Board " + (index + 1)
                    fontSize: 16
                    selected: dialog.current === index + 1
                    onClicked: dialog.answer(index + 1)
                }
            }
        }
        ItemDelegate {
            objectName: "board-none"
            Layout.fillWidth: true
            text: "Kein festes Board"
            onClicked: dialog.answer(0)
        }
    }
}
