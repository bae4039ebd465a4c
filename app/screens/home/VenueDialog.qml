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

    onOpened: list.forceActiveFocus()

    ChoiceList {
        id: list
        model: dialog.venues
        currentIndex: Math.max(0, dialog.venues.indexOf(dialog.current))
        onChosen: (index) => dialog.answer(dialog.venues[index])
        delegate: ChoiceRow {
            required property string modelData
            objectName: "venue-" + index
            contentItem: RowLayout {
                spacing: 12
                MaterialIcon {
                    name: modelData === dialog.current ? "radio_button_checked" : "radio_button_unchecked"
                    color: modelData === dialog.current ? Theme.primary : Theme.onSurfaceVariant
                }
                Label {
                    Layout.fillWidth: true
                    text: modelData
                    color: Theme.onSurface
                    font.pixelSize: 16
                    elide: Text.ElideRight
                }
            }
        }
    }
}
