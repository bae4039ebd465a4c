import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// An explanation in a settings section.
Label {
    Layout.fillWidth: true
    color: Theme.onSurfaceVariant
    font.pixelSize: 14
    wrapMode: Text.Wrap
}
