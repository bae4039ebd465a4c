import QtQuick
import Quillon

// One icon of the app's material icon font, `size` pixels square.
Text {
    id: icon
    property string name
    property real size: 24

    width: size
    height: size
    text: IconFont.glyph(name)
    font.family: IconFont.family
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Theme.onSurface
}
