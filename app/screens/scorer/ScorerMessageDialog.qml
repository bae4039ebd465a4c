import QtQuick
import QtQuick.Controls
import Quillon

// A message of the online scorer with one filled "OK". `dismissable` false:
// only "OK" closes it (a tap beside it does not).
AppDialog {
    id: dialog
    objectName: "scorerMessage-" + name
    property string name: "message"
    property string text: ""
    property bool dismissable: true

    closePolicy: dismissable ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    onOpened: keys.forceActiveFocus()

    FocusScope {
        id: keys
        focus: true
        width: parent ? parent.width : implicitWidth
        implicitWidth: body.visible ? body.implicitWidth : 280
        implicitHeight: body.visible ? body.implicitHeight : 0
        Keys.onPressed: (event) => {
            if (Ui.isEnter(event.key, event.modifiers)) {
                event.accepted = true
                dialog.answer(true)
            }
        }
        DialogText {
            id: body
            objectName: "scorerMessage-text-" + dialog.name
            visible: dialog.text !== ""
            width: parent.width
            text: dialog.text
            font.pixelSize: 15
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "scorerMessage-ok-" + dialog.name
            filled: true
            text: "OK"
            focusPolicy: Qt.NoFocus
            onClicked: dialog.answer(true)
        }
    }
}
