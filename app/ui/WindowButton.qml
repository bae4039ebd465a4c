import QtQuick
import Quillon

// One button of the title bar, 50 by 36.
Item {
    id: button
    property int glyph: WindowGlyph.Minimize
    property string label
    property bool danger: false
    readonly property bool hovered: hover.hovered
    signal tapped()

    width: 50
    height: 36
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        objectName: button.objectName + "-background"
        anchors.fill: parent
        color: !button.hovered ? "transparent" : (button.danger ? "#C42B1C" : Ui.alpha(Theme.onSurface, 0.10))
    }
    WindowGlyph {
        objectName: button.objectName + "-glyph"
        anchors.fill: parent
        glyph: button.glyph
        color: button.hovered && button.danger ? "white" : Ui.alpha(Theme.onSurface, 0.90)
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: button.tapped() }
}
