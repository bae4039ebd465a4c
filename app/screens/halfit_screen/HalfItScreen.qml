import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A Half-It game: the score table around the current round, and the pad or
// the keyboard for the points of each turn.
TrainingFrame {
    id: page
    objectName: "halfItScreen"
    // The seat names in throwing order.
    property var players: []
    logic: state

    HalfItScreenState { id: state; view: page; players: page.players }

    scoreView: HalfItTable { logic: state }

    pad: state.running ? numPad : null
    kbArea: state.running ? keyboard : null

    property Item numPad: NumPad {
        text: state.typed
        hint: "Punkte"
        extraLabel: "Daneben – halbieren"
        extraIcon: "split"
        onDigit: (d) => state.tap(d)
        onBackspace: state.back()
        onOk: state.submitInput()
        onExtra: state.submit(0)
    }
    property Item keyboard: KbInputArea {
        box.hint: state.inputHint
        box.text: state.typed
        box.thrower: state.thrower
        shortcuts: state.shortcuts
    }
}
