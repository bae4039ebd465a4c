import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    Material.theme: Material.Dark
    Rectangle { anchors.fill: parent; color: parent.Material.background }
    StackView {
        anchors.fill: parent
        initialItem: Page {
            background: null
            BusyIndicator { anchors.centerIn: parent; running: true }
        }
    }
}
