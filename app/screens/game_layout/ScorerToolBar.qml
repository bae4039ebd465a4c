import QtQuick
import QtQuick.Controls
import Quillon

// The title bar of the game screens: 44 px high in a window lower than 500,
// else the standard height. It and the scorers' short title follow the
// window, not the page under the in-app title bar; the body decides by its
// own space.
ToolBar {
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property real windowHeight: Window.height > 0 ? Window.height : (parent ? parent.height : 0)
    height: Ui.scorerToolbarHeight(windowWidth, windowHeight) || 56
    background: Rectangle {
        color: Theme.surface
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.outlineVariant }
    }
}
