import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The setup of a training inside the local-mode page's dialog: its rules
// and the start button, whose `start` closes the dialog with that answer.
ColumnLayout {
    id: setup
    objectName: "trainingSetup"
    property var rules: []
    readonly property bool compact: true
    signal start()

    implicitWidth: 460
    spacing: 16

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: ruleList.implicitHeight + 32
        radius: 14
        color: Theme.surfaceContainer
        border.width: 1
        border.color: Theme.outlineVariant
        RuleList {
            id: ruleList
            x: 16
            y: 16
            width: parent.width - 32
            rules: setup.rules
        }
    }
    DialogButton {
        objectName: "training-start"
        Layout.fillWidth: true
        implicitHeight: 56
        filled: true
        glyph: "play"
        font.pixelSize: 18
        text: "Training starten"
        onClicked: setup.start()
    }
}
