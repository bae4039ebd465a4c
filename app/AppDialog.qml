import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// The frame of every shared dialog: modal, centred, closed without an answer
// by Esc or a tap outside. `answer` closes it with a value.
Dialog {
    id: dialog

    signal answered(var value)
    function answer(value) {
        dialog.answered(value)
        dialog.close()
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    margins: 40

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surfaceContainerHigh
    Material.foreground: Theme.onSurface
    Material.primary: Theme.primary
    Material.accent: Theme.primary
}
