import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The name field of one seat, with the player list behind its pick button.
RowLayout {
    id: field
    property int index: 0
    property string name
    property bool removable: false
    signal nameEdited(string name)
    signal removeClicked()

    spacing: 4

    PlayerNameFieldState {
        id: logic
        view: field
        onPicked: (name) => field.nameEdited(name)
    }

    OutlinedField {
        id: input
        objectName: "name-" + field.index
        Layout.fillWidth: true
        placeholderText: "Spieler " + (field.index + 1)
        leftPadding: 40
        text: field.name
        onTextEdited: field.nameEdited(text)
        GlyphIcon {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            name: "person"
            color: Theme.onSurfaceVariant
        }
    }
    BarButton {
        objectName: "pick-" + field.index
        icon.width: 20
        display: AbstractButton.IconOnly
        ToolTip.visible: hovered
        ToolTip.text: "Aus Spielerliste wählen"
        contentItem: GlyphIcon { name: "list"; color: Theme.onSurfaceVariant; implicitWidth: 22; implicitHeight: 22 }
        onClicked: logic.pick()
    }
    BarButton {
        objectName: "remove-" + field.index
        visible: field.removable
        ToolTip.visible: hovered
        ToolTip.text: "Entfernen"
        contentItem: GlyphIcon { name: "cross"; color: Theme.onSurfaceVariant; implicitWidth: 22; implicitHeight: 22 }
        onClicked: field.removeClicked()
    }
}
