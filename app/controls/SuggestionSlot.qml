import QtQuick
import Quillon

// The place under the score panels for the suggestion bar: it grows and
// shrinks over 180 ms, and takes no height while empty.
Item {
    id: slot
    objectName: "suggestionSlot"
    property Item child: null

    implicitHeight: child ? holder.implicitHeight + 8 : 0
    Behavior on implicitHeight { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    clip: true

    ViewSlot {
        id: holder
        y: 8
        width: slot.width
        height: implicitHeight
        fillHeight: false
        view: slot.child
    }
}
