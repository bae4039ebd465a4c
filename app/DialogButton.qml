import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// A dialog action: a text button, or the filled main action.
Button {
    property bool filled: false
    flat: !filled
    highlighted: filled
    Material.accent: Theme.primary
    Material.foreground: filled ? Theme.onPrimary : Theme.primary
}
