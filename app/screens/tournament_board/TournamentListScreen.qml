import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Turnier": the planned and running tournaments for this board device; a
// tap opens the tournament's board.
Page {
    id: page
    objectName: "tournamentListScreen"
    background: Rectangle { color: Theme.background }

    TournamentListScreenState {
        id: logic
        view: page
        onCycleRestarted: bar.restart()
        onPaused: bar.pause()
    }

    header: Column {
        PageBar {
            width: parent.width
            title: logic.title
            BarButton {
                objectName: "tournamentList-refresh"
                contentItem: MaterialIcon { name: "refresh" }
                onClicked: logic.refresh()
                ToolTip.visible: hovered
                ToolTip.text: "Aktualisieren"
            }
        }
        PollBar {
            id: bar
            objectName: "tournamentList-bar"
            width: parent.width
            duration: logic.pollMs
        }
    }

    DisplayIdle {
        anchors.fill: parent
        idle: logic.idleBoard

        BoardMessage {
            objectName: "tournamentList-error"
            anchors.fill: parent
            visible: logic.page === "error"
            icon: "cloud_off"
            title: "Turniere nicht geladen"
            text: logic.errorText
            BoardActionButton {
                filled: false
                text: "Erneut versuchen"
                onClicked: logic.load()
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            visible: logic.page === "loading"
            running: visible
        }

        BoardMessage {
            objectName: "tournamentList-empty"
            anchors.fill: parent
            visible: logic.page === "empty"
            icon: "account_tree"
            title: "Kein Turnier geplant"
            text: "Turniere legt die Turnierleitung auf der Webseite an. Geplante und laufende Turniere erscheinen dann hier."
        }

        // Only the cards in sight are made; the settings card leads the list.
        ListView {
            id: list
            objectName: "tournamentList-list"
            anchors.fill: parent
            visible: logic.page === "list"
            readonly property real cardWidth: Math.min(width - 32, 820)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            topMargin: 16
            bottomMargin: 16
            spacing: 10
            model: logic.tournaments
            header: Item {
                width: list.width
                height: noBoard.visible ? noBoard.height + list.spacing : 0
                ListCard {
                    id: noBoard
                    objectName: "tournamentList-noBoard"
                    visible: !logic.hasBoard
                    x: (list.width - width) / 2
                    width: list.cardWidth
                    iconName: "settings"
                    title: "Kein Board eingestellt"
                    subtitle: "In den Einstellungen festlegen, an welchem Board dieses Gerät steht."
                    onTapped: logic.openSettings()
                }
            }
            delegate: ListCard {
                required property var modelData
                required property int index
                objectName: "tournamentList-card-" + index
                x: (list.width - width) / 2
                width: list.cardWidth
                iconName: modelData.live ? "play_circle_filled" : "event"
                iconColor: modelData.live ? Theme.brandGreen : Theme.onSurface
                title: modelData.name
                subtitle: modelData.subtitle
                onTapped: logic.open(index)
            }
        }
    }
}
