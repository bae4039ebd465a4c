import QtQuick
import QtQuick.Controls
import Quillon

// Stands above every page: while the window is fullscreen, the in-app title
// bar with minimise, leave fullscreen and close. The bar is a popup of its
// own, stacked above every dialog, so that it stays usable (and is no tap
// outside a dialog) while one is open; the pages sit below it.
Item {
    id: frame
    objectName: "windowFrame"
    default property alias content: body.data

    Popup {
        id: barPopup
        parent: frame
        x: 0
        y: 0
        z: 1000
        width: frame.width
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
                    onTapped: WindowControls.requestClose(frame)
                }
            }
        }
    }

    // A control, so that its font reaches every page: texts are written as
    // given, never in the capitals the style gives buttons, tabs and tool bars.
    Control {
        id: body
        objectName: "windowBody"
        anchors.fill: parent
        anchors.topMargin: WindowControls.barHeight
        padding: 0
        font.capitalization: Font.MixedCase
    }
}
