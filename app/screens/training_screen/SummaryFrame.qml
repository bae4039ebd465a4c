import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The result page of a training: a trophy or a flag, the headline and the
// subline, the page's own body, and the three ways on at the bottom.
Page {
    id: frame
    // The state the page declares (its texts and `close(result)`).
    property QtObject logic
    default property alias body: bodyColumn.data
    property string undoLabel: "Letzte Eingabe zurück"
    property string againLabel: "Nochmal"
    property string againResult: "again"

    background: Rectangle { color: Theme.background }
    header: PageBar { title: frame.logic ? frame.logic.title : "" }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 8
            MaterialIcon {
                objectName: "summary-icon"
                Layout.alignment: Qt.AlignHCenter
                name: frame.logic && frame.logic.trophy ? "emoji_events" : "flag"
                size: 48
                color: Theme.brandGreen
            }
            Label {
                objectName: "summary-headline"
                Layout.fillWidth: true
                text: frame.logic ? frame.logic.headline : ""
                font.pixelSize: 26
                font.weight: Font.Bold
                color: Theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "summary-subline"
                Layout.fillWidth: true
                text: frame.logic ? frame.logic.subline : ""
                font.pixelSize: 15
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Item { implicitHeight: 8 }
            ColumnLayout {
                id: bodyColumn
                Layout.fillWidth: true
                spacing: 12
            }
        }
    }

    footer: ResultButtons {
        summary: frame.logic
        undoLabel: frame.undoLabel
        againLabel: frame.againLabel
        againResult: frame.againResult
    }
}
