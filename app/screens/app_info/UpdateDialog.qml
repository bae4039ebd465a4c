import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Update verfügbar": later, or now.
AppDialog {
    id: dialog
    objectName: "update-dialog"
    title: "Update verfügbar"
    closePolicy: Popup.NoAutoClose
    property string version
    property string notes

    ScrollView {
        id: scroll
        implicitWidth: 420
        implicitHeight: Math.min(column.implicitHeight, (Overlay.overlay ? Overlay.overlay.height : 600) - 220)
        contentWidth: availableWidth
        clip: true
        Flickable {
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: column.implicitHeight
            ColumnLayout {
                id: column
                width: scroll.availableWidth
                spacing: 12
                Label {
                    objectName: "update-text"
                    Layout.fillWidth: true
                    text: "Version " + dialog.version + " steht bereit."
                    color: Theme.onSurface
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "update-notes"
                    visible: dialog.notes !== ""
                    Layout.fillWidth: true
                    text: dialog.notes
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "update-later"
            text: "Später"
            onClicked: dialog.answer("later")
        }
        DialogButton {
            objectName: "update-install"
            filled: true
            text: "Jetzt aktualisieren"
            onClicked: dialog.answer("install")
        }
    }
}
