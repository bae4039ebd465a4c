import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Training": the club's training games held on the server, running ones and
// today's finished ones; new games, resuming and cancelling.
Page {
    id: page
    objectName: "trainingAreaScreen"
    background: Rectangle { color: Theme.background }

    TrainingAreaScreenState {
        id: logic
        view: page
    }

    header: Column {
        PageBar {
            width: parent.width
            title: logic.title
            BarButton {
                objectName: "training-refresh"
                contentItem: MaterialIcon { name: "refresh" }
                onClicked: logic.load()
                ToolTip.visible: hovered
                ToolTip.text: "Aktualisieren"
            }
        }
        ProgressBar {
            width: parent.width
            height: 3
            visible: logic.busy
            indeterminate: true
        }
    }

    DisplayIdle {
        anchors.fill: parent
        idle: logic.idleBoard

        // Only the tiles in sight are made; the new-game button and the
        // error lead the list, and a section's heading rides on its first tile.
        ListView {
            id: list
            objectName: "training-list"
            anchors.fill: parent
            readonly property real rowWidth: Math.min(width - 32, 820)
            clip: true
            // The content stays put; a pull down past the top reloads.
            boundsMovement: Flickable.StopAtBounds
            onDragEnded: if (verticalOvershoot < -64) logic.load()
            ScrollBar.vertical: ScrollBar {}
            topMargin: 16
            bottomMargin: 16
            spacing: 8
            model: logic.tiles
            header: ColumnLayout {
                x: (list.width - width) / 2
                width: list.rowWidth
                spacing: 0
                BoardActionButton {
                    objectName: "training-new"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    Layout.bottomMargin: 8
                    iconName: "add"
                    labelSize: 18
                    text: "Neues Spiel"
                    onClicked: logic.newGame()
                }
                Label {
                    objectName: "training-error"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    visible: logic.error !== ""
                    text: logic.error
                    color: Theme.error
                    wrapMode: Text.Wrap
                }
            }
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                x: (list.width - width) / 2
                width: list.rowWidth
                spacing: 8
                SectionTitle {
                    visible: entry.modelData.heading !== ""
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    title: entry.modelData.heading
                }
                ItemDelegate {
                    id: tile
                    readonly property var game: entry.modelData
                    objectName: "training-game-" + game.index
                    Layout.fillWidth: true
                    enabled: !game.finished
                    padding: 12
                    onClicked: logic.open(game.index)
                    background: Rectangle {
                        radius: 12
                        color: tile.game.highlighted ? Ui.alpha(Theme.brandGreen, 0.12) : Theme.surfaceContainer
                        border.width: tile.game.highlighted ? 2 : 1
                        border.color: tile.game.highlighted ? Theme.brandGreen : Theme.outlineVariant
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            implicitWidth: 40
                            implicitHeight: 40
                            radius: 20
                            color: tile.game.live ? Theme.brandGreen : Theme.surfaceContainerHighest
                            Label {
                                anchors.centerIn: parent
                                text: tile.game.badge
                                font.weight: Font.Bold
                                color: tile.game.live ? "white" : Theme.onSurface
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: tile.game.title
                                color: Theme.onSurface
                                font.pixelSize: 16
                                font.weight: Font.Medium
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: tile.game.subtitle
                                color: Theme.onSurfaceVariant
                                font.pixelSize: 13
                                elide: Text.ElideRight
                            }
                        }
                        Label {
                            visible: tile.game.result !== ""
                            text: tile.game.result
                            color: Theme.onSurface
                            font.pixelSize: tile.game.finished ? 22 : 18
                            font.weight: Font.Bold
                        }
                        BarButton {
                            objectName: "training-cancel-" + tile.game.index
                            visible: !tile.game.finished
                            contentItem: MaterialIcon { name: "close"; color: Theme.onSurfaceVariant }
                            onClicked: logic.remove(tile.game.index)
                            ToolTip.visible: hovered
                            ToolTip.text: "Abbrechen"
                        }
                    }
                }
            }
        }
    }
}
