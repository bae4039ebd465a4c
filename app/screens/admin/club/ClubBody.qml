import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One club: its teams with their rosters, captains and boards, then its
// players. One list, whose cards and tiles are made as they come into sight
// (a club of thousands of teams costs what a club of ten does); pulling it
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
                model: logic.rows
                // No current row: it would take the keys from the search field.
                currentIndex: -1
                keyNavigationEnabled: false

                // Made once and placed where its row stands among the cards and
                // tiles: the search field keeps the keys however far the players
                // are scrolled, where a row's item goes once out of sight. Until
                // that row is laid out, it waits above the list's top.
                property real sectionY: -100000
                readonly property real sectionHeight: section.implicitHeight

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
                    // The list's spacing stands below the header too.
                    Item { Layout.preferredHeight: 0 }
                }

                ColumnLayout {
                    id: section
                    parent: list.contentItem
                    x: 16
                    y: list.sectionY
                    width: list.width - 32
                    spacing: 8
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
                }

                delegate: Loader {
                    id: row
                    required property var modelData
                    required property string rowKind
                    x: 16
                    width: list.width - 32
                    sourceComponent: rowKind === "team" ? teamCard : rowKind === "section" ? sectionPlace : playerTile
                    Component {
                        id: teamCard
                        TeamCard {
                            team: row.modelData
                            open: !!body.openTeams[team.id]
                            onOpenChanged: body.openTeams[team.id] = open
                            onCaptainTapped: (playerId) => logic.setCaptain(team.id, playerId)
                            onBoardsTapped: logic.editBoards(team.id)
                            onRosterTapped: logic.editRoster(team.id)
                        }
                    }
                    Component {
                        id: sectionPlace
                        Item {
                            implicitHeight: list.sectionHeight
                            Component.onCompleted: list.sectionY = Qt.binding(() => row.y)
                        }
                    }
                    Component {
                        id: playerTile
                        PlayerTile { player: row.modelData }
                    }
                }
            }
        }
    }

    // One player of the club; with the manage flag a tap edits the player.
    component PlayerTile: ItemDelegate {
        id: tile
        property var player: ({})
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
