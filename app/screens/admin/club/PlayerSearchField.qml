import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A compact search box over a player list, with a clear button while it holds text.
OutlinedField {
    id: field
    objectName: "player-search-field"
    placeholderText: "Spieler suchen"
    leftPadding: 40
    rightPadding: clear.visible ? 44 : 12
    topPadding: 6
    bottomPadding: 6
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        radius: 4
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.primary : Theme.outline
    }

    MaterialIcon {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        color: Theme.onSurfaceVariant
    }
    BarButton {
        id: clear
        objectName: "player-search-clear"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text !== ""
        contentItem: MaterialIcon { name: "close"; size: 20; color: Theme.onSurfaceVariant }
        onClicked: field.clear()
        ToolTip.visible: hovered
        ToolTip.text: "Suche löschen"
    }
}
