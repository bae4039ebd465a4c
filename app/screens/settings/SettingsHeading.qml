import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The heading of a settings section, in capitals.
Label {
    Layout.fillWidth: true
    Layout.topMargin: 20
    property string heading
    text: Ui.upper(heading)
    color: Theme.onSurfaceVariant
    font.pixelSize: 12
    font.weight: Font.Medium
    font.letterSpacing: 1
}
