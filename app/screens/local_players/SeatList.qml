import QtQuick
import Quillon

// The seats of a local setup, one whole row each, 10 apart: a person's name
// field, or a computer's tile. A Column, not a layout: a setup replaces its
// first seats with the kept ones while it is still being sized to its
// window, and a nested layout resized between such a change and its next
// arrangement never places the new rows (they stay at its top, at their
// own narrow width). A Column places whatever rows it has each time.
Column {
    id: list
    objectName: "seatList"
    // LocalSeat objects, in seat order.
    property var seats: []
    property bool removable: false
    signal removeAt(int index)

    spacing: 10

    Repeater {
        model: list.seats
        Loader {
            id: row
            required property var modelData
            required property int index
            width: list.width
            sourceComponent: modelData.isBot ? botRow : personRow
            Component {
                id: personRow
                PlayerNameField {
                    index: row.index
                    name: row.modelData.name
                    removable: list.removable
                    onNameEdited: (name) => row.modelData.name = name
                    onRemoveClicked: list.removeAt(row.index)
                }
            }
            Component {
                id: botRow
                BotTile {
                    objectName: "bot-seat-" + row.index
                    levelId: row.modelData.botId
                    removable: list.removable
                    onRemove: list.removeAt(row.index)
                }
            }
        }
    }
}
