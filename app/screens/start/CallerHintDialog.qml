import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Once per installation: the voice caller, with its switch.
AppDialog {
    id: dialog
    objectName: "callerHintDialog"
    contentWidth: 360

    SettingsScreenState { id: logic }

    header: ColumnLayout {
        spacing: 8
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            name: "record_voice_over"
            size: 40
            color: Theme.onSurface
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Neu: Caller"
            color: Theme.onSurface
            font.pixelSize: 22
            font.bold: true
        }
    }

    RowLayout {
        width: 360
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: "Ansagen im lokalen Spiel"
                color: Theme.onSurface
                font.pixelSize: 16
            }
            Label {
                Layout.fillWidth: true
                text: "„Game on“, Punktzahl, Rest, „Game Shot“"
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
        }
        Switch {
            objectName: "callerHint-switch"
            checked: logic.caller
            onToggled: logic.setCaller(checked)
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "callerHint-settings"
            text: "Einstellungen"
            onClicked: dialog.answer(true)
        }
        DialogButton {
            objectName: "callerHint-ok"
            filled: true
            text: "OK"
            onClicked: dialog.answer(false)
        }
    }
}
