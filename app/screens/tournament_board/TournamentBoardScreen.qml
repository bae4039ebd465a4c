import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One tournament at this device's board: the match, Kratzer heat or
// shoot-out the server assigns to it, or what the board waits for.
Page {
    id: page
    objectName: "tournamentBoardScreen"
    property int tournamentId: 0
    property string tournamentName: ""
    background: Rectangle { color: Theme.background }

    TournamentBoardScreenState {
        id: logic
        view: page
        tournamentId: page.tournamentId
        tournamentName: page.tournamentName
        onCycleRestarted: bar.restart()
    }

    header: Column {
        PageBar {
            width: parent.width
            title: logic.title
            BarButton {
                objectName: "tournamentBoard-refresh"
                contentItem: MaterialIcon { name: "refresh" }
                onClicked: logic.refresh()
                ToolTip.visible: hovered
                ToolTip.text: "Aktualisieren"
            }
        }
        PollBar {
            id: bar
            width: parent.width
            duration: logic.pollMs
        }
    }

    DisplayIdle {
        anchors.fill: parent
        idle: logic.idleBoard

        BoardMessage {
            objectName: "tournamentBoard-error"
            anchors.fill: parent
            visible: logic.page === "error"
            icon: "cloud_off"
            title: "Keine Verbindung"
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
            objectName: "tournamentBoard-finished"
            anchors.fill: parent
            visible: logic.page === "finished"
            icon: "emoji_events"
            title: "Turnier beendet"
            text: "Das Ergebnis steht auf der Webseite."
        }

        BoardMessage {
            objectName: "tournamentBoard-waiting"
            anchors.fill: parent
            visible: logic.page === "matchPhase" || logic.page === "waiting"
            busy: true
            title: logic.waitTitle
            text: logic.waitText
        }

        Flickable {
            id: matchFlick
            objectName: "tournamentBoard-match"
            anchors.fill: parent
            visible: logic.page === "match"
            contentHeight: Math.max(height, matchColumn.implicitHeight + 48)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: matchColumn
                objectName: "tournamentBoard-matchPanel"
                x: (parent.width - width) / 2
                // Centred in the page's room; from the top when taller.
                y: Math.max(24, (matchFlick.height - implicitHeight) / 2)
                width: Math.min(page.width - 32, 820)
                spacing: 14
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: logic.matchHeader
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 15
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: logic.matchMode
                    color: Theme.onSurface
                    font.pixelSize: 15
                }
                MatchupRow {
                    Layout.fillWidth: true
                    homeObjectName: "tournamentBoard-home"
                    awayObjectName: "tournamentBoard-away"
                    homeName: logic.homeName
                    awayName: logic.awayName
                }
                Label {
                    Layout.fillWidth: true
                    visible: logic.writer !== ""
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: logic.writer
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                }
                BoardActionButton {
                    objectName: "tournamentBoard-continue"
                    visible: logic.matchLive
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "play_arrow"
                    labelSize: 18
                    text: "Spiel läuft – weiter scoren"
                    onClicked: logic.continueMatch()
                }
                Label {
                    objectName: "tournamentBoard-bullQuestion"
                    visible: !logic.matchLive
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Wer hat das Ausbullen gewonnen?"
                    color: Theme.onSurface
                    font.pixelSize: 17
                }
                BullChoice {
                    objectName: "tournamentBoard-bull"
                    visible: !logic.matchLive && logic.page === "match"
                    Layout.fillWidth: true
                    names: [logic.homeName, logic.awayName]
                    pickable: !logic.starting
                    buttonHeight: 160
                    onPicked: (index) => logic.pickStarter(index)
                }
            }
        }

        // The heat's or the shoot-out's players, in the middle of the page's
        // room; only the rows in sight are made, the lines above and below
        // them are the list's header and footer.
        Item {
            objectName: "tournamentBoard-task"
            anchors.fill: parent
            visible: logic.page === "heat" || logic.page === "shootout"

            ListView {
                id: taskList
                objectName: "tournamentBoard-taskList"
                readonly property real panelWidth: Math.min(page.width - 32, 640)
                readonly property int rowHeight: 52
                // The panel's height from its parts; the list is as high as the
                // panel and stands in the middle while it fits (its margins and
                // its content stay apart from what centres it).
                readonly property real panelHeight: (headerItem ? headerItem.height : 0) + (footerItem ? footerItem.height : 0) +
                                                    count * rowHeight + Math.max(0, count - 1) * spacing
                width: parent.width
                height: Math.min(parent.height, panelHeight + topMargin + bottomMargin)
                y: (parent.height - height) / 2
                topMargin: 24
                bottomMargin: 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                spacing: 10
                model: logic.players
                header: ColumnLayout {
                    objectName: "tournamentBoard-taskHead"
                    x: (taskList.width - width) / 2
                    width: taskList.panelWidth
                    spacing: 10
                    Label {
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: logic.taskHeader
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 15
                    }
                    Label {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10
                        text: logic.page === "heat" ? "Wurfreihenfolge" : logic.shootoutTitle
                        color: Theme.onSurface
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                }
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    x: (taskList.width - width) / 2
                    width: taskList.panelWidth
                    implicitHeight: taskList.rowHeight
                    radius: 12
                    color: Theme.surfaceContainer
                    border.width: 1
                    border.color: Theme.outlineVariant
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 12
                        Rectangle {
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 16
                            color: Ui.alpha(Theme.brandGreen, 0.18)
                            Label {
                                anchors.centerIn: parent
                                text: index + 1
                                color: Theme.onSurface
                                font.weight: Font.Bold
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: modelData.name
                            color: Theme.onSurface
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                        }
                    }
                }
                footer: ColumnLayout {
                    objectName: "tournamentBoard-taskFoot"
                    x: (taskList.width - width) / 2
                    width: taskList.panelWidth
                    spacing: 0
                    Label {
                        visible: logic.page === "heat"
                        Layout.fillWidth: true
                        Layout.topMargin: 10
                        text: "Ein Leg. Wer zuerst checkt, ist sicher – der höchste Rest bekommt einen Kratzer."
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                    BoardActionButton {
                        objectName: "tournamentBoard-play"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 18
                        iconName: "play_arrow"
                        labelSize: 18
                        text: logic.page === "heat" ? "Leg starten" : "Shootout starten"
                        onClicked: logic.page === "heat" ? logic.playHeat() : logic.playShootout()
                    }
                }
            }
        }
    }
}
