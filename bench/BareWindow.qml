import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    // The frame benchmark stops the spinner while it times a scorer beside it.
    property bool spinning: true
    Material.theme: Material.Dark
    Rectangle { anchors.fill: parent; color: parent.Material.background }
    StackView {
        anchors.fill: parent
        initialItem: Page {
            background: null
            BusyIndicator { anchors.centerIn: parent; running: spinning }
        }
    }
}
