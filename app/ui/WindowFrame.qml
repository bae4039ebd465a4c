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

    // The bar loads by file name once the window first goes fullscreen, and
    // stays: a window that starts framed draws its first frame without it.
    Loader {
        anchors.fill: parent
        active: WindowControls.fullscreen || status !== Loader.Null
        source: "WindowBar.qml"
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
