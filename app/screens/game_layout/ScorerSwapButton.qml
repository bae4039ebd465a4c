import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The starter swap in the top bar: a labelled button on wide screens, an icon
// with the label as tooltip otherwise. Disabled while `available` is false.
Item {
    id: swap
    objectName: "scorerSwap"
    property string label
    property bool available: true
    signal activated()
    readonly property bool wide: ScorerFrame.swapAsButton(Window.width)

    implicitWidth: wide ? button.implicitWidth : icon.implicitWidth
    implicitHeight: wide ? button.implicitHeight : icon.implicitHeight

    Button {
        id: button
        objectName: "scorerSwap-button"
        visible: swap.wide
        enabled: swap.available
        // A bar's button: a click leaves the keys with the scorer.
        focusPolicy: Ui.tabFocus
        flat: true
        leftPadding: 12
        rightPadding: 12
        contentItem: RowLayout {
            spacing: 8
            GlyphIcon {
                implicitWidth: 18
                implicitHeight: 18
                name: "swap"
                color: button.enabled ? Theme.primary : Ui.alpha(Theme.onSurface, 0.38)
            }
            Label {
                text: swap.label
                font.pixelSize: 14
                font.weight: Font.Medium
                color: button.enabled ? Theme.primary : Ui.alpha(Theme.onSurface, 0.38)
            }
        }
        onClicked: swap.activated()
    }

    BarButton {
        id: icon
        objectName: "scorerSwap-icon"
        visible: !swap.wide
        enabled: swap.available
        ToolTip.visible: hovered
        ToolTip.text: swap.label
        Accessible.name: swap.label
        contentItem: GlyphIcon {
            implicitWidth: 24
            implicitHeight: 24
            name: "swap"
            color: icon.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38)
        }
        onClicked: swap.activated()
    }
}
