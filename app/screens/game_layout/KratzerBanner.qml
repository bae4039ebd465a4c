import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillon

// Laid over the local scorer when a Kratzer heat is finished.
Pane {
    id: banner
    objectName: "kratzerBanner"
    property string name
    property string result
    property bool sending: false
    signal send()
    signal undo()

    anchors.centerIn: parent
    width: Math.min(implicitWidth, 520)
    padding: 24
    Material.elevation: 8
    background: Rectangle {
        radius: 16
        color: Theme.surfaceContainerHigh
        border.width: 2
        border.color: Theme.brandGreen
    }

    ColumnLayout {
        width: parent.width
        spacing: 0
        GlyphIcon {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 44
            implicitHeight: 44
            name: "cross"
            color: Theme.brandGreen
        }
        Item { implicitHeight: 6 }
        Label {
            objectName: "kratzerBanner-headline"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: banner.name + " checkt"
            font.pixelSize: 24
            font.weight: 800
            color: Theme.onSurface
        }
        Item { implicitHeight: 6 }
        Label {
            objectName: "kratzerBanner-result"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: ScorerFrame.resultTail(banner.result)
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Theme.onSurface
        }
        Item { implicitHeight: 18 }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            DialogButton {
                objectName: "kratzerBanner-undo"
                enabled: !banner.sending
                glyph: "undo"
                text: "Rückgängig"
                onClicked: banner.undo()
            }
            DialogButton {
                objectName: "kratzerBanner-send"
                filled: true
                enabled: !banner.sending
                busy: banner.sending
                glyph: "send"
                text: "Ergebnis senden"
                onClicked: banner.send()
            }
        }
    }
}
