import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The result of a Bob's 27 training: the tiles and every round played.
SummaryFrame {
    id: page
    objectName: "bobs27Summary"
    // A Bobs27Result: the finished game and the record.
    required property var result
    logic: logic

    Bobs27SummaryState { id: logic; view: page; result: page.result }

    StatsGrid {
        Layout.fillWidth: true
        tiles: logic.tiles
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: "RUNDEN"
        font.pixelSize: 12
        font.weight: Font.Bold
        font.letterSpacing: 1.2
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
    }
    CenteredFlow {
        Layout.fillWidth: true
        spacing: 6
        lineSpacing: 6
        Repeater {
            model: logic.rounds
            Rectangle {
                required property var modelData
                required property int index
                objectName: "round-" + index
                implicitWidth: 74
                implicitHeight: 70
                radius: 12
                color: Theme.surfaceContainer
                border.width: 1
                border.color: Theme.outlineVariant
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.label
                        font.pixelSize: 12
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.hits
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        color: modelData.hit ? Theme.brandGreen : Theme.error
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.score
                        font.pixelSize: 12
                        color: Theme.onSurface
                    }
                }
            }
        }
    }
}
