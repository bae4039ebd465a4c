import QtQuick
import QtQuick.Controls
import Quillon

// The app's text field: outlined, 4 px corners.
TextField {
    id: field
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    color: Theme.onSurface
    placeholderTextColor: Theme.onSurfaceVariant
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 48
        radius: 4
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.primary : Theme.outline
    }
}
