import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The rules of a game, one bulleted line each.
ColumnLayout {
    id: list
    objectName: "ruleList"
    property var rules: []
    spacing: 6

    Repeater {
        model: list.rules
        RowLayout {
            required property string modelData
            Layout.fillWidth: true
            spacing: 8
            Label {
                Layout.alignment: Qt.AlignTop
                text: "•"
                font.weight: Font.Bold
                font.pixelSize: 15
                color: Theme.brandGreen
            }
            Label {
                Layout.fillWidth: true
                text: modelData
                font.pixelSize: 15
                lineHeight: 1.3
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }
}
