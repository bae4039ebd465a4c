import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// The top bar of the screens: surface colour, text and icons in on-surface,
// no shadow (not even while content scrolls under it), and a 1 px line in
// the outline variant along its bottom edge.
ToolBar {
    id: bar
    Material.elevation: 0
    Material.foreground: Theme.onSurface
    Material.background: Theme.surface

    background: Rectangle {
        objectName: "appTopBar-background"
        implicitHeight: 48
        color: Theme.surface
        Rectangle {
            objectName: "appTopBar-line"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.outlineVariant
        }
    }
}
