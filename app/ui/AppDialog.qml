import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// The frame of every shared dialog: modal, centred, closed without an answer
// by Esc or a tap outside (not while it holds unsaved input). `answer`
// closes it with a value.
Dialog {
    id: dialog

    signal answered(var value)
    function answer(value) {
        dialog.answered(value)
        dialog.close()
    }

    modal: true
    focus: true
    // A popup does not take the page's font: texts as written here too, never
    // in the style's capitals for buttons.
    font.capitalization: Font.MixedCase
    closePolicy: holdsInput ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // What a person picked in the dialog that is no text in a field (ticks,
    // a count, a list of entries); the fields' texts it watches by itself.
    property var input
    // Set while a field's text or the input differs from what the dialog
    // opened with: a click beside it then leaves it open, so that nothing
    // typed or picked is lost unasked.
    readonly property bool holdsInput: inputWatch.changed
    DialogInput {
        id: inputWatch
        dialog: dialog
        input: dialog.input
    }
    // The item that takes the keys from the moment the dialog shows, not only
    // once it has finished opening: what a fast hand types at once lands there.
    property Item keysTo: null
    onVisibleChanged: if (visible && keysTo) keysTo.forceActiveFocus(Qt.PopupFocusReason)
    // The mouse is over the dialog now, not over the button that opened it.
    onAboutToShow: Ui.leaveHoverUnder(dialog)
    // Centred in the window below the title bar, which lies above every dialog.
    readonly property real frameTop: WindowControls.barHeight
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round(frameTop + (parent.height - frameTop - height) / 2) : 0
    margins: 40
    topMargin: frameTop + 40
    // Never wider than the window between the margins. A text in a dialog is
    // a DialogText, whose width is that of its wrapped lines, so no dialog
    // grows to the width of a text in one line.
    width: parent ? Math.min(implicitWidth, parent.width - leftMargin - rightMargin) : implicitWidth
    // Never taller than the room between the margins: the content scrolls instead.
    height: parent ? Math.min(implicitHeight, parent.height - topMargin - bottomMargin) : implicitHeight

    // Drawn by hand: the elevation effect of the style needs a GPU.
    background: Rectangle {
        radius: 16
        color: Theme.surfaceContainerHigh
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.outlineVariant
    }

    // The style lays the title and the button row on plates of their own,
    // square-cornered and opaque, over the frame: its rounded corners came out
    // square and its rim showed only beside the content. The frame alone
    // draws the dialog; the plates keep their size.
    function hidePlate(part) {
        if (part && part.background) part.background.visible = false
    }
    onHeaderChanged: hidePlate(header)
    onFooterChanged: hidePlate(footer)
    Component.onCompleted: {
        hidePlate(header)
        hidePlate(footer)
    }
    // The buttons keep the content's distance from the sides: the style's
    // 8 px put a filled button's pill close to the rim, off the content's edge.
    Binding {
        target: dialog.footer
        property: "leftPadding"
        value: dialog.leftPadding
        when: dialog.footer instanceof DialogButtonBox
    }
    Binding {
        target: dialog.footer
        property: "rightPadding"
        value: dialog.rightPadding
        when: dialog.footer instanceof DialogButtonBox
    }

    Overlay.modal: Rectangle { color: Ui.alpha("black", Theme.dark ? 0.6 : 0.4) }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surfaceContainerHigh
    Material.foreground: Theme.onSurface
    Material.primary: Theme.primary
    Material.accent: Theme.primary
}
