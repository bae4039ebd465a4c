import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One throwable score; the first digit typed replaces the value shown.
AppDialog {
    id: dialog
    objectName: "quickScoreDialog"
    contentWidth: 320
    required property QuickScoreState logic
    property string initial

    Connections {
        target: dialog.logic
        function onAccepted(score) { dialog.answer(score) }
    }

    ColumnLayout {
        width: 320
        spacing: 4
        Label {
            text: "Punktzahl"
            color: field.activeFocus ? Theme.primary : Theme.onSurfaceVariant
            font.pixelSize: 12
        }
        OutlinedField {
            id: field
            objectName: "quick-input"
            Layout.fillWidth: true
            text: dialog.initial
            focus: true
            Component.onCompleted: selectAll()
            font.pixelSize: 28
            font.bold: true
            maximumLength: 3
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,3}/ }
            inputMethodHints: Qt.ImhDigitsOnly
            onAccepted: dialog.logic.submit(text)
        }
        Label {
            objectName: "quick-error"
            visible: dialog.logic.error !== ""
            Layout.fillWidth: true
            text: dialog.logic.error
            color: Theme.errorRed
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
    keysTo: field

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "quick-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
        DialogButton {
            objectName: "quick-save"
            filled: true
            text: "Speichern"
            onClicked: dialog.logic.submit(field.text)
        }
    }
}
