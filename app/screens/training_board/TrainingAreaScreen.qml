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

    Component {
        id: gameTile
        ItemDelegate {
            id: tile
            required property var modelData
            objectName: "training-game-" + modelData.index
            Layout.fillWidth: true
            enabled: !modelData.finished
            padding: 12
            onClicked: logic.open(modelData.index)
            background: Rectangle {
                radius: 12
                color: tile.modelData.highlighted ? Ui.alpha(Theme.brandGreen, 0.12) : Theme.surfaceContainer
                border.width: tile.modelData.highlighted ? 2 : 1
                border.color: tile.modelData.highlighted ? Theme.brandGreen : Theme.outlineVariant
            }
            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: tile.modelData.live ? Theme.brandGreen : Theme.surfaceContainerHighest
                    Label {
                        anchors.centerIn: parent
                        text: tile.modelData.badge
                        font.weight: Font.Bold
                        color: tile.modelData.live ? "white" : Theme.onSurface
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: tile.modelData.title
                        color: Theme.onSurface
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: tile.modelData.subtitle
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                        elide: Text.ElideRight
                    }
                }
                Label {
                    visible: tile.modelData.result !== ""
                    text: tile.modelData.result
                    color: Theme.onSurface
                    font.pixelSize: tile.modelData.finished ? 22 : 18
                    font.weight: Font.Bold
                }
                BarButton {
                    objectName: "training-cancel-" + tile.modelData.index
                    visible: !tile.modelData.finished
                    contentItem: MaterialIcon { name: "close"; color: Theme.onSurfaceVariant }
                    onClicked: logic.remove(tile.modelData.index)
                    ToolTip.visible: hovered
                    ToolTip.text: "Abbrechen"
                }
            }
        }
    }

    DisplayIdle {
        anchors.fill: parent
        idle: logic.idleBoard

        Flickable {
            id: list
            objectName: "training-list"
            anchors.fill: parent
            contentHeight: column.implicitHeight + 32
            clip: true
            // The content stays put; a pull down past the top reloads.
            boundsMovement: Flickable.StopAtBounds
            onDragEnded: if (verticalOvershoot < -64) logic.load()
            ColumnLayout {
                id: column
                x: (parent.width - width) / 2
                y: 16
                width: Math.min(page.width - 32, 820)
                spacing: 8
                BoardActionButton {
                    objectName: "training-new"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    iconName: "add"
                    labelSize: 18
                    text: "Neues Spiel"
                    onClicked: logic.newGame()
                }
                Label {
                    objectName: "training-error"
                    Layout.fillWidth: true
                    visible: logic.error !== ""
                    text: logic.error
                    color: Theme.error
                    wrapMode: Text.Wrap
                }
                SectionTitle {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    visible: logic.running.length > 0
                    title: "Läuft"
                }
                Repeater {
                    model: logic.running
                    delegate: gameTile
                }
                SectionTitle {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    visible: logic.finished.length > 0
                    title: "Heute gespielt"
                }
                Repeater {
                    model: logic.finished
                    delegate: gameTile
                }
            }
        }
    }
}
