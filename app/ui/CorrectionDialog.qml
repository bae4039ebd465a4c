import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

AppDialog {
    id: dialog
    objectName: "correctionDialog"
    title: "Aufnahme korrigieren"
    property bool bust: false
    property int score: 0

    CorrectionDialogState {
        id: logic
        bust: dialog.bust
        score: dialog.score
        onAccepted: (value) => dialog.answer(value)
    }

    keysTo: field

    ColumnLayout {
        spacing: 0
        width: 360
        Label {
            objectName: "correct-before"
            text: logic.before
            font.pixelSize: 16
        }
        Item { implicitHeight: 12 }
        Label {
            text: "Richtige Punktzahl"
            color: field.activeFocus ? Theme.primary : Theme.onSurfaceVariant
            font.pixelSize: 12
        }
        OutlinedField {
            id: field
            objectName: "correct-score"
            Layout.fillWidth: true
            maximumLength: 3
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,3}/ }
            inputMethodHints: Qt.ImhDigitsOnly
            font.pixelSize: 28
            onTextEdited: logic.text = text
            onAccepted: logic.submit()
        }
        Label {
            objectName: "correct-error"
            visible: logic.errorText !== ""
            text: logic.errorText
            color: Theme.errorRed
            font.pixelSize: 12
        }
        Item { implicitHeight: 8 }
        Label {
            Layout.fillWidth: true
            text: "Rest und Statistik rechnen sich neu. Ein Leg lässt sich so nicht beenden, dafür „Rückgängig“."
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
            font.pixelSize: 12
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "correct-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
        DialogButton {
            objectName: "correct-ok"
            filled: true
            text: "Übernehmen"
            onClicked: logic.submit()
        }
    }
}
