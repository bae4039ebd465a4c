import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The local X01 scorer: top bar, the score panels or the keyboard scorer with
// the input the space allows, and the banners of a won game or a finished
// Kratzer heat. All of it reads the state; every input goes back to it.
Page {
    id: page
    objectName: "localScorerScreen"
    // A LocalScorerGame: the game, and the heat of a tournament.
    required property var game
    readonly property alias logic: logic

    background: null
    LocalScorerScreenState {
        id: logic
        view: page
        game: page.game
    }
    StackView.onActivated: Ui.takeKeys(keys)

    header: ScorerToolBar {
        id: bar
        objectName: "scorer-toolbar"
        RowLayout {
            anchors.fill: parent
            spacing: 4
            BarButton {
                objectName: "scorer-back"
                focusPolicy: Qt.NoFocus
                ToolTip.visible: hovered
                ToolTip.text: "Zurück"
                contentItem: Label {
                    text: "‹"
                    font.pixelSize: 30
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.onSurface
                }
                onClicked: logic.requestLeave()
            }
            ScorerTitle {
                objectName: "scorer-title"
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: (logic.title, logic.legNo, logic.keyboardLayout, logic.dartInput, logic.toolbarTitleFor(bar.windowWidth, bar.windowHeight))
            }
            ScorerSwapButton {
                objectName: "scorer-swap"
                visible: logic.canSwap
                label: logic.swapLabel
                onActivated: logic.swapStarter()
            }
            BarButton {
                id: undoButton
                objectName: "scorer-undo"
                focusPolicy: Qt.NoFocus
                enabled: logic.canUndo
                ToolTip.visible: hovered
                ToolTip.text: logic.undoTooltip
                contentItem: GlyphIcon {
                    implicitWidth: 24
                    implicitHeight: 24
                    name: "undo"
                    color: undoButton.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38)
                }
                onClicked: logic.requestUndo()
            }
        }
    }

    // The line under the panels: the bot's darts, the finish, or the result.
    property Item suggestionBar: Rectangle {
        objectName: "suggestion-bar"
        implicitHeight: 44
        radius: 10
        color: logic.revealing ? Ui.alpha(Theme.brandGreen, 30 / 255) : Theme.surfaceContainerHighest
        Label {
            objectName: "suggestion-text"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: logic.suggestionLine
            font.weight: Font.Bold
            font.pixelSize: 18
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
            color: Theme.brandGreen
        }
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => {
            const id = Hotkeys.keyId(event.key, event.modifiers, event.nativeScanCode)
            event.accepted = id !== null && logic.key(id, event.isAutoRepeat)
        }

        ScorerBody {
            id: body
            anchors.fill: parent
            readonly property var lay: (logic.keyboardLayout, logic.dartInput, logic.layoutFor(width, height))

            // Two seats at the keyboard.
            Loader {
                anchors.fill: parent
                active: body.lay.arrangement === "keyboard"
                sourceComponent: KeyboardScorer {
                    objectName: "scorer-keyboard"
                    sides: logic.kbSides
                    legsToWin: logic.pipCount
                    title: logic.keyboardTitle
                    text: logic.input
                    thrower: logic.thrower
                    shortcuts: logic.shortcuts
                    locked: logic.locked
                    editable: logic.canEdit
                    onEdit: (side, index) => logic.editVisit(side, index)
                    suggestion: SuggestionSlot { child: logic.suggestionLine === "" ? null : page.suggestionBar }
                }
            }

            // Any other number of seats at the keyboard.
            Loader {
                anchors.fill: parent
                active: body.lay.arrangement === "keyboardPanels"
                sourceComponent: ColumnLayout {
                    spacing: 0
                    ScorerPanels {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 16
                        scorer: logic
                        columns: logic.seatCount
                    }
                    SuggestionSlot {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        child: logic.suggestionLine === "" ? null : page.suggestionBar
                    }
                    KbInputBox {
                        objectName: "scorer-kbInput"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 10
                        hint: "Punkte tippen"
                        text: logic.input
                        thrower: logic.thrower
                        locked: logic.locked
                    }
                    KbShortcutBar {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 12
                        Layout.bottomMargin: 12
                        shortcuts: logic.shortcuts
                    }
                }
            }

            // Touch: panels with the pad below (portrait) or beside them.
            Loader {
                anchors.fill: parent
                active: body.lay.arrangement === "touch"
                sourceComponent: Item {
                    Item {
                        id: scores
                        x: body.lay.margin
                        y: body.lay.margin
                        width: body.lay.landscape ? parent.width - 2 * body.lay.margin - body.lay.gap - body.lay.padWidth
                                                  : parent.width - 2 * body.lay.margin
                        height: body.lay.landscape ? parent.height - 2 * body.lay.margin
                                                   : parent.height - 2 * body.lay.margin - body.lay.gap - body.lay.padHeight
                        ColumnLayout {
                            anchors.fill: parent
                            spacing: 0
                            ScorerPanels {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                scorer: logic
                                columns: body.lay.columns
                            }
                            SuggestionSlot {
                                Layout.fillWidth: true
                                child: logic.suggestionLine === "" ? null : page.suggestionBar
                            }
                        }
                    }
                    Loader {
                        x: body.lay.landscape ? scores.x + scores.width + body.lay.gap : body.lay.margin
                        y: body.lay.landscape ? body.lay.margin : scores.y + scores.height + body.lay.gap
                        width: body.lay.landscape ? body.lay.padWidth : parent.width - 2 * body.lay.margin
                        height: body.lay.landscape ? parent.height - 2 * body.lay.margin : body.lay.padHeight
                        sourceComponent: logic.dartInput ? dartPad : totalPad
                    }
                }
            }

            WinBanner {
                visible: logic.countdownRunning && logic.winnerName !== ""
                winner: logic.winnerName
                subtitle: logic.winSubtitle
                secondsLeft: logic.winSeconds
                onShow: logic.showSummaryNow()
                onUndo: logic.undo()
            }
            KratzerBanner {
                visible: logic.kratzerFinished
                name: logic.winnerName
                result: logic.kratzerResult
                sending: logic.sending
                onSend: logic.sendResult()
                onUndo: logic.undo()
            }
        }
    }

    Component {
        id: totalPad
        ScorerPad {
            objectName: "scorer-pad"
            text: logic.input
            quickScores: logic.quickScores
            minDarts: logic.minCheckout
            disabled: logic.locked
            hasRest: true
            onDigit: (d) => logic.tap(d)
            onBackspace: logic.backspace()
            onSubmit: (score) => score === undefined || score === null ? logic.enter() : logic.enterScore(score)
            onFinish: (n) => logic.finish(n)
            onRest: logic.enterRest()
        }
    }

    Component {
        id: dartPad
        DartPad {
            objectName: "scorer-dartPad"
            rest: logic.turnRest
            doubleOut: logic.doubleOut
            masterOut: logic.masterOut
            doubleIn: logic.turnNeedsIn
            locked: logic.locked
            resetKey: logic.padResetKey
            onSubmit: (total) => logic.enterDarts(total)
            onCheckout: (darts) => logic.finish(darts)
        }
    }
}
