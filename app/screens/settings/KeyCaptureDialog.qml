import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Waits for one key. Refused keys leave their reason in the message line;
// Esc cancels. The dialog takes every key event while it is open.
AppDialog {
    id: dialog
    objectName: "keyCaptureDialog"
    contentWidth: 380
    required property KeyCaptureState logic
    title: logic.title
    closePolicy: Popup.CloseOnPressOutside

    Connections {
        target: dialog.logic
        function onAccepted(keyId) { dialog.answer(keyId) }
    }

    ColumnLayout {
        id: body
        width: 380
        spacing: 12
        focus: true
        Keys.onPressed: (event) => {
            event.accepted = true
            if (event.key === Qt.Key_Escape && !event.isAutoRepeat) {
                dialog.close()
                return
            }
            dialog.logic.press(event.key, event.modifiers, event.nativeScanCode, event.isAutoRepeat)
        }
        Keys.onReleased: (event) => { event.accepted = true }
        Keys.onShortcutOverride: (event) => { event.accepted = true }

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "keyboard"
            size: 48
            color: Theme.onSurfaceVariant
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Neue Taste drücken …"
            color: Theme.onSurface
            font.pixelSize: 18
        }
        Label {
            objectName: "keyCapture-message"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: dialog.logic.message
            color: dialog.logic.refused ? Theme.errorRed : Theme.onSurfaceVariant
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }
    keysTo: body

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "keyCapture-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
    }
}
