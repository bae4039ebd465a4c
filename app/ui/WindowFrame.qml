import QtQuick
import Quillon

// Stands above every page: while the window is fullscreen, the in-app title
// bar with minimise, leave fullscreen and close.
Item {
    id: frame
    objectName: "windowFrame"
    default property alias content: body.data

    Rectangle {
        id: bar
        objectName: "windowBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: WindowControls.fullscreen
        height: visible ? 36 : 0
        color: Theme.titleBar

        Row {
            anchors.right: parent.right
            anchors.top: parent.top
            WindowButton {
                objectName: "window-minimize"
                glyph: WindowGlyph.Minimize
                label: "Minimieren"
                onTapped: WindowControls.minimize()
            }
            WindowButton {
                objectName: "window-restore"
                glyph: WindowGlyph.Window
                label: "Fenster"
                onTapped: WindowControls.toggleFullscreen()
            }
            WindowButton {
                objectName: "window-close"
                glyph: WindowGlyph.Close
                label: "Beenden"
                danger: true
                onTapped: WindowControls.requestClose(frame)
            }
        }
    }

    Item {
        id: body
        objectName: "windowBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
    }
}
