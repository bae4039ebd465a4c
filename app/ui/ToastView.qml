import QtQuick
import QtQuick.Controls
import Quillon

// The app's floating message, red when it reports an error. It sits at the
// bottom of the page unless a control is there: then above it or beside it,
// so that it never hides what a person needs while it shows (the button
// that was just refused, the keys of a pad). The root fills the page it
// floats over, so that a loader can size it; the controls it makes room for
// are those of the window's body, in which the loader lies. The message
// itself lies in the window's overlay, above the dimmed page of an open
// dialog, and beside the dialog: where there is no room for it there, it
// waits until the dialog has closed.
Item {
    id: area
    readonly property Item room: area.parent && area.parent.parent ? area.parent.parent : area

    Rectangle {
        id: toast
        objectName: "toast"
        // Above the dialogs (and below the title bar, which it never reaches).
        parent: area.Overlay.overlay ? area.Overlay.overlay : area
        z: 999
        // Shown once placed: never for a frame in its old place.
        property bool placed: false
        visible: ToastHost.shown && placed
        width: Math.min(label.implicitWidth + 32, area.width - 48)
        height: label.implicitHeight + 28
        radius: 4
        color: ToastHost.error ? Theme.errorRed : Theme.inverseSurface

        // After the bindings of a new text have settled.
        function place() {
            if (!ToastHost.shown || !area.room) {
                placed = false
                return
            }
            const spot = ToastHost.placeIn(area.room, toast, 24)
            if (spot.waits) {
                placed = false
                return
            }
            const at = area.room.mapToItem(toast.parent, spot.x, spot.y)
            x = at.x
            y = at.y
            placed = true
        }
        Connections {
            target: ToastHost
            function onChanged() {
                if (!ToastHost.shown) toast.placed = false
                Qt.callLater(toast.place)
            }
            function onRoomChanged() { Qt.callLater(toast.place) }
        }
        // A text that wraps anew, or a window of another size.
        onWidthChanged: if (placed) Qt.callLater(place)
        onHeightChanged: if (placed) Qt.callLater(place)
        Connections {
            target: area
            function onWidthChanged() { Qt.callLater(toast.place) }
            function onHeightChanged() { Qt.callLater(toast.place) }
        }
        // Loaded for the first message, which is already there.
        Component.onCompleted: Qt.callLater(toast.place)

        Label {
            id: label
            objectName: "toast-text"
            anchors.fill: parent
            anchors.margins: 14
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: ToastHost.text
            font.pixelSize: 14
            color: ToastHost.error ? "white" : Theme.inverseOnSurface
        }
    }
}
