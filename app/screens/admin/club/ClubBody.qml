import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One club: its teams with their rosters, captains and boards, then its
// players. One list, whose rows are made as they come into sight; pulling it
// down past its top reloads.
Item {
    id: body
    objectName: "clubBody"
    property int clubId: 0
    property bool manage: false
    // The open team cards, by team id, across reloads and scrolling.
    property var openTeams: ({})

    ClubBodyState { id: logic; view: body; clubId: body.clubId; manage: body.manage }

    LoadingView {
        anchors.fill: parent
        loader: logic.loader
        content: Component {
            ListView {
                id: list
                objectName: "club-list"
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                boundsMovement: Flickable.StopAtBounds
                onDragEnded: if (verticalOvershoot < -60) logic.reload()
                ScrollBar.vertical: ScrollBar {}
                topMargin: 16
                bottomMargin: 24
                spacing: 8
                model: logic.players
                // No current row: it would take the keys from the search field.
                currentIndex: -1
                keyNavigationEnabled: false

                // A team card that opens or closes changes the header's height;
                // the list keeps its rows in place and moves the header's top,
                // so that the tapped card slid out of sight. From the tap until
                // the header has its new height, its top stays where it was.
                property real heldHeaderTop: 0
                property bool holdingHeader: false
                function holdHeaderTop() {
                    heldHeaderTop = headerItem.y - contentY
                    holdingHeader = true
                }
                function keepHeaderTop() {
                    if (holdingHeader) contentY = headerItem.y - heldHeaderTop
                }
                readonly property real headerHeight: headerItem ? headerItem.height : 0
                onHeaderHeightChanged: {
                    keepHeaderTop()
                    holdingHeader = false
                }
                onMovementStarted: holdingHeader = false
                Connections {
                    target: list.headerItem
                    function onYChanged() { list.keepHeaderTop() }
                }

                // The teams and the players' heading and search stand above
                // the players and are always there: the search field keeps the
                // keys however far the players are scrolled.
                header: ColumnLayout {
                    x: 16
                    width: list.width - 32
                    spacing: 8
                    SectionTitle { objectName: "teams-heading"; Layout.fillWidth: true; title: logic.teamsHeading }
                    Label {
                        objectName: "teams-empty"
                        visible: logic.noTeams
                        text: "Keine Mannschaften in laufenden Ligen."
                        color: Theme.onSurfaceVariant
                    }
                    Repeater {
                        model: logic.teams
                        delegate: TeamCard {
                            required property var modelData
                            Layout.fillWidth: true
                            team: modelData
                            open: !!body.openTeams[team.id]
                            onToggling: list.holdHeaderTop()
                            onOpenChanged: body.openTeams[team.id] = open
                            onCaptainTapped: (playerId) => logic.setCaptain(team.id, playerId)
                            onBoardsTapped: logic.editBoards(team.id)
                            onRosterTapped: logic.editRoster(team.id)
                        }
                    }
                    Label {
                        objectName: "team-note"
                        visible: logic.teamView
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        wrapMode: Text.Wrap
                        text: "Neue Spieler legt die Vereinsverwaltung an. Für den Kader stehen dir alle aktiven Spieler des Vereins zur Auswahl."
                        color: Theme.onSurfaceVariant
                    }
                    ColumnLayout {
                        objectName: "players-section"
                        visible: !logic.teamView
                        Layout.fillWidth: true
                        spacing: 8
                        SectionTitle {
                            objectName: "players-heading"
                            Layout.fillWidth: true
                            Layout.topMargin: 12
                            title: logic.playersHeading
                            trailing: RowLayout {
                                spacing: 4
                                Label { text: "inaktive"; color: Theme.onSurfaceVariant; font.pixelSize: 12 }
                                Switch {
                                    objectName: "show-inactive"
                                    checked: logic.showInactive
                                    onToggled: logic.showInactive = checked
                                }
                                DialogButton {
                                    objectName: "player-add"
                                    visible: logic.manage
                                    glyph: "person-add"
                                    text: "Spieler anlegen"
                                    onClicked: logic.editPlayer(null)
                                }
                            }
                        }
                        PlayerSearchField {
                            Layout.fillWidth: true
                            text: logic.search
                            onTextChanged: logic.search = text
                        }
                        Label {
                            objectName: "players-empty"
                            visible: text !== ""
                            Layout.topMargin: 8
                            text: logic.playersEmpty
                            color: Theme.onSurfaceVariant
                        }
                    }
                    // The list's spacing stands below the header too.
                    Item { Layout.preferredHeight: 0 }
                }

                delegate: ItemDelegate {
                    id: tile
                    required property var modelData
                    readonly property var player: modelData
                    x: 16
                    width: list.width - 32
                    objectName: "player-" + player.id
                    enabled: logic.manage
                    onClicked: logic.editPlayer(player.id)
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            radius: 18
                            color: Ui.alpha(Theme.brandGreen, tile.player.active ? 0.22 : 0.08)
                            Label {
                                objectName: "player-initials"
                                anchors.centerIn: parent
                                text: tile.player.initials
                                color: Theme.onSurface
                                font.pixelSize: 12
                                font.bold: true
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "player-name"
                                Layout.fillWidth: true
                                text: tile.player.name
                                color: tile.player.active ? Theme.onSurface : Theme.onSurfaceVariant
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "player-subtitle"
                                visible: text !== ""
                                Layout.fillWidth: true
                                text: tile.player.subtitle
                                color: Theme.onSurfaceVariant
                                font.pixelSize: 12
                                elide: Text.ElideRight
                            }
                        }
                        BarButton {
                            objectName: "player-toggle-" + tile.player.id
                            visible: logic.manage
                            contentItem: MaterialIcon {
                                name: tile.player.active ? "person_remove" : "restore"
                                color: Theme.onSurfaceVariant
                            }
                            onClicked: logic.toggleActive(tile.player.id)
                            ToolTip.visible: hovered
                            ToolTip.text: tile.player.active ? "Deaktivieren" : "Aktivieren"
                        }
                    }
                }
            }
        }
    }
}
