import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    // The frame benchmark stops the spinner while it times a scorer beside it.
    property bool spinning: true
    // The tap benchmark's button, which pushes a page; made only for it.
    property bool tapping: false
    function back() { stack.pop() }
    function forward() { stack.push(next) }
    Material.theme: Material.Dark
    Rectangle { anchors.fill: parent; color: parent.Material.background }
    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: Page {
            background: null
            BusyIndicator { anchors.centerIn: parent; running: spinning }
            Loader {
                active: tapping
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height * 3 / 4
                sourceComponent: Button {
                    objectName: "bare-button"
                    text: "Weiter"
                    onClicked: stack.push(next)
                }
            }
        }
    }
    Component {
        id: next
        Page {
            Label { anchors.centerIn: parent; text: "Eine zweite Seite" }
        }
    }
}
