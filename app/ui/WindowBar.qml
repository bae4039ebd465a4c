import QtQuick
import QtQuick.Controls
import Quillon

// The in-app title bar of the fullscreen window (see WindowFrame): a popup
// over the frame this fills.
Item {
    id: bar

    Popup {
        id: barPopup
        parent: bar
        x: 0
        y: 0
        z: 1000
        width: bar.width
        height: WindowControls.barHeight
        padding: 0
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose
        visible: WindowControls.fullscreen
        enter: null
        exit: null
        background: null

        contentItem: Rectangle {
            objectName: "windowBar"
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
                    onTapped: WindowControls.requestClose(bar)
                }
            }
        }
    }
}
