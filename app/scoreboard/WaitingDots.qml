import QtQuick
import Quillon

// Three green dots, lit one after the other from the left, 500 ms each.
Row {
    id: dots
    property real size: 22
    // Position in the 1500 ms cycle, 0 to 1.
    property real t: 0

    leftPadding: size / 2
    rightPadding: size / 2
    spacing: size

    NumberAnimation on t {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: dots.visible
    }

    Repeater {
        model: 3
        Rectangle {
            objectName: "board-dot-" + index
            width: dots.size
            height: dots.size
            radius: dots.size / 2
            readonly property bool lit: ((3 * dots.t - index) % 3 + 3) % 3 < 1
            color: lit ? Theme.brandGreen : Ui.alpha(Theme.brandGreen, 70 / 255)
        }
    }
}
