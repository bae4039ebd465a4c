import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One text field per field spec; two to a row in a flat landscape window.
AppDialog {
    id: dialog
    objectName: "formDialog"
    property var fields: []
    readonly property bool landscape: Overlay.overlay ? Ui.flatLandscape(Overlay.overlay.width, Overlay.overlay.height) : false
    readonly property real formWidth: landscape ? 640 : 420

    leftMargin: 40
    rightMargin: 40
    topMargin: frameTop + (landscape ? 8 : 24)
    bottomMargin: landscape ? 8 : 24

    FormDialogState {
        id: logic
        fields: dialog.fields
        onAccepted: (values) => dialog.answer(values)
    }

    ScrollView {
        id: scroll
        implicitWidth: dialog.formWidth
        implicitHeight: grid.implicitHeight
        contentWidth: availableWidth
        clip: true

        GridLayout {
            id: grid
            width: scroll.availableWidth
            columns: dialog.landscape ? 2 : 1
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: logic.fields
                delegate: ColumnLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: dialog.landscape ? (dialog.formWidth - 12) / 2 : dialog.formWidth
                    Layout.alignment: Qt.AlignTop
                    spacing: 2
                    OutlinedField {
                        objectName: "form-" + modelData.key
                        Layout.fillWidth: true
                        placeholderText: modelData.label
                        text: logic.text(index)
                        echoMode: modelData.obscure ? TextInput.Password : TextInput.Normal
                        onTextEdited: logic.setText(index, text)
                    }
                    Label {
                        objectName: "form-error-" + modelData.key
                        visible: text !== ""
                        text: logic.errors[index] || ""
                        color: Theme.errorRed
                        font.pixelSize: 12
                    }
                    Label {
                        visible: modelData.helpText !== null && modelData.helpText !== undefined
                        text: modelData.helpText || ""
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "form-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
        DialogButton {
            objectName: "form-save"
            filled: true
            text: "Speichern"
            onClicked: logic.submit()
        }
    }
}
