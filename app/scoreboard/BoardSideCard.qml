import QtQuick
import QtQuick.Layouts
import Quillon

// One card of the live page: caption, name with the leg circles, the score
// as large as it fits, and the statistics row.
Rectangle {
    id: card

    // A side map of ScoreboardViewState.sides.
    required property var side
    required property real s

    readonly property bool lit: side.active || side.won

    radius: 24 * s
    color: side.active ? Ui.alpha(Theme.brandGreen, 30 / 255) : Theme.surfaceContainer
    border.color: lit ? Theme.brandGreen : Theme.outlineVariant
    border.width: (lit ? 6 : 2) * s
    Behavior on color { ColorAnimation { duration: 250 } }
    Behavior on border.color { ColorAnimation { duration: 250 } }
    Behavior on border.width { NumberAnimation { duration: 250 } }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28 * card.s
        spacing: 8 * card.s

        Text {
            objectName: card.objectName + "-caption"
            visible: card.side.caption !== ""
            Layout.fillWidth: true
            text: Ui.upper(card.side.caption)
            font.pixelSize: 26 * card.s
            font.weight: 600
            font.letterSpacing: 2 * card.s
            color: Theme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16 * card.s

            Text {
                objectName: card.objectName + "-name"
                Layout.fillWidth: true
                text: card.side.name
                font.pixelSize: 52 * card.s
                font.weight: 600
                color: Theme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            Row {
                objectName: card.objectName + "-legs"
                visible: card.side.legsToWin > 0
                spacing: 10 * card.s
                Repeater {
                    model: card.side.legsToWin
                    Rectangle {
                        objectName: card.objectName + "-leg-" + index
                        width: 30 * card.s
                        height: width
                        radius: width / 2
                        color: index < card.side.legs ? Theme.brandGreen : "transparent"
                        border.color: Theme.brandGreen
                        border.width: 3 * card.s
                    }
                }
            }
        }

        Text {
            objectName: card.objectName + "-score"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: card.side.score
            font.pixelSize: Math.max(8, height * 0.8)
            font.weight: 800
            lineHeight: 1.05
            color: Ui.restColor(card.side.mark, Theme.onSurface, card.side.won)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
            maximumLineCount: 1
        }

        RowLayout {
            objectName: card.objectName + "-stats"
            visible: card.side.stats.length > 0
            Layout.fillWidth: true
            spacing: 12 * card.s

            Repeater {
                model: card.side.stats
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Text {
                        Layout.fillWidth: true
                        text: modelData.label
                        font.pixelSize: 24 * card.s
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: card.objectName + "-stat-" + index
                        Layout.fillWidth: true
                        text: modelData.value
                        font.pixelSize: 44 * card.s
                        font.weight: 700
                        color: Theme.onSurface
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
