import QtQuick
import QtQuick.Layouts
import Quillon

// The page after a game: the winner, the legs score and mode, the statistics
// table with the best values in green (shrunk to fit, never scrolled) and a
// chip per won leg.
Item {
    id: page
    objectName: "board-summary"

    required property ScoreboardViewState view
    required property real s

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 40 * page.s
        anchors.rightMargin: 40 * page.s
        anchors.topMargin: 28 * page.s
        anchors.bottomMargin: 28 * page.s
        spacing: 12 * page.s

        RowLayout {
            Layout.fillWidth: true
            spacing: 20 * page.s
            Text {
                objectName: "board-title"
                Layout.fillWidth: true
                text: page.view.title
                font.pixelSize: 34 * page.s
                font.weight: 700
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                text: "Spiel beendet"
                font.pixelSize: 30 * page.s
                font.weight: 600
                color: Theme.onSurfaceVariant
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 20 * page.s
            GlyphIcon {
                name: "trophy"
                color: Theme.brandGreen
                Layout.preferredWidth: 88 * page.s
                Layout.preferredHeight: 88 * page.s
            }
            Text {
                objectName: "board-headline"
                Layout.fillWidth: true
                text: page.view.headline
                font.pixelSize: 80 * page.s
                font.weight: 900
                color: Theme.brandGreen
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                maximumLineCount: 1
            }
        }

        Text {
            objectName: "board-subline"
            Layout.fillWidth: true
            text: page.view.subline
            font.pixelSize: 36 * page.s
            font.weight: 600
            color: Theme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        // The table keeps the page's width and shrinks as a whole to the height left.
        Item {
            id: tableBox
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 0
            Layout.preferredHeight: table.implicitHeight
            Layout.maximumHeight: table.implicitHeight
            Layout.topMargin: 8 * page.s
            clip: true

            BoardSummaryTable {
                id: table
                width: tableBox.width
                view: page.view
                s: page.s
                anchors.horizontalCenter: parent.horizontalCenter
                transformOrigin: Item.Top
                scale: Math.min(1, tableBox.height / Math.max(1, implicitHeight))
            }
        }

        Flow {
            objectName: "board-legs"
            visible: page.view.legs.length > 0
            Layout.fillWidth: true
            spacing: 12 * page.s

            Repeater {
                model: page.view.legs
                Rectangle {
                    objectName: "board-leg-" + index
                    readonly property color tone: modelData.isBreak ? Theme.liveAmber : Theme.onSurfaceVariant
                    width: chip.implicitWidth + 36 * page.s
                    height: chip.implicitHeight + 16 * page.s
                    radius: height / 2
                    color: "transparent"
                    border.color: modelData.isBreak ? Theme.liveAmber : Theme.outline
                    border.width: 2 * page.s
                    Row {
                        id: chip
                        anchors.centerIn: parent
                        Text {
                            text: modelData.leg + "  "
                            font.pixelSize: 28 * page.s
                            color: Theme.onSurfaceVariant
                        }
                        Text {
                            text: modelData.winner
                            font.pixelSize: 28 * page.s
                            font.weight: 800
                            color: Theme.onSurface
                        }
                        Text {
                            objectName: "board-leg-" + index + "-detail"
                            text: "  " + modelData.detail + (modelData.isBreak ? "  · Break" : "")
                            font.pixelSize: 28 * page.s
                            color: parent.parent.tone
                        }
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
