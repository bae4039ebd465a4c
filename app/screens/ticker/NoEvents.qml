import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The events' place while the round has none: their heading and a note.
Item {
    id: none
    property bool shown: false
    property real topPadding: 0
    implicitHeight: shown ? column.implicitHeight + topPadding : 0
    visible: shown

    ColumnLayout {
        id: column
        y: none.topPadding
        width: parent.width
        spacing: 8
        EventHeading {}
        Label {
            objectName: "ticker-no-events"
            Layout.fillWidth: true
            text: "Noch keine Ereignisse – sobald geworfen wird, erscheinen sie hier."
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
        }
    }
}
