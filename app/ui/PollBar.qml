import QtQuick
import Quillon

// The 4 px bar below a polling screen's title: it fills once in the time
// between two looks at the server, a step every quarter second while it is
// seen (no frames while a page covers it), and stands still while the
// screen waits.
Rectangle {
    id: bar
    property int duration: 10000
    readonly property real value: Math.min(1, steps.elapsed / duration)
    function restart() { steps.restart() }
    function pause() { steps.hold() }

    height: 4
    color: Ui.alpha(Theme.brandGreen, 0.2)
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Zeit bis zur nächsten Prüfung"
    Rectangle {
        width: parent.width * bar.value
        height: parent.height
        color: Theme.brandGreen
    }
    StepTimer {
        id: steps
        interval: 250
        running: bar.visible
    }
}
