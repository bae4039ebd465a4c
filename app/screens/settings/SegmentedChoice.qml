import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A segmented control: one segment per option, the current one selected.
// Each segment's objectName is the control's followed by "-" and its value.
Row {
    id: control
    // Each option: value, label.
    property var options: []
    property string value
    signal chosen(string value)
    spacing: -1

    Repeater {
        model: control.options
        delegate: AbstractButton {
            id: segment
            required property var modelData
            required property int index
            readonly property bool selected: modelData.value === control.value
            objectName: control.objectName + "-" + modelData.value
            hoverEnabled: true
            leftPadding: 16
            rightPadding: 16
            topPadding: 9
            bottomPadding: 9
            onClicked: control.chosen(modelData.value)
            background: Rectangle {
                implicitHeight: 40
                radius: 20
                color: segment.selected ? Theme.secondaryContainer : (segment.hovered ? Ui.alpha(Theme.onSurface, 0.06) : "transparent")
                border.width: 1
                border.color: Theme.outline
            }
            contentItem: Row {
                spacing: 6
                MaterialIcon {
                    visible: segment.selected
                    name: "check"
                    size: 18
                    color: Theme.onSecondaryContainer
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: segment.modelData.label
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: segment.selected ? Theme.onSecondaryContainer : Theme.onSurface
                }
            }
        }
    }
}
