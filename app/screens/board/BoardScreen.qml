import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Boardbereich": the fixture played at this venue, then the game due on this
// device's board with its bull-off.
Page {
    id: page
    objectName: "boardScreen"
    background: Rectangle { color: Theme.background }

    BoardScreenState {
        id: logic
        view: page
        onCycleRestarted: bar.restart()
    }

    header: Column {
        PageBar {
            width: parent.width
            title: logic.title
            BarButton {
                objectName: "board-change-fixture"
                visible: logic.fixtureChosen
                contentItem: MaterialIcon { name: "swap_horiz" }
                onClicked: logic.choose(-1)
                ToolTip.visible: hovered
                ToolTip.text: "Begegnung wechseln"
            }
            BarButton {
                objectName: "board-refresh"
                contentItem: MaterialIcon { name: "refresh" }
                onClicked: logic.refresh()
                ToolTip.visible: hovered
                ToolTip.text: "Aktualisieren"
            }
        }
        PollBar {
            id: bar
            objectName: "board-refresh-bar"
            visible: logic.hasBoard
            width: parent.width
            duration: logic.pollMs
        }
    }

    DisplayIdle {
        objectName: "board-idle"
        anchors.fill: parent
        idle: logic.idleBoard

        BoardMessage {
            objectName: "board-noBoard"
            anchors.fill: parent
            visible: logic.page === "noBoard"
            icon: "settings"
            title: "Kein Board eingestellt"
            text: "Lege in den Einstellungen fest, an welchem Board dieses Gerät steht."
            BoardActionButton {
                objectName: "board-settings"
                iconName: "settings"
                text: "Einstellungen"
                onClicked: logic.openSettings()
            }
        }

        BusyIndicator {
            objectName: "board-spinner"
            anchors.centerIn: parent
            visible: logic.page === "loading"
            running: visible
        }

        BoardMessage {
            objectName: "board-error"
            anchors.fill: parent
            visible: logic.page === "error"
            icon: logic.loginRefused ? "lock_outline" : "cloud_off"
            title: logic.loginRefused ? "Anmeldung abgelaufen" : "Keine Verbindung"
            text: logic.errorText
            // A retry cannot help once the server no longer takes the login.
            BoardActionButton {
                objectName: logic.loginRefused ? "board-login" : "board-retry"
                filled: logic.loginRefused
                text: logic.loginRefused ? "Neu anmelden" : "Erneut versuchen"
                onClicked: logic.loginRefused ? logic.loginAgain() : logic.load()
            }
        }

        // Only the tiles in sight are made and drawn: a long list costs a
        // waiting device no more at each step of the poll bar than a short one.
        ListView {
            id: fixtureList
            objectName: "board-fixtures"
            anchors.fill: parent
            visible: logic.page === "fixtures"
            clip: true
            ScrollBar.vertical: ScrollBar { objectName: "board-fixtures-bar" }
            // No current row: a list that shrinks under a reader far down
            // would send the current row's (unseen) highlight back up at
            // 400 px a second, drawing frames all the way.
            currentIndex: -1
            model: logic.fixtures
            spacing: 12
            topMargin: 24
            bottomMargin: 24
            readonly property real tileWidth: Math.min(width - 32, 820)
            header: Label {
                x: (fixtureList.width - fixtureList.tileWidth) / 2
                width: fixtureList.tileWidth
                bottomPadding: 12
                text: "Begegnung wählen"
                color: Theme.onSurface
                font.pixelSize: 20
                font.weight: Font.Medium
            }
            delegate: FixtureTile {
                required property var modelData
                required property int index
                objectName: "board-fixture-" + modelData.id
                x: (fixtureList.width - width) / 2
                width: fixtureList.tileWidth
                fixture: modelData
                ownTap: true
                highlight: true
                onTapped: logic.choose(index)
            }
        }

        BoardMessage {
            objectName: "board-noFixtures"
            anchors.fill: parent
            visible: logic.page === "noFixtures"
            icon: "event_busy"
            title: "Keine anstehenden Heimspiele"
        }

        ScoreboardView {
            objectName: "board-waiting"
            anchors.fill: parent
            visible: logic.page === "waiting" && logic.desktop
            board: logic.waitingBoard
        }
        BoardMessage {
            objectName: "board-waiting-message"
            anchors.fill: parent
            visible: logic.page === "waiting" && !logic.desktop
            busy: true
            title: "Warte auf Spielzuweisung …"
            text: logic.matchTitle
        }

        Flickable {
            objectName: "board-game"
            anchors.fill: parent
            visible: logic.page === "game"
            contentHeight: Math.max(height, gameColumn.implicitHeight + 48)
            clip: true
            ColumnLayout {
                id: gameColumn
                x: (parent.width - width) / 2
                y: Math.max(24, (parent.height - implicitHeight) / 2)
                width: Math.min(page.width - 32, 820)
                spacing: 16
                Label {
                    objectName: "board-match"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: logic.matchTitle
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 16
                }
                Label {
                    objectName: "board-gameLine"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: logic.gameLine
                    color: Theme.onSurface
                    font.pixelSize: 16
                }
                MatchupRow {
                    Layout.fillWidth: true
                    homeObjectName: "board-home-names"
                    awayObjectName: "board-away-names"
                    homeName: logic.homeNames
                    awayName: logic.awayNames
                    nameSize: 28
                }
                BoardActionButton {
                    objectName: "board-continue"
                    visible: logic.gameLive
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 16
                    Layout.preferredHeight: 64
                    iconName: "play_arrow"
                    labelSize: 18
                    text: "Spiel läuft – weiter scoren"
                    onClicked: logic.continueGame()
                }
                Label {
                    objectName: "board-bull-question"
                    visible: !logic.gameLive && logic.lineupComplete
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    horizontalAlignment: Text.AlignHCenter
                    text: "Wer hat das Ausbullen gewonnen?"
                    color: Theme.onSurface
                    font.pixelSize: 18
                }
                BullChoice {
                    objectName: "board-bull"
                    visible: !logic.gameLive && logic.lineupComplete
                    Layout.fillWidth: true
                    names: [logic.homeNames, logic.awayNames]
                    buttonHeight: 160
                    pickable: !logic.starting
                    onPicked: (index) => logic.pickStarter(index)
                    // The keys 1 and 2 pick as soon as the bull-off is asked.
                    onVisibleChanged: if (visible) forceActiveFocus()
                }
                Label {
                    objectName: "board-lineup-missing"
                    visible: !logic.gameLive && !logic.lineupComplete
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Aufstellung für dieses Spiel fehlt noch – bitte im Adminbereich eintragen."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 15
                }
            }
        }
    }
}
