import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A two-sided X01 game as a TV scoreboard shows it: the side panels left and
// right, and between them the title, the legs score and the visits table,
// with the caller's extra views under the table. Every size follows `boardScale`.
KbBoardItem {
    id: board
    objectName: "kbBoard"
    property list<Item> extraViews
    readonly property real s: board.boardScale
    readonly property real gap: 16 * s
    readonly property real panelWidth: Math.max(0, (width - 2 * gap) * 11 / 34)

    KbSidePanel {
        objectName: "kbSide-0"
        width: board.panelWidth
        height: board.height
        side: board.leftSide
        keepHeaderRow: board.anyHeader
        mirrored: false
        panelScale: board.s
    }

    RoundedPanel {
        id: centre
        objectName: "kbBoard-centre"
        x: board.panelWidth + board.gap
        width: board.width - 2 * (board.panelWidth + board.gap)
        height: board.height
        radius: 16 * board.s
        color: Theme.surfaceContainer
        borderWidth: 1
        borderColor: Theme.outline

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12 * board.s
            spacing: 0

            Text {
                objectName: "kbBoard-title"
                visible: board.title !== ""
                Layout.fillWidth: true
                text: board.title
                font.pixelSize: 26 * board.s
                font.weight: 700
                color: Ui.alpha(Theme.onSurface, 215 / 255)
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                maximumLineCount: 1
            }

            Item {
                objectName: "kbBoard-legs"
                visible: board.legsToWin > 0
                Layout.fillWidth: true
                implicitHeight: colon.implicitHeight
                Text {
                    objectName: "kbBoard-legs-left"
                    anchors.right: colon.left
                    text: String(board.leftLegs)
                    font.pixelSize: 96 * board.s
                    font.weight: 900
                    lineHeight: 1.0
                    color: Theme.onSurface
                }
                Text {
                    id: colon
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72 * board.s
                    text: ":"
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 96 * board.s
                    font.weight: 900
                    lineHeight: 1.0
                    color: Theme.onSurface
                }
                Text {
                    objectName: "kbBoard-legs-right"
                    anchors.left: colon.right
                    text: String(board.rightLegs)
                    font.pixelSize: 96 * board.s
                    font.weight: 900
                    lineHeight: 1.0
                    color: Theme.onSurface
                }
            }

            Item { implicitHeight: 8 * board.s }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariant }
            Item { implicitHeight: 6 * board.s }

            KbHistoryTable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                leftEntries: board.leftHistory
                rightEntries: board.rightHistory
                editable: board.editable
                onEdit: (side, index) => board.edit(side, index)
            }

            ColumnLayout {
                objectName: "kbBoard-extras"
                Layout.fillWidth: true
                spacing: 0
                data: board.extraViews
            }
        }
    }

    KbSidePanel {
        objectName: "kbSide-1"
        x: board.width - board.panelWidth
        width: board.panelWidth
        height: board.height
        side: board.rightSide
        keepHeaderRow: board.anyHeader
        mirrored: true
        panelScale: board.s
    }
}
