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
            text: GameLayout.resultTail(banner.result)
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Theme.onSurface
        }
        Item { implicitHeight: 18 }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Button {
                objectName: "kratzerBanner-undo"
                flat: true
                enabled: !banner.sending
                contentItem: Row {
                    spacing: 8
                    GlyphIcon { width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter; name: "undo"; color: parent.parent.enabled ? Theme.primary : Ui.alpha(Theme.onSurface, 0.38) }
                    Label { text: "Rückgängig"; color: parent.parent.enabled ? Theme.primary : Ui.alpha(Theme.onSurface, 0.38); font.pixelSize: 14; font.weight: Font.Medium }
                }
                onClicked: banner.undo()
            }
            Button {
                id: sendButton
                objectName: "kratzerBanner-send"
                highlighted: true
                enabled: !banner.sending
                Material.accent: Theme.primary
                contentItem: Row {
                    spacing: 8
                    Item {
                        width: 18
                        height: 18
                        anchors.verticalCenter: parent.verticalCenter
                        GlyphIcon { anchors.fill: parent; visible: !banner.sending; name: "send"; color: Theme.onPrimary }
                        BusyIndicator {
                            objectName: "kratzerBanner-progress"
                            anchors.fill: parent
                            padding: 0
                            visible: banner.sending
                            running: banner.sending
                        }
                    }
                    Label { text: "Ergebnis senden"; color: sendButton.enabled ? Theme.onPrimary : Ui.alpha(Theme.onSurface, 0.38); font.pixelSize: 14; font.weight: Font.Medium }
                }
                onClicked: banner.send()
            }
        }
    }
}
