import QtQuick
import QtQuick.Controls
import Quillon

// A pill button with an icon of the icon font: filled (the main action) or
// outlined. Drawn by hand so that it shows without a GPU as well.
Button {
    id: button
    property string iconName: ""
    property bool filled: true
    property real labelSize: 15
    readonly property color ink: !enabled ? Ui.alpha(Theme.onSurface, 0.38) : (filled ? Theme.onPrimary : Theme.primary)

    focusPolicy: Qt.TabFocus
    leftPadding: 24
    rightPadding: 24
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10
            Loader {
                active: button.iconName !== ""
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: MaterialIcon {
                    name: button.iconName
                    size: button.labelSize + 7
                    color: button.ink
                }
            }
            Label {
                text: button.text
                color: button.ink
                font.pixelSize: button.labelSize
                font.weight: Font.Medium
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 44
        radius: height / 2
        color: button.filled ? (button.enabled ? Theme.primary : Ui.alpha(Theme.onSurface, 0.12)) : "transparent"
        border.width: button.filled ? 0 : 1
        border.color: Theme.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.filled ? Theme.onPrimary : Theme.primary
            opacity: button.pressed ? 0.12 : (button.hovered ? 0.08 : 0)
        }
    }
}
