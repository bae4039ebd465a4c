import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The result of a Half-It game: the winner or the tie, and the score sheet
// of every turn with the running totals.
Page {
    id: page
    objectName: "halfItSummaryScreen"
    // A HalfItResult: the finished game.
    required property var result
    readonly property alias logic: logic

    HalfItSummaryState { id: logic; view: page; result: page.result }

    background: Rectangle { color: Theme.background }
    header: PageBar { title: logic.title }
    footer: ResultButtons {
        summary: logic
        undoLabel: "Letzte Runde zurück"
        againLabel: "Revanche"
        againResult: "rematch"
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 8
        anchors.topMargin: height >= 500 ? 16 : 10
        readonly property bool side: logic.sideBySide(width, height)
        readonly property real headWidth: side ? (width - 16) * 2 / 7 : width

        Flickable {
            id: headBox
            width: body.headWidth
            height: body.side ? body.height : head.implicitHeight
            contentHeight: head.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ColumnLayout {
                id: head
                width: headBox.width
                y: body.side ? Math.max(0, (headBox.height - implicitHeight) / 2) : 0
                spacing: 6
                GlyphIcon {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: body.side ? 56 : 40
                    implicitHeight: implicitWidth
                    name: "trophy"
                    color: Theme.brandGreen
                }
                Label {
                    objectName: "halfIt-headline"
                    Layout.fillWidth: true
                    text: logic.headline
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "halfIt-subline"
                    Layout.fillWidth: true
                    text: logic.subline
                    font.pixelSize: 15
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        Item {
            id: sheetArea
            x: body.side ? body.headWidth + 16 : 0
            y: body.side ? 0 : headBox.height + 16
            width: body.width - x
            height: body.height - y
            HalfItSheet {
                anchors.centerIn: parent
                summary: logic
                availableWidth: sheetArea.width
                availableHeight: sheetArea.height
            }
        }
    }
}
