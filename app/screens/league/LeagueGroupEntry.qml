import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// An entry that opens to show what it holds: a title line with a count below
// it, and the content while it is open.
ColumnLayout {
    id: entry
    property string key
    property string title
    property string subtitle
    property bool open: false
    property bool strong: false
    default property alias content: body.data
    signal toggled()

    objectName: key
    spacing: 0

    ItemDelegate {
        objectName: entry.key + "-header"
        Layout.fillWidth: true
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
    ColumnLayout {
        id: body
        objectName: entry.key + "-content"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        visible: entry.open
        spacing: 0
    }
}
