import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

AppDialog {
    id: dialog
    objectName: "confirmDialog"
    property string text
    property string cancelText: "Abbrechen"
    property string confirmText: "OK"

    DialogText {
        objectName: "confirm-text"
        text: dialog.text
        visible: dialog.text !== ""
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "confirm-cancel"
            text: dialog.cancelText
            onClicked: dialog.answer(false)
        }
        DialogButton {
            objectName: "confirm-ok"
            filled: true
            text: dialog.confirmText
            onClicked: dialog.answer(true)
        }
    }
}
