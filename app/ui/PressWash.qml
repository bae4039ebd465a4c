import QtQuick
import Quillon

// The wash over a tappable card or row: faint while hovered, stronger while
// pressed. A plain rectangle, not the style's ripple, which a software
// renderer pays for in every card at once.
Rectangle {
    // The button whose state it shows.
    required property var control
    color: Theme.onSurface
    opacity: control.pressed ? 0.10 : (control.hovered ? 0.04 : 0)
}
