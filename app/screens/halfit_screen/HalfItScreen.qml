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
    logic: logic

    HalfItScreenState { id: logic; view: page; players: page.players }

    scoreView: HalfItTable { logic: logic }

    pad: logic.running ? numPad : null
    kbArea: logic.running ? keyboard : null

    property Item numPad: NumPad {
        text: logic.typed
        hint: "Punkte"
        extraLabel: "Daneben – halbieren"
        extraIcon: "split"
        onDigit: (d) => logic.tap(d)
        onBackspace: logic.back()
        onOk: logic.submitInput()
        onExtra: logic.submit(0)
    }
    property Item keyboard: KbInputArea {
        box.hint: logic.inputHint
        box.text: logic.typed
        box.thrower: logic.thrower
        shortcuts: logic.shortcuts
    }
}
