import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Verwaltung im Browser": the server's administration page, to open or copy.
// Neither action closes the dialog.
AppDialog {
    id: dialog
    objectName: "adminLinkDialog"
    contentWidth: 440
    title: "Verwaltung im Browser"
    property string url

    BrowserLink { id: link }

    ColumnLayout {
        width: 440
        spacing: 12
        Label {
            Layout.fillWidth: true
            text: "Vereine, Spieler, Kader, Ligen, Spielpläne und Benutzer werden im Browser verwaltet:"
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
        AbstractButton {
            objectName: "admin-link"
            Layout.fillWidth: true
            onClicked: link.open(dialog, dialog.url)
            contentItem: RowLayout {
                spacing: 6
                Label {
                    Layout.fillWidth: true
                    text: dialog.url
                    color: Theme.brandGreen
                    font.pixelSize: 18
                    font.underline: true
                    wrapMode: Text.WrapAnywhere
                }
                MaterialIcon { name: "open_in_new"; size: 20; color: Theme.brandGreen }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "admin-copy"
            text: "Adresse kopieren"
            onClicked: link.copy(dialog, dialog.url)
        }
        DialogButton {
            objectName: "admin-open"
            filled: true
            iconName: "open_in_new"
            text: "Im Browser öffnen"
            onClicked: link.open(dialog, dialog.url)
        }
    }
}
