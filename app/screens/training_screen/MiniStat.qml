import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A small statistic: the label on one line, the value large below it.
ColumnLayout {
    id: stat
    property string label
    property string value
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.preferredWidth: 1
    spacing: 2

    Label {
        Layout.fillWidth: true
        text: stat.label
        font.pixelSize: 12
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
    }
    Text {
        objectName: stat.objectName + "-value"
        Layout.fillWidth: true
        Layout.fillHeight: true
        text: stat.value
        font.pixelSize: 34
        font.weight: Font.Bold
        color: Theme.onSurface
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 10
    }
}
