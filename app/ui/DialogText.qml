import QtQuick
import QtQuick.Controls
import Quillon

// The text of a dialog. A dialog takes its body's implicit width, and a
// label's is the width of its text in one line: this body is only as wide as
// that, at most `maxWidth`, so a long text wraps instead of widening the dialog.
Item {
    id: body
    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property real maxWidth: 480
    readonly property alias lineCount: label.lineCount

    implicitWidth: Math.min(label.implicitWidth, maxWidth)
    implicitHeight: label.implicitHeight

    Label {
        id: label
        width: body.width
        wrapMode: Text.Wrap
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
    }
}
