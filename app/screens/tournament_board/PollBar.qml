import QtQuick
import Quillon

// The 4 px bar below a polling screen's title: it fills once in the time
// between two looks at the server, and stands still while the screen waits.
Rectangle {
    id: bar
    property int duration: 10000
    property real value: 0
    function restart() { animation.restart() }
    function pause() { animation.stop() }

    height: 4
    color: Ui.alpha(Theme.brandGreen, 0.2)
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Zeit bis zur nächsten Prüfung"
    Rectangle {
        width: parent.width * bar.value
        height: parent.height
        color: Theme.brandGreen
    }
    NumberAnimation on value {
        id: animation
        from: 0
        to: 1
        duration: bar.duration
        running: false
    }
}
