import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The download of an update: its progress, and "Abbrechen".
AppDialog {
    id: dialog
    objectName: "update-progress"
    contentWidth: 360
    required property InstallerDownload download
    title: "Update " + download.version + " wird geladen"
    closePolicy: Popup.NoAutoClose

    Connections {
        target: dialog.download
        function onFinished() { dialog.close() }
    }

    ColumnLayout {
        width: 360
        spacing: 12
        ProgressBar {
            objectName: "update-progress-bar"
            Layout.fillWidth: true
            indeterminate: !dialog.download.hasFraction
            value: dialog.download.fraction
        }
        Label {
            objectName: "update-progress-text"
            text: dialog.download.progressText
            color: Theme.onSurface
            font.pixelSize: 14
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "update-cancel"
            text: "Abbrechen"
            onClicked: {
                dialog.download.cancel()
                dialog.close()
            }
        }
    }
}
