import QtQuick
import QtQuick.Controls
import Quillon

// The bottom bar of a result page: take the last input back, play again,
// or finish; centred, wrapping when narrow.
Rectangle {
    id: bar
    property QtObject summary
    property string undoLabel: "Letzte Eingabe zurück"
    property string againLabel: "Nochmal"
    property string againResult: "again"

    implicitHeight: buttons.implicitHeight + 20
    color: Theme.background

    CenteredFlow {
        id: buttons
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 10
        lineSpacing: 10
        DialogButton {
            objectName: "summary-undo"
            text: bar.undoLabel
            glyph: "undo"
            onClicked: bar.summary.close("undo")
        }
        DialogButton {
            objectName: "summary-again"
            text: bar.againLabel
            glyph: "replay"
            onClicked: bar.summary.close(bar.againResult)
        }
        DialogButton {
            objectName: "summary-done"
            text: "Fertig"
            glyph: "check"
            filled: true
            onClicked: bar.summary.close("done")
        }
    }
}
