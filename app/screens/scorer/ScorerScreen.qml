import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The online scorer of one game held on the league server: the top bar with
// the queue badge, the starter swap and undo; the keyboard scorer or the two
// score panels with a pad; the win banner. All of it reads the state; every
// input goes back to it.
Page {
    id: page
    objectName: "scorerScreen"
    property int gameId: 0
    property int fixtureId: 0
    property var players: ({})
    property string homeTeamName: ""
    property string awayTeamName: ""
    property var tournamentId: null
    property bool training: false
    readonly property alias logic: logic

    background: null
    StackView.onActivated: Ui.takeKeys(keys)

    ScorerScreenState {
        id: logic
        view: page
        gameId: page.gameId
        fixtureId: page.fixtureId
        players: page.players
        homeTeamName: page.homeTeamName
        awayTeamName: page.awayTeamName
        tournamentId: page.tournamentId
        training: page.training
    }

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
                title: (logic.loaded, logic.legsToWin, logic.hasTurn, logic.keyboardLayout, logic.dartInput,
                        logic.titleFor(bar.windowWidth, bar.windowHeight))
            }
            Rectangle {
                id: badge
                objectName: "offline-badge"
                visible: logic.badgeShown
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: badgeRow.implicitWidth + 20
                implicitHeight: 30
                radius: 15
                color: logic.badgeOffline ? "#FFB74D" : "#E3F2FD"
                RowLayout {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 6
                    GlyphIcon {
                        implicitWidth: 18
                        implicitHeight: 18
                        name: logic.badgeOffline ? "cloudOff" : "cloudUpload"
                        color: "black"
                    }
                    Label {
                        objectName: "offline-badge-text"
                        text: logic.badgeText
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: "black"
                    }
                }
            }
            ScorerSwapButton {
                objectName: "scorer-swap"
                visible: logic.loaded && logic.canSwap
                available: !logic.busy
                label: logic.swapLabel
                onActivated: logic.swap()
            }
            BarButton {
                id: undoButton
                objectName: "scorer-undo"
                visible: logic.loaded
                focusPolicy: Qt.NoFocus
                enabled: !logic.busy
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

    // The bar under the panels: only for a finished game.
    property Item finishedBar: Rectangle {
        objectName: "finished-bar"
        implicitHeight: 44
        radius: 10
        color: Theme.surfaceContainerHighest
        Label {
            objectName: "finished-text"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: logic.finishedText
            font.weight: Font.Bold
            font.pixelSize: 18
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
            color: "#1FA97C"
        }
    }

    BusyIndicator {
        objectName: "scorer-spinner"
        anchors.centerIn: parent
        visible: !logic.loaded
        running: visible
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        visible: logic.loaded
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => {
            const id = Hotkeys.keyId(event.key, event.modifiers, event.nativeScanCode)
            event.accepted = id !== null && logic.key(id, event.isAutoRepeat)
        }

        ScorerBody {
            id: body
            anchors.fill: parent
            readonly property var lay: (logic.keyboardLayout, logic.dartInput, logic.layoutFor(width, height))

            Loader {
                anchors.fill: parent
                active: logic.loaded && body.lay.keyboard
                sourceComponent: KeyboardScorer {
                    objectName: "scorer-keyboard"
                    sides: logic.kbSides
                    legsToWin: logic.legsToWin
                    title: logic.keyboardTitle
                    text: logic.input
                    thrower: logic.thrower
                    shortcuts: logic.shortcuts
                    locked: logic.locked
                    editable: logic.canEdit
                    onEdit: (side, index) => logic.editVisit(side, index)
                    suggestion: SuggestionSlot { child: logic.finishedText === "" ? null : page.finishedBar }
                }
            }

            Loader {
                anchors.fill: parent
                active: logic.loaded && !body.lay.keyboard
                sourceComponent: Item {
                    readonly property real margin: body.lay.landscape ? (height < 480 ? 8 : 12) : 10
                    readonly property real gap: body.lay.landscape ? margin : 8
                    Item {
                        id: scores
                        x: parent.margin
                        y: parent.margin
                        width: body.lay.landscape ? parent.width - 2 * parent.margin - parent.gap - body.lay.padWidth
                                                  : parent.width - 2 * parent.margin
                        height: body.lay.landscape ? parent.height - 2 * parent.margin
                                                   : parent.height - 2 * parent.margin - parent.gap - body.lay.padHeight
                        ColumnLayout {
                            anchors.fill: parent
                            spacing: 0
                            RowLayout {
                                objectName: "scorer-panels"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                spacing: 10
                                Repeater {
                                    model: 2
                                    ScorePanel {
                                        required property int index
                                        readonly property var p: logic.panels[index] || ({})
                                        objectName: "scorer-panel-" + index
                                        Layout.fillWidth: true
                                        Layout.fillHeight: true
                                        Layout.preferredWidth: 1
                                        mark: p.mark || "none"
                                        header: p.header || ""
                                        keepHeaderRow: !!((logic.panels[0] || {}).header || (logic.panels[1] || {}).header)
                                        names: p.names || []
                                        active: p.active || false
                                        winner: p.winner || false
                                        legs: p.legs || 0
                                        legsToWin: logic.legsToWin
                                        rest: p.rest || 0
                                        entries: p.entries || []
                                        last: p.last || "–"
                                        darts: p.darts || 0
                                        average: p.average || "–"
                                        startsLeg: false
                                        editable: logic.canEdit
                                        onEdit: (entry) => logic.editVisit(index, entry)
                                    }
                                }
                            }
                            SuggestionSlot {
                                Layout.fillWidth: true
                                child: logic.finishedText === "" ? null : page.finishedBar
                            }
                        }
                    }
                    Loader {
                        x: body.lay.landscape ? scores.x + scores.width + parent.gap : parent.margin
                        y: body.lay.landscape ? parent.margin : scores.y + scores.height + parent.gap
                        width: body.lay.landscape ? body.lay.padWidth : parent.width - 2 * parent.margin
                        height: body.lay.landscape ? parent.height - 2 * parent.margin : body.lay.padHeight
                        sourceComponent: logic.dartInput && logic.hasTurn ? dartPad : totalPad
                    }
                }
            }

            WinBanner {
                visible: logic.bannerShown
                winner: logic.winnerName
                subtitle: logic.winSubtitle
                secondsLeft: logic.secondsLeft
                onShow: logic.showSummaryNow()
                onUndo: {
                    logic.undoNow()
                    // The tapped button took the focus and hides with the banner: the keys go on.
                    keys.forceActiveFocus()
                }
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
            disabled: logic.finished || logic.busy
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
            masterOut: false
            doubleIn: false
            locked: logic.finished || logic.busy
            resetKey: logic.padResetKey
            onSubmit: (total) => logic.enterDarts(total)
            onCheckout: (darts) => logic.finish(darts)
        }
    }
}
