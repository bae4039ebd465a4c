import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A small scorer built from the score controls alone, for the tests: the
// demo object (C++, in the test) holds the game and does what a screen does
// with the controls' signals. `mode` picks the input: "keyboard", "total",
// "darts" or "training".
Page {
    id: page
    objectName: "controlsDemo"
    required property QtObject demo
    background: null

    property Item suggestionBar: Rectangle {
        objectName: "suggestion-bar"
        implicitHeight: 44
        radius: 10
        color: Theme.surfaceContainerHighest
        Text {
            objectName: "suggestion-text"
            anchors.centerIn: parent
            text: page.demo.suggestion
            font.bold: true
            font.pixelSize: 18
            color: Theme.brandGreen
        }
    }

    header: ToolBar {
        background: Rectangle { color: Theme.surface }
        RowLayout {
            anchors.fill: parent
            ScorerTitle { Layout.fillWidth: true; Layout.leftMargin: 16; title: page.demo.title }
            ToolButton { objectName: "demo-addBot"; text: "Gegen den Computer"; onClicked: page.demo.addBot() }
        }
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => {
            const id = Hotkeys.keyId(event.key, event.modifiers, event.nativeScanCode)
            event.accepted = id !== null && page.demo.onKey(id, event.isAutoRepeat)
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10

            BotTile {
                objectName: "demo-botTile"
                visible: page.demo.botLevel !== ""
                Layout.fillWidth: true
                levelId: page.demo.botLevel
                removable: true
                onRemove: page.demo.removeBot()
            }

            // The keyboard arrangement.
            KeyboardScorer {
                visible: page.demo.mode === "keyboard"
                Layout.fillWidth: true
                Layout.fillHeight: true
                sides: page.demo.sides
                legsToWin: page.demo.legsToWin
                title: page.demo.boardTitle
                text: page.demo.input
                thrower: page.demo.thrower
                shortcuts: page.demo.shortcuts
                locked: page.demo.locked
                editable: !page.demo.locked
                onEdit: (side, index) => page.demo.editVisit(side, index)
                suggestion: SuggestionSlot { child: page.demo.suggestion === "" ? null : page.suggestionBar }
            }

            // The touch arrangements: two panels beside the chosen pad.
            RowLayout {
                visible: page.demo.mode === "total" || page.demo.mode === "darts"
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 12
                Repeater {
                    model: 2
                    ScorePanel {
                        required property int index
                        readonly property var p: page.demo.panels[index]
                        objectName: "demo-panel-" + index
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        mark: p.mark
                        names: p.names
                        active: p.active
                        winner: p.winner
                        legs: p.legs
                        legsToWin: page.demo.legsToWin
                        rest: p.rest
                        entries: p.entries
                        last: p.last
                        darts: p.darts
                        average: p.average
                        startsLeg: p.startsLeg
                        editable: !page.demo.locked
                        onEdit: (entry) => page.demo.editVisit(index, entry)
                    }
                }
                ScorerPad {
                    visible: page.demo.mode === "total"
                    Layout.preferredWidth: 380
                    Layout.fillHeight: true
                    text: page.demo.input
                    quickScores: page.demo.quickScores
                    minDarts: page.demo.minDarts
                    disabled: page.demo.locked
                    hasRest: true
                    onDigit: (d) => page.demo.tap(d)
                    onBackspace: page.demo.backspace()
                    onSubmit: (score) => page.demo.submit(score)
                    onFinish: (n) => page.demo.finishWith(n)
                    onRest: page.demo.submitRest()
                }
                DartPad {
                    visible: page.demo.mode === "darts"
                    Layout.preferredWidth: 380
                    Layout.fillHeight: true
                    rest: page.demo.rest
                    doubleOut: true
                    locked: page.demo.locked
                    resetKey: page.demo.resetKey
                    onSubmit: (total) => page.demo.submitVisit(total, 3)
                    onCheckout: (darts) => page.demo.finishWith(darts)
                }
            }

            // A training page: one rest to check out, with the numeric pad.
            GameLayout {
                visible: page.demo.mode === "training"
                Layout.fillWidth: true
                Layout.fillHeight: true
                scoreView: RowLayout {
                    objectName: "demo-trainingScore"
                    spacing: 10
                    StatTile { objectName: "demo-target"; Layout.fillWidth: true; Layout.fillHeight: true; label: "Ziel"; value: "121"; highlight: true; valueColor: Theme.brandGreen }
                    StatTile { objectName: "demo-rest"; Layout.fillWidth: true; Layout.fillHeight: true; label: "Rest"; value: String(page.demo.trainingRest); caption: page.demo.trainingLine }
                }
                inputView: NumPad {
                    text: page.demo.input
                    hint: "Aufnahme"
                    hasRest: true
                    hasCheckout: true
                    checkoutMinDarts: page.demo.trainingMinDarts
                    onDigit: (d) => page.demo.tap(d)
                    onBackspace: page.demo.backspace()
                    onOk: page.demo.submitTraining()
                    onCheckout: (n) => page.demo.checkoutTraining(n)
                    onRest: page.demo.restTraining()
                }
                kbArea: KbInputArea {
                    box.hint: "Punkte tippen"
                    box.label: "Aufnahme"
                    box.text: page.demo.input
                    shortcuts: page.demo.trainingShortcuts
                }
            }
        }
    }
}
