import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A choice chip: a label in a small outlined box, filled with a check mark
// while selected.
AbstractButton {
    id: chip
    property bool selected: false
    property real fontSize: 14
    hoverEnabled: true
    leftPadding: selected ? 8 : 14
    rightPadding: 14
    topPadding: 7
    bottomPadding: 7

    background: Rectangle {
        implicitHeight: 36
        radius: 8
        color: chip.selected ? Theme.secondaryContainer : (chip.hovered ? Ui.alpha(Theme.onSurface, 0.06) : "transparent")
        border.width: chip.selected ? 0 : 1
        border.color: Theme.outline
    }

    contentItem: RowLayout {
        spacing: 6
        MaterialIcon {
            visible: chip.selected
            name: "check"
            size: 18
            color: Theme.onSecondaryContainer
        }
        Label {
            text: chip.text
            font.pixelSize: chip.fontSize
            font.weight: Font.Medium
            color: chip.selected ? Theme.onSecondaryContainer : Theme.onSurface
        }
    }
}
