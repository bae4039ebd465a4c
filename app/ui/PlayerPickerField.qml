import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The player of one place; a tap opens the search. `choiceMade` carries the
// new id, or null when the place was emptied; the owner sets `value`.
AbstractButton {
    id: field
    objectName: "playerPicker"
    property alias value: logic.value
    property alias players: logic.players
    signal choiceMade(var id)

    PlayerPickerState {
        id: logic
        onChoiceMade: (id) => field.choiceMade(id)
    }

    implicitWidth: 200
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 8
    onClicked: logic.tap(field)

    background: Rectangle {
        radius: 4
        color: field.hovered ? Ui.alpha(Theme.onSurface, 0.04) : "transparent"
        border.width: 1
        border.color: field.activeFocus ? Theme.primary : Theme.outline
    }

    contentItem: RowLayout {
        spacing: 8
        Label {
            objectName: "playerPicker-name"
            Layout.fillWidth: true
            text: logic.label
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 14
            font.weight: Font.Medium
            color: logic.empty ? Theme.onSurfaceVariant : Theme.onSurface
        }
        GlyphIcon {
            implicitWidth: 20
            implicitHeight: 20
            name: "search"
            color: Theme.onSurfaceVariant
        }
    }
}
