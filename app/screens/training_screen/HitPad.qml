import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// How many darts hit the double: four buttons, 3 to 0, each with the change
// of the score it brings.
Item {
    id: pad
    objectName: "hitPad"
    property int value: 2
    signal hits(int count)
    readonly property real s: Math.max(1.0, Math.min(1.7, width / 432))

    implicitWidth: 360
    implicitHeight: 460

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Label {
            Layout.fillWidth: true
            text: "Wie viele Doppel getroffen?"
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16 * pad.s
            font.weight: Font.Medium
            color: Theme.onSurface
        }
        Repeater {
            model: [3, 2, 1, 0]
            Button {
                id: key
                required property int modelData
                objectName: "hits-" + modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                focusPolicy: Qt.NoFocus
                onClicked: pad.hits(modelData)
                readonly property color fill: modelData === 3 ? Theme.brandGreen
                                            : modelData === 0 ? Theme.errorContainer : Theme.surfaceContainerHigh
                readonly property color ink: modelData === 3 ? "white"
                                           : modelData === 0 ? Theme.onErrorContainer : Theme.onSurface
                background: Rectangle {
                    radius: 14
                    color: key.fill
                    border.width: key.modelData === 1 || key.modelData === 2 ? 1 : 0
                    border.color: Theme.outlineVariant
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: key.ink
                        opacity: key.pressed ? 0.12 : (key.hovered ? 0.06 : 0)
                    }
                }
                contentItem: RowLayout {
                    spacing: 8
                    Text {
                        Layout.preferredWidth: 56 * pad.s
                        Layout.fillHeight: true
                        text: key.modelData
                        font.pixelSize: 44 * pad.s
                        font.weight: Font.Bold
                        color: key.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.VerticalFit
                        minimumPixelSize: 10
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: key.modelData === 0 ? "Daneben" : "Treffer"
                        font.pixelSize: 22 * pad.s
                        color: key.ink
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                    }
                    Text {
                        objectName: "hits-change-" + key.modelData
                        Layout.fillHeight: true
                        text: key.modelData > 0 ? "+" + key.modelData * pad.value : "\u2212" + pad.value
                        font.pixelSize: 26 * pad.s
                        font.weight: Font.Bold
                        color: key.ink
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.VerticalFit
                        minimumPixelSize: 8
                    }
                }
            }
        }
    }
}
