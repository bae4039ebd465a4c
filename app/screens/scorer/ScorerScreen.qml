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
    readonly property ScorerScreenState s: state

    background: null
    StackView.onActivated: Ui.takeKeys(keys)

    ScorerScreenState {
        id: state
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
                onClicked: page.s.requestLeave()
            }
            ScorerTitle {
                objectName: "scorer-title"
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: (page.s.loaded, page.s.legsToWin, page.s.hasTurn, page.s.keyboardLayout, page.s.dartInput,
                        page.s.titleFor(bar.windowWidth, bar.windowHeight))
            }
            Rectangle {
                id: badge
                objectName: "offline-badge"
                visible: page.s.badgeShown
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: badgeRow.implicitWidth + 20
                implicitHeight: 30
                radius: 15
                color: page.s.badgeOffline ? "#FFB74D" : "#E3F2FD"
                RowLayout {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 6
                    GlyphIcon {
                        implicitWidth: 18
                        implicitHeight: 18
                        name: page.s.badgeOffline ? "cloudOff" : "cloudUpload"
                        color: "black"
                    }
                    Label {
                        objectName: "offline-badge-text"
                        text: page.s.badgeText
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: "black"
                    }
                }
            }
            ScorerSwapButton {
                objectName: "scorer-swap"
                visible: page.s.loaded && page.s.canSwap
                available: !page.s.busy
                label: page.s.swapLabel
                onActivated: page.s.swap()
            }
            BarButton {
                id: undoButton
                objectName: "scorer-undo"
                visible: page.s.loaded
                focusPolicy: Qt.NoFocus
                enabled: !page.s.busy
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
            text: page.s.finishedText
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
        visible: !page.s.loaded
        running: visible
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        visible: page.s.loaded
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => {
            const id = Hotkeys.keyId(event.key, event.modifiers, event.nativeScanCode)
            event.accepted = id !== null && page.s.key(id, event.isAutoRepeat)
        }

        ScorerBody {
            id: body
            anchors.fill: parent
            readonly property var lay: (page.s.keyboardLayout, page.s.dartInput, page.s.layoutFor(width, height))

            Loader {
                anchors.fill: parent
                active: page.s.loaded && body.lay.keyboard
                sourceComponent: KeyboardScorer {
                    objectName: "scorer-keyboard"
                    sides: page.s.kbSides
                    legsToWin: page.s.legsToWin
                    title: page.s.keyboardTitle
                    text: page.s.input
                    thrower: page.s.thrower
                    shortcuts: page.s.shortcuts
                    locked: page.s.locked
                    editable: page.s.canEdit
                    onEdit: (side, index) => page.s.editVisit(side, index)
                    suggestion: SuggestionSlot { child: page.s.finishedText === "" ? null : page.finishedBar }
                }
            }

            Loader {
                anchors.fill: parent
                active: page.s.loaded && !body.lay.keyboard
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
                                        readonly property var p: page.s.panels[index] || ({})
                                        objectName: "scorer-panel-" + index
                                        Layout.fillWidth: true
                                        Layout.fillHeight: true
                                        Layout.preferredWidth: 1
                                        mark: p.mark || "none"
                                        header: p.header || ""
                                        keepHeaderRow: !!((page.s.panels[0] || {}).header || (page.s.panels[1] || {}).header)
                                        names: p.names || []
                                        active: p.active || false
                                        winner: p.winner || false
                                        legs: p.legs || 0
                                        legsToWin: page.s.legsToWin
                                        rest: p.rest || 0
                                        entries: p.entries || []
                                        last: p.last || "–"
                                        darts: p.darts || 0
                                        average: p.average || "–"
                                        startsLeg: false
                                        editable: page.s.canEdit
                                        onEdit: (entry) => page.s.editVisit(index, entry)
                                    }
                                }
                            }
                            SuggestionSlot {
                                Layout.fillWidth: true
                                child: page.s.finishedText === "" ? null : page.finishedBar
                            }
                        }
                    }
                    Loader {
                        x: body.lay.landscape ? scores.x + scores.width + parent.gap : parent.margin
                        y: body.lay.landscape ? parent.margin : scores.y + scores.height + parent.gap
                        width: body.lay.landscape ? body.lay.padWidth : parent.width - 2 * parent.margin
                        height: body.lay.landscape ? parent.height - 2 * parent.margin : body.lay.padHeight
                        sourceComponent: page.s.dartInput && page.s.hasTurn ? dartPad : totalPad
                    }
                }
            }

            WinBanner {
                visible: page.s.bannerShown
                winner: page.s.winnerName
                subtitle: page.s.winSubtitle
                secondsLeft: page.s.secondsLeft
                onShow: page.s.showSummaryNow()
                onUndo: {
                    page.s.undoNow()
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
            text: page.s.input
            quickScores: page.s.quickScores
            minDarts: page.s.minCheckout
            disabled: page.s.finished || page.s.busy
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
            masterOut: false
            doubleIn: false
            locked: page.s.finished || page.s.busy
            resetKey: page.s.padResetKey
            onSubmit: (total) => page.s.enterDarts(total)
            onCheckout: (darts) => page.s.finish(darts)
        }
    }
}
