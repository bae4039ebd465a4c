import QtQuick
import QtQuick.Controls
import Quillon

// A message with one "OK".
AppDialog {
    id: dialog
    objectName: "messageDialog"
    property string text

    DialogText {
        objectName: "message-text"
        maxWidth: 440
        text: dialog.text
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
