import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The round's events, newest as the server orders them.
ColumnLayout {
    id: list
    property var events: []
    objectName: "ticker-events"
    spacing: 8

    Label {
        text: "EREIGNISSE"
        font.pixelSize: 12
        font.letterSpacing: 2
        font.weight: Font.Medium
        color: Theme.onSurfaceVariant
    }
    Label {
        objectName: "ticker-no-events"
        Layout.fillWidth: true
        visible: list.events.length === 0
        text: "Noch keine Ereignisse – sobald geworfen wird, erscheinen sie hier."
        wrapMode: Text.Wrap
        color: Theme.onSurfaceVariant
    }
    Repeater {
        model: list.events
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "ticker-event-" + index
            Layout.fillWidth: true
            implicitHeight: row.implicitHeight + 16
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: modelData.kind === "fixture" ? Ui.alpha(Theme.brandGreen, 0.5) : Theme.outlineVariant
            RowLayout {
                id: row
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                Label {
                    Layout.alignment: Qt.AlignTop
                    text: modelData.time
                    font.pixelSize: 12
                    color: Theme.onSurfaceVariant
                    Layout.preferredWidth: 36
                }
                MaterialIcon {
                    Layout.alignment: Qt.AlignTop
                    name: modelData.icon
                    size: 18
                    color: modelData.colour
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
                            text: modelData.text
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            font.bold: modelData.bold
                            color: Theme.onSurface
                        }
                        Repeater {
                            model: modelData.tags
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
                        visible: modelData.matchup !== ""
                        text: modelData.matchup
                        font.pixelSize: 11
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
    }
}
