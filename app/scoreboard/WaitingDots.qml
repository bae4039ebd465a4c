import QtQuick
import Quillon

// Three green dots, lit one after the other from the left, 500 ms each: two
// frames a second while they are seen, none while they are hidden.
Row {
    id: dots
    property real size: 22

    leftPadding: size / 2
    rightPadding: size / 2
    spacing: size

    StepTimer {
        id: steps
        interval: 500
        running: dots.visible
        // The first dot lights first whenever the dots come into sight.
        onRunningChanged: if (running) restart()
    }

    Repeater {
        model: 3
        Rectangle {
            objectName: "board-dot-" + index
            width: dots.size
            height: dots.size
            radius: dots.size / 2
            readonly property bool lit: steps.step % 3 === index
            color: lit ? Theme.brandGreen : Ui.alpha(Theme.brandGreen, 70 / 255)
        }
    }
}
