import QtQuick
import QtQuick.Controls
import Quillon

// A message with one "OK".
AppDialog {
    id: dialog
    objectName: "messageDialog"
    property string text

    Label {
        objectName: "message-text"
        width: Math.min(implicitWidth, 440)
        text: dialog.text
        wrapMode: Text.Wrap
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "message-ok"
            filled: true
            text: "OK"
            onClicked: dialog.answer(true)
        }
    }
}
