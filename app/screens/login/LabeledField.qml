import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A form field with its label above the outline and an icon in front.
ColumnLayout {
    id: field
    property string label
    property string icon
    property string hint
    property bool password: false
    property alias text: input.text
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    signal edited(string text)
    signal submitted()

    Layout.fillWidth: true
    spacing: 4

    Label {
        text: field.label
        color: input.activeFocus ? Theme.primary : Theme.onSurfaceVariant
        font.pixelSize: 12
    }
    OutlinedField {
        id: input
        objectName: field.objectName + "-input"
        Layout.fillWidth: true
        leftPadding: 44
        placeholderText: field.hint
        echoMode: field.password ? TextInput.Password : TextInput.Normal
        onTextEdited: field.edited(text)
        onAccepted: field.submitted()
        MaterialIcon {
            name: field.icon
            size: 22
            color: Theme.onSurfaceVariant
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
