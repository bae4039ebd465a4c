import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A computer opponent among the players of the local setup, tinted green.
// With `removable` it ends in a cross that asks to remove it.
Rectangle {
    id: tile
    objectName: "botTile"
    property string levelId
    property bool removable: false
    signal remove()

    implicitWidth: 360
    // As high as a person's name field beside it, while the subtitle takes one
    // line: a setup with computers among four seats still shows its start button.
    implicitHeight: Math.max(48, row.implicitHeight + 8)
    radius: 12
    color: Ui.alpha(Theme.brandGreen, 20 / 255)
    border.width: 1
    border.color: Ui.alpha(Theme.brandGreen, 110 / 255)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 8
        GlyphIcon {
            implicitWidth: 24
            implicitHeight: 24
            name: "robot"
            color: Theme.brandGreen
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "botTile-name"
                Layout.fillWidth: true
                text: BotWidgets.persona(tile.levelId)
                font.pixelSize: 16
                font.weight: 700
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Label {
                objectName: "botTile-subtitle"
                Layout.fillWidth: true
                text: BotWidgets.tileSubtitle(tile.levelId)
                font.pixelSize: 14
                color: Theme.onSurfaceVariant
                // On one line where the row has room; a narrow row breaks it
                // rather than cutting the average off.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        BarButton {
            objectName: "botTile-remove"
            // Smaller than a tool button's touch square: the subtitle needs the
            // room, and the tile is no higher than a name field.
            implicitWidth: 40
            implicitHeight: 40
            visible: tile.removable
            focusPolicy: Qt.NoFocus
            ToolTip.visible: hovered
            ToolTip.text: "Entfernen"
            Accessible.name: "Entfernen"
            contentItem: GlyphIcon {
                implicitWidth: 20
                implicitHeight: 20
                name: "cross"
                color: Theme.onSurfaceVariant
            }
            onClicked: tile.remove()
        }
    }
}
