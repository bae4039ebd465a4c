import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillon

// Who won the bull-off: one large button per name, or the keys 1 and 2.
// Without `pickable` the buttons are disabled and the keys do nothing.
RowLayout {
    id: choice
    objectName: "bullChoice"
    property var names: []
    property bool pickable: true
    property real buttonHeight: 160
    signal picked(int index)

    spacing: 12
    focus: true
    // On a page, the keys of the page are its own while it shows.
    Component.onCompleted: Ui.takeKeys(choice)
    Keys.onPressed: (event) => {
        const index = BullOff.indexForKey(event.key, event.modifiers, choice.names.length)
        if (choice.pickable && index >= 0) {
            event.accepted = true
            choice.picked(index)
        }
    }

    Repeater {
        model: choice.names
        delegate: Button {
            id: button
            required property var modelData
            required property int index
            objectName: "bull-" + (index + 1)
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: choice.buttonHeight
            highlighted: true
            enabled: choice.pickable
            focusPolicy: Qt.NoFocus
            Material.accent: Theme.primary
            readonly property color textColor: enabled ? Theme.onPrimary : Ui.alpha(Theme.onSurface, 0.38)
            onClicked: choice.picked(index)
            background: Rectangle {
                radius: 16
                color: button.enabled ? Theme.primary : Ui.alpha(Theme.onSurface, 0.12)
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Theme.onPrimary
                    opacity: button.pressed ? 0.12 : (button.hovered ? 0.08 : 0)
                }
            }
            contentItem: ColumnLayout {
                spacing: choice.buttonHeight * 0.06
                Label {
                    objectName: "bull-name-" + (button.index + 1)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // The size follows the width: the text's own size must not
                    // feed back into the layout (a polish loop with long names).
                    Layout.preferredWidth: 0
                    Layout.preferredHeight: 0
                    text: button.modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // A long name breaks between its words and shrinks until
                    // it fits the button whole.
                    font.pixelSize: BullOff.nameSize(choice.buttonHeight, width)
                    font.weight: 800
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 12
                    wrapMode: Text.WordWrap
                    color: button.textColor
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: choice.buttonHeight * 0.26
                    implicitHeight: choice.buttonHeight * 0.26
                    radius: 6
                    color: "transparent"
                    border.width: 2
                    border.color: Ui.alpha(button.textColor, 150 / 255)
                    Label {
                        anchors.centerIn: parent
                        text: String(button.index + 1)
                        font.pixelSize: choice.buttonHeight * 0.15
                        font.weight: 800
                        color: button.textColor
                    }
                }
            }
        }
    }
}
