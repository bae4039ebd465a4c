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
    readonly property LocalScorerScreenState s: logic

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
                onClicked: page.s.requestLeave()
            }
            ScorerTitle {
                objectName: "scorer-title"
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: (page.s.title, page.s.legNo, page.s.keyboardLayout, page.s.dartInput, page.s.toolbarTitleFor(bar.windowWidth, bar.windowHeight))
            }
            ScorerSwapButton {
                objectName: "scorer-swap"
                visible: page.s.canSwap
                label: page.s.swapLabel
                onActivated: page.s.swapStarter()
            }
            BarButton {
                id: undoButton
                objectName: "scorer-undo"
                focusPolicy: Qt.NoFocus
                enabled: page.s.canUndo
                ToolTip.visible: hovered
                ToolTip.text: page.s.undoTooltip
                contentItem: GlyphIcon {
                    implicitWidth: 24
                    implicitHeight: 24
                    name: "undo"
                    color: undoButton.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38)
                }
                onClicked: page.s.requestUndo()
            }
        }
    }

    // The line under the panels: the bot's darts, the finish, or the result.
    property Item suggestionBar: Rectangle {
        objectName: "suggestion-bar"
        implicitHeight: 44
        radius: 10
        color: page.s.revealing ? Ui.alpha(Theme.brandGreen, 30 / 255) : Theme.surfaceContainerHighest
        Label {
            objectName: "suggestion-text"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: page.s.suggestionLine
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
            event.accepted = id !== null && page.s.key(id, event.isAutoRepeat)
        }

        ScorerBody {
            id: body
            anchors.fill: parent
            readonly property var lay: (page.s.keyboardLayout, page.s.dartInput, page.s.layoutFor(width, height))

            // Two seats at the keyboard.
            Loader {
                anchors.fill: parent
                active: body.lay.arrangement === "keyboard"
                sourceComponent: KeyboardScorer {
                    objectName: "scorer-keyboard"
                    sides: page.s.kbSides
                    legsToWin: page.s.pipCount
                    title: page.s.keyboardTitle
                    text: page.s.input
                    thrower: page.s.thrower
                    shortcuts: page.s.shortcuts
                    locked: page.s.locked
                    editable: page.s.canEdit
                    onEdit: (side, index) => page.s.editVisit(side, index)
                    suggestion: SuggestionSlot { child: page.s.suggestionLine === "" ? null : page.suggestionBar }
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
                        scorer: page.s
                        columns: page.s.seatCount
                    }
                    SuggestionSlot {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        child: page.s.suggestionLine === "" ? null : page.suggestionBar
                    }
                    KbInputBox {
                        objectName: "scorer-kbInput"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 10
                        hint: "Punkte tippen"
                        text: page.s.input
                        thrower: page.s.thrower
                        locked: page.s.locked
                    }
                    KbShortcutBar {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 12
                        Layout.bottomMargin: 12
                        shortcuts: page.s.shortcuts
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
                                scorer: page.s
                                columns: body.lay.columns
                            }
                            SuggestionSlot {
                                Layout.fillWidth: true
                                child: page.s.suggestionLine === "" ? null : page.suggestionBar
                            }
                        }
                    }
                    Loader {
                        x: body.lay.landscape ? scores.x + scores.width + body.lay.gap : body.lay.margin
                        y: body.lay.landscape ? body.lay.margin : scores.y + scores.height + body.lay.gap
                        width: body.lay.landscape ? body.lay.padWidth : parent.width - 2 * body.lay.margin
                        height: body.lay.landscape ? parent.height - 2 * body.lay.margin : body.lay.padHeight
                        sourceComponent: page.s.dartInput ? dartPad : totalPad
                    }
                }
            }

            WinBanner {
                visible: page.s.countdownRunning && page.s.winnerName !== ""
                winner: page.s.winnerName
                subtitle: page.s.winSubtitle
                secondsLeft: page.s.winSeconds
                onShow: page.s.showSummaryNow()
                onUndo: page.s.undo()
            }
            KratzerBanner {
                visible: page.s.kratzerFinished
                name: page.s.winnerName
                result: page.s.kratzerResult
                sending: page.s.sending
                onSend: page.s.sendResult()
                onUndo: page.s.undo()
            }
        }
    }

    Component {
        id: totalPad
        ScorerPad {
            objectName: "scorer-pad"
            text: page.s.input
            quickScores: page.s.quickScores
            minDarts: page.s.minCheckout
            disabled: page.s.locked
            hasRest: true
            onDigit: (d) => page.s.tap(d)
            onBackspace: page.s.backspace()
            onSubmit: (score) => score === undefined || score === null ? page.s.enter() : page.s.enterScore(score)
            onFinish: (n) => page.s.finish(n)
            onRest: page.s.enterRest()
        }
    }

    Component {
        id: dartPad
        DartPad {
            objectName: "scorer-dartPad"
            rest: page.s.turnRest
            doubleOut: page.s.doubleOut
            masterOut: page.s.masterOut
            doubleIn: page.s.turnNeedsIn
            locked: page.s.locked
            resetKey: page.s.padResetKey
            onSubmit: (total) => page.s.enterDarts(total)
            onCheckout: (darts) => page.s.finish(darts)
        }
    }
}
