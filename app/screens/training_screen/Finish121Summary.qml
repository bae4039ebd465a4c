import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The result of a 121 training: the tiles and every closed attempt.
SummaryFrame {
    id: page
    objectName: "finish121Summary"
    // A Finish121Result: the finished game and the record.
    required property var result
    logic: logic

    Finish121SummaryState { id: logic; view: page; result: page.result }

    StatsGrid {
        Layout.fillWidth: true
        tiles: logic.tiles
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: "VERSUCHE"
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
            model: logic.attempts
            AttemptChip {
                required property var modelData
                text: modelData.text
                checked: modelData.checked
            }
        }
    }
}
