import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

AppDialog {
    id: dialog
    objectName: "bullWinnerDialog"
    property var names: []
    property string cancelLabel: "Später"
    readonly property real screenHeight: Overlay.overlay ? Overlay.overlay.height : 720

    width: Math.min(1100, (Overlay.overlay ? Overlay.overlay.width : 1100) - 2 * margins)
    keysTo: bull

    ColumnLayout {
        width: parent.width
        spacing: 0
        Label {
            Layout.fillWidth: true
            text: "Wer hat das Ausbullen gewonnen?"
            font.pixelSize: 28
            font.weight: 800
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            maximumLineCount: 1
        }
        Item { implicitHeight: 24 }
        BullChoice {
            id: bull
            Layout.fillWidth: true
            names: dialog.names
            buttonHeight: BullOff.dialogButtonHeight(dialog.screenHeight)
            onPicked: (index) => dialog.answer(index)
        }
        Item { implicitHeight: 12 }
        DialogButton {
            objectName: "bull-cancel"
            Layout.alignment: Qt.AlignRight
            text: dialog.cancelLabel + " (Esc)"
            font.pixelSize: 18
            focusPolicy: Qt.NoFocus
            onClicked: dialog.close()
        }
    }
}
