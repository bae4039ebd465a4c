import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The venue of this device, one option per venue.
AppDialog {
    id: dialog
    objectName: "venueDialog"
    contentWidth: 380
    title: "An welchem Spielort steht dieses Tablet?"
    property var venues: []
    property string current

    ColumnLayout {
        width: 380
        spacing: 0
        Repeater {
            model: dialog.venues
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                objectName: "venue-" + index
                Layout.fillWidth: true
                onClicked: dialog.answer(modelData)
                contentItem: RowLayout {
                    spacing: 12
                    MaterialIcon {
                        name: modelData === dialog.current ? "radio_button_checked" : "radio_button_unchecked"
                        color: modelData === dialog.current ? Theme.primary : Theme.onSurfaceVariant
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Ui.shown(modelData)
                        color: Theme.onSurface
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
