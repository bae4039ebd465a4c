import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A game in progress: who throws, the remaining scores, the last visits.
Rectangle {
    id: tile
    required property var game
    objectName: "ticker-live-" + game.id
    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: Ui.alpha(Theme.onSurface, 0.04)

    component Side: ColumnLayout {
        id: side
        property var info
        property bool home
        spacing: 2
        Label {
            objectName: "ticker-names"
            Layout.fillWidth: true
            // The lines the names take, not the lines a heavier weight might
            // need before the width settles: both sides' scores stay level.
            Layout.preferredHeight: contentHeight
            horizontalAlignment: side.home ? Text.AlignRight : Text.AlignLeft
            text: side.info.names
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: side.info.turn ? Font.Black : Font.Normal
            color: side.info.turn ? Theme.brandGreen : Theme.onSurface
        }
        RowLayout {
            Layout.alignment: side.home ? Qt.AlignRight : Qt.AlignLeft
            layoutDirection: side.home ? Qt.LeftToRight : Qt.RightToLeft
            spacing: 4
            Label {
                objectName: "ticker-remaining"
                text: side.info.remaining
                font.pixelSize: 26
                font.weight: Font.Black
                color: side.info.turn ? Theme.onSurface : Theme.onSurfaceVariant
            }
            MaterialIcon {
                objectName: "ticker-turn"
                visible: side.info.turn
                name: "play_arrow"
                size: 16
                color: Theme.brandGreen
                rotation: side.home ? 180 : 0
            }
        }
        Label {
            objectName: "ticker-last"
            Layout.fillWidth: true
            horizontalAlignment: side.home ? Text.AlignRight : Text.AlignLeft
            visible: text !== ""
            text: side.info.line
            font.pixelSize: 11
            color: side.info.bust ? Theme.errorRed : Theme.onSurfaceVariant
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4
        Label {
            text: tile.game.caption
            font.pixelSize: 11
            color: Theme.onSurfaceVariant
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Side { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.alignment: Qt.AlignTop; info: tile.game.home; home: true }
            ColumnLayout {
                spacing: 0
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: tile.game.legs
                    font.pixelSize: 16
                    font.bold: true
                    color: Theme.onSurface
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Legs"
                    font.pixelSize: 10
                    color: Theme.onSurfaceVariant
                }
            }
            Side { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.alignment: Qt.AlignTop; info: tile.game.away; home: false }
        }
    }
}
