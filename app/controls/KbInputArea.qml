import QtQuick
import Quillon

// The typed-points box above the shortcut bar: the keyboard input of the
// training pages. Set the box's fields through `box` (box.hint, box.text, …).
Item {
    id: area
    objectName: "kbInputArea"
    property alias box: inputBox
    property alias shortcuts: shortcutBar.shortcuts

    implicitWidth: 600
    implicitHeight: inputBox.implicitHeight + 12 + shortcutBar.implicitHeight

    KbInputBox {
        id: inputBox
        width: area.width
        height: implicitHeight
    }
    KbShortcutBar {
        id: shortcutBar
        y: inputBox.height + 12
        width: area.width
        height: implicitHeight
    }
}
