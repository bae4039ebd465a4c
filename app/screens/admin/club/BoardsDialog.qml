import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// How many boards a team plays on, and whether every team of its venue does.
// Answers {boards, forVenue} on "Speichern"; anything else changes nothing.
AppDialog {
    id: dialog
    objectName: "boardsDialog"
    property string venue: ""
    property int boards: 2
    property bool forVenue: venue !== ""
    input: ({"boards": dialog.boards, "forVenue": dialog.forVenue})

    ColumnLayout {
        spacing: 12
        Label {
            objectName: "boards-venue"
            text: dialog.venue !== "" ? "Spielort: " + dialog.venue : "Kein Spielort hinterlegt"
            color: Theme.onSurfaceVariant
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            RoundButton {
                objectName: "boards-minus"
                enabled: dialog.boards >= 2
                contentItem: MaterialIcon { name: "remove"; color: parent.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38) }
                onClicked: dialog.boards -= 1
                ToolTip.visible: hovered
                ToolTip.text: "Weniger"
            }
            Label {
                objectName: "boards-count"
                Layout.preferredWidth: 48
                horizontalAlignment: Text.AlignHCenter
                text: dialog.boards
                color: Theme.onSurface
                font.pixelSize: 28
                font.bold: true
            }
            RoundButton {
                objectName: "boards-plus"
                enabled: dialog.boards <= 49
                contentItem: MaterialIcon { name: "add"; color: parent.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38) }
                onClicked: dialog.boards += 1
                ToolTip.visible: hovered
                ToolTip.text: "Mehr"
            }
        }
        CheckBox {
            objectName: "boards-for-venue"
            visible: dialog.venue !== ""
            text: "für alle Mannschaften an diesem Spielort"
            checked: dialog.forVenue
            onToggled: dialog.forVenue = checked
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "boards-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
        DialogButton {
            objectName: "boards-save"
            filled: true
            text: "Speichern"
            onClicked: dialog.answer(dialog.input)
        }
    }
}
