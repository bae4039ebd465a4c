import QtQuick
import QtQuick.Controls
import Quillon

// The shortcuts of the keyboard scorer as key caps with their texts, in
// centred lines that wrap. A click runs the shortcut's action; without one
// it is dimmed. Shortcuts never take the keyboard focus.
KbShortcutBarItem {
    id: bar
    objectName: "kb-shortcuts"

    implicitWidth: 600
    implicitHeight: flow.implicitHeight + 16

    RoundedPanel {
        anchors.fill: parent
        radius: 12
        color: Theme.surfaceContainer
    }

    CenteredFlow {
        id: flow
        x: 12
        y: 8
        width: bar.width - 24
        spacing: 10
        lineSpacing: 4
        Repeater {
            model: bar.shown
            Item {
                id: shortcut
                required property var modelData
                required property int index
                objectName: "kb-shortcut-" + modelData.text
                implicitWidth: row.implicitWidth
                implicitHeight: row.implicitHeight
                opacity: modelData.enabled ? 1 : 0.45
                Row {
                    id: row
                    spacing: 6
                    Rectangle {
                        objectName: shortcut.objectName + "-cap"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(34, cap.implicitWidth + 12)
                        height: 26
                        radius: 5
                        color: Theme.surfaceContainerHighest
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2
                            radius: 1
                            color: Theme.outline
                        }
                        Text {
                            id: cap
                            anchors.centerIn: parent
                            text: shortcut.modelData.keyLabel
                            font.pixelSize: 13
                            font.weight: 700
                            color: Theme.onSurface
                        }
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: shortcut.modelData.text
                        font.pixelSize: 14
                        color: Theme.onSurface
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: shortcut.modelData.enabled
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: bar.run(shortcut.index)
                }
            }
        }
    }
}
