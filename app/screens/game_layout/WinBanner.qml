import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillon

// Laid over a won X01 game: the winner and the countdown to the summary.
Pane {
    id: banner
    objectName: "winBanner"
    property string winner
    property string subtitle
    property int secondsLeft: 5
    signal show()
    signal undo()

    anchors.centerIn: parent
    padding: 24
    Material.elevation: 8
    background: Rectangle {
        radius: 16
        color: Theme.surfaceContainerHigh
        border.width: 2
        border.color: Theme.brandGreen
    }

    ColumnLayout {
        spacing: 0
        GlyphIcon {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 48
            implicitHeight: 48
            name: "trophy"
            color: Theme.brandGreen
        }
        Item { implicitHeight: 8 }
        Label {
            objectName: "winBanner-headline"
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            text: ScorerFrame.winHeadline(banner.winner)
            font.pixelSize: 28
            font.weight: 800
            color: Theme.onSurface
        }
        Item { implicitHeight: 4 }
        Label {
            objectName: "winBanner-subtitle"
            Layout.alignment: Qt.AlignHCenter
            text: banner.subtitle
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Theme.onSurfaceVariant
        }
        Item { implicitHeight: 16 }
        Label {
            objectName: "winBanner-countdown"
            Layout.alignment: Qt.AlignHCenter
            text: ScorerFrame.countdown(banner.secondsLeft)
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
        }
        Item { implicitHeight: 8 }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: banner.parent ? banner.parent.width - 48 : 600
            spacing: 8
            DialogButton {
                objectName: "winBanner-undo"
                glyph: "undo"
                text: "Rückgängig"
                onClicked: banner.undo()
            }
            DialogButton {
                objectName: "winBanner-show"
                filled: true
                text: "Jetzt anzeigen"
                onClicked: banner.show()
            }
        }
    }
}
