import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A setting that is on or off: title and subtitle, with the switch at the end.
RowLayout {
    id: row
    property string title
    property string subtitle
    property bool checked
    signal toggled(bool on)
    Layout.fillWidth: true
    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: row.title
            color: Theme.onSurface
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: row.subtitle
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }
    Switch {
        objectName: row.objectName + "-switch"
        checked: row.checked
        onToggled: row.toggled(checked)
    }
}
