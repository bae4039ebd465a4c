import QtQuick
import QtQuick.Controls
import Quillon

// The mark of the side that started the running leg: a play symbol with a tooltip.
Item {
    id: mark
    objectName: "starterMark"
    property real size: 18
    property color color: Theme.onSurfaceVariant
    implicitWidth: size
    implicitHeight: size

    GlyphIcon {
        anchors.fill: parent
        name: "play"
        color: mark.color
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: "Beginnt dieses Leg"
}
