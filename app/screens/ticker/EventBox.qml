import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One event of the round; the first one carries the events' heading.
ColumnLayout {
    id: entry
    required property var event
    // Its place among the events (not among the rows of a list that shows
    // the fixtures first).
    property int number: 0
    spacing: 8

    EventHeading {
        visible: entry.number === 0
        Layout.topMargin: 6
    }
    Rectangle {
        objectName: "ticker-event-" + entry.number
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight + 16
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: entry.event.kind === "fixture" ? Ui.alpha(Theme.brandGreen, 0.5) : Theme.outlineVariant
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            Label {
                Layout.alignment: Qt.AlignTop
                text: entry.event.time
                font.pixelSize: 12
                color: Theme.onSurfaceVariant
                Layout.preferredWidth: 36
            }
            MaterialIcon {
                Layout.alignment: Qt.AlignTop
                name: entry.event.icon
                size: 18
                color: entry.event.colour
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Label {
                        objectName: "ticker-event-text"
                        width: Math.min(implicitWidth, parent.width)
                        text: entry.event.text
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        font.bold: entry.event.bold
                        color: Theme.onSurface
                    }
                    Repeater {
                        model: entry.event.tags
                        delegate: Label {
                            required property string modelData
                            text: modelData
                            leftPadding: 6
                            rightPadding: 6
                            topPadding: 1
                            bottomPadding: 1
                            font.pixelSize: 11
                            font.bold: true
                            color: "black"
                            background: Rectangle { radius: 4; color: Theme.liveAmber }
                        }
                    }
                }
                Label {
                    objectName: "ticker-event-matchup"
                    visible: entry.event.matchup !== ""
                    text: entry.event.matchup
                    font.pixelSize: 11
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
