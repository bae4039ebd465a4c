import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Passwort vergessen": the name whose account gets the link.
AppDialog {
    id: dialog
    objectName: "forgotDialog"
    contentWidth: 400
    title: "Passwort vergessen"
    property string name

    ColumnLayout {
        width: 400
        spacing: 12
        Label {
            Layout.fillWidth: true
            text: "Gib deinen Benutzernamen oder die E-Mail ein. Der Link zum neuen Passwort geht an die hinterlegte E-Mail."
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
        LabeledField {
            id: field
            objectName: "forgot-email"
            label: "Benutzername oder E-Mail"
            icon: "person_outline"
            text: dialog.name
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            input.focus: dialog.name === ""
            onSubmitted: dialog.answer(field.text)
        }
    }

    // Only an empty field takes the focus at once.
    keysTo: dialog.name === "" ? field.input : null

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "forgot-cancel"
            text: "Abbrechen"
            onClicked: dialog.answer(false)
        }
        DialogButton {
            objectName: "forgot-send"
            filled: true
            text: "Link anfordern"
            onClicked: dialog.answer(field.text)
        }
    }
}
