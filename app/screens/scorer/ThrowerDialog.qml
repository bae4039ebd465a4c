import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Doubles: who threw the visit (or checked out). One tall button per player
// in order, the current thrower filled; the keys 1 and 2 choose as well.
AppDialog {
    id: dialog
    objectName: "throwerDialog"
    property var players: [] // [{id, name}]
    property var current: null

    keysTo: keys

    FocusScope {
        id: keys
        focus: true
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        Keys.onPressed: (event) => {
            const n = event.key - Qt.Key_0
            if (n >= 1 && n <= 2) {
                event.accepted = true
                if (n <= dialog.players.length)
                    dialog.answer(dialog.players[n - 1].id)
            }
        }
        ColumnLayout {
            id: column
            spacing: 10
            Repeater {
                model: dialog.players
                Button {
                    id: choice
                    required property var modelData
                    required property int index
                    readonly property bool isCurrent: modelData.id === dialog.current
                    objectName: "thrower-" + (index + 1)
                    Layout.fillWidth: true
                    Layout.preferredWidth: 360
                    implicitHeight: 64
                    focusPolicy: Qt.NoFocus
                    onClicked: dialog.answer(modelData.id)
                    background: Rectangle {
                        radius: 12
                        color: choice.isCurrent ? Theme.primary : "transparent"
                        border.width: choice.isCurrent ? 0 : 1
                        border.color: Theme.outline
                        opacity: choice.pressed ? 0.85 : 1
                    }
                    contentItem: RowLayout {
                        spacing: 14
                        Rectangle {
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 6
                            color: "transparent"
                            border.width: 1
                            border.color: choice.isCurrent ? Theme.onPrimary : Theme.outline
                            Label {
                                anchors.centerIn: parent
                                text: String(choice.index + 1)
                                font.pixelSize: 16
                                font.weight: Font.Bold
                                color: choice.isCurrent ? Theme.onPrimary : Theme.onSurface
                            }
                        }
                        Label {
                            objectName: "thrower-name-" + (choice.index + 1)
                            Layout.fillWidth: true
                            text: choice.modelData.name
                            elide: Text.ElideRight
                            font.pixelSize: 18
                            font.weight: Font.Medium
                            color: choice.isCurrent ? Theme.onPrimary : Theme.onSurface
                        }
                    }
                }
            }
            Label {
                objectName: "thrower-hint"
                Layout.alignment: Qt.AlignHCenter
                text: "Taste 1 oder 2 – oder antippen"
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "thrower-cancel"
            text: "Abbrechen"
            focusPolicy: Qt.NoFocus
            onClicked: dialog.close()
        }
    }
}
