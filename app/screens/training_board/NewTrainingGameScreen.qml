import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Neues Trainingsspiel": single or double, the players of both sides, the
// start score and the legs; "Spiel starten" creates the game on the server.
Page {
    id: page
    objectName: "newTrainingGameScreen"
    background: Rectangle { color: Theme.background }

    NewTrainingGameScreenState {
        id: logic
        view: page
    }

    header: PageBar { title: "Neues Trainingsspiel" }

    Component {
        id: slotDelegate
        Button {
            id: slotButton
            required property int modelData
            readonly property int slot: modelData
            readonly property var entry: logic.slots[slot]
            objectName: "training-slot-" + slot
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            visible: entry.used
            enabled: logic.playersLoaded
            flat: true
            onClicked: logic.pick(slot)
            background: Rectangle {
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: slotButton.enabled ? Theme.outline : Ui.alpha(Theme.onSurface, 0.12)
            }
            contentItem: RowLayout {
                spacing: 10
                MaterialIcon { name: slotButton.entry.icon; color: Theme.onSurface }
                Label {
                    objectName: "training-slot-" + slotButton.slot + "-label"
                    Layout.fillWidth: true
                    text: slotButton.entry.label
                    color: slotButton.enabled ? Theme.onSurface : Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: form
                x: (parent.width - width) / 2
                y: 16
                width: Math.min(page.width - 32, 720)
                spacing: 16
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: [false, true]
                        delegate: SetupChoice {
                            required property bool modelData
                            objectName: modelData ? "training-double" : "training-single"
                            Layout.fillWidth: true
                            // Equal parts: the chosen one's bold label must not widen it.
                            Layout.preferredWidth: 1
                            text: modelData ? "Doppel" : "Einzel"
                            checked: logic.isDouble === modelData
                            onClicked: logic.isDouble = modelData
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    Repeater {
                        model: 2
                        delegate: ColumnLayout {
                            required property int index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 8
                            Label { text: "Seite " + (index + 1); color: Theme.onSurfaceVariant; font.weight: Font.Medium }
                            Repeater {
                                model: [2 * index, 2 * index + 1]
                                delegate: slotDelegate
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: [301, 501, 701]
                        delegate: SetupChoice {
                            required property int modelData
                            objectName: "training-start-" + modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: String(modelData)
                            checked: logic.startScore === modelData
                            onClicked: logic.startScore = modelData
                        }
                    }
                }
                CenteredFlow {
                    objectName: "training-legs"
                    Layout.fillWidth: true
                    spacing: 8
                    lineSpacing: 8
                    Repeater {
                        model: 5
                        delegate: ChoiceChip {
                            required property int index
                            objectName: "training-legs-" + (index + 1)
                            text: "Best of " + (2 * (index + 1) - 1)
                            selected: logic.legsToWin === index + 1
                            onClicked: logic.legsToWin = index + 1
                        }
                    }
                }
            }
        }
        BoardActionButton {
            objectName: "training-start"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            Layout.margins: 16
            labelSize: 18
            text: "Spiel starten"
            enabled: logic.canStart
            onClicked: logic.create()
        }
    }
}
