import QtQuick
import QtQuick.Controls
import Quillon

// One option of a single choice in the setup: outlined, filled when chosen.
AbstractButton {
    id: choice
    checkable: false
    implicitHeight: 40
    implicitWidth: Math.max(72, label.implicitWidth + 24)
    focusPolicy: Qt.TabFocus

    background: Rectangle {
        radius: 20
        color: choice.checked ? Ui.alpha(Theme.primary, 0.18) : "transparent"
        border.width: 1
        border.color: choice.checked ? Theme.primary : Theme.outline
    }
    contentItem: Label {
        id: label
        text: choice.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 14
        font.weight: choice.checked ? Font.DemiBold : Font.Normal
        color: choice.checked ? Theme.primary : Theme.onSurface
        elide: Text.ElideRight
    }
}
