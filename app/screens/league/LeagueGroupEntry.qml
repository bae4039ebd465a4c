import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The line of an entry that opens to show what it holds: its title with a
// count below it; what it holds follows it in the list while it is open.
ItemDelegate {
    id: entry
    property string key
    property string title
    property string subtitle
    property bool open: false
    property bool strong: false
    signal toggled()

    objectName: key + "-header"
    onClicked: entry.toggled()
    contentItem: RowLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: entry.title
                color: Theme.onSurface
                font.pixelSize: entry.strong ? 17 : 15
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                objectName: entry.key + "-subtitle"
                Layout.fillWidth: true
                text: entry.subtitle
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
            }
        }
        MaterialIcon {
            name: entry.open ? "expand_less" : "expand_more"
            color: Theme.onSurfaceVariant
        }
    }
}
