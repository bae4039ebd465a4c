import QtQuick
import QtQuick.Controls
import Quillon

// A confirmation answered by keys: Enter and the keypad's Enter say yes, Esc no.
AppDialog {
    id: dialog
    objectName: "confirmKeyDialog"
    property string text

    keysTo: keys

    FocusScope {
        id: keys
        objectName: "confirmKey-keys"
        focus: true
        implicitWidth: body.implicitWidth
        implicitHeight: body.implicitHeight
        Keys.onPressed: (event) => {
            if (Ui.isEnter(event.key, event.modifiers)) {
                event.accepted = true
                dialog.answer(true)
            }
        }
        DialogText {
            id: body
            objectName: "confirmKey-text"
            maxWidth: 520
            width: implicitWidth
            text: dialog.text
            color: Theme.onSurface
            font.pixelSize: 18
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "confirmKey-cancel"
            text: Ui.withHint("Abbrechen", "Esc")
            focusPolicy: Qt.NoFocus
            onClicked: dialog.answer(false)
        }
        DialogButton {
            objectName: "confirmKey-ok"
            filled: true
            text: Ui.withHint("Ja", "Enter")
            focusPolicy: Qt.NoFocus
            onClicked: dialog.answer(true)
        }
    }
}
