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
    logic: screenState

    HalfItScreenState { id: screenState; view: page; players: page.players }

    scoreView: HalfItTable { logic: screenState }

    pad: screenState.running ? numPad : null
    kbArea: screenState.running ? keyboard : null

    property Item numPad: NumPad {
        text: screenState.typed
        hint: "Punkte"
        extraLabel: "Daneben – halbieren"
        extraIcon: "split"
        onDigit: (d) => screenState.tap(d)
        onBackspace: screenState.back()
        onOk: screenState.submitInput()
        onExtra: screenState.submit(0)
    }
    property Item keyboard: KbInputArea {
        box.hint: screenState.inputHint
        box.text: screenState.typed
        box.thrower: screenState.thrower
        shortcuts: screenState.shortcuts
    }
}
