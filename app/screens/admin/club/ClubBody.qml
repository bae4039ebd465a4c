import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One club: its teams with their rosters, captains and boards, then its
// players. Pulling the list down past its top reloads.
Item {
    id: body
    objectName: "clubBody"
    property int clubId: 0
    property bool manage: false
    // The open team cards, by team id, across reloads.
    property var openTeams: ({})

    ClubBodyState { id: logic; view: body; clubId: body.clubId; manage: body.manage }

    LoadingView {
        anchors.fill: parent
        loader: logic.loader
        content: Component {
            Flickable {
                id: flick
                objectName: "club-list"
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                boundsMovement: Flickable.StopAtBounds
                onDragEnded: if (verticalOvershoot < -60) logic.reload()
                contentWidth: width
                contentHeight: column.implicitHeight + 40
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    x: 16
                    y: 16
                    width: flick.width - 32
                    spacing: 8

                    SectionTitle { objectName: "teams-heading"; Layout.fillWidth: true; title: logic.teamsHeading }
                    Label {
                        objectName: "teams-empty"
                        visible: logic.teams.length === 0
                        text: "Keine Mannschaften in laufenden Ligen."
                        color: Theme.onSurfaceVariant
                    }
                    Repeater {
                        model: logic.teams
                        delegate: TeamCard {
                            required property var modelData
                            Layout.fillWidth: true
                            team: modelData
                            open: !!body.openTeams[modelData.id]
                            onOpenChanged: body.openTeams[modelData.id] = open
                            onCaptainTapped: (playerId) => logic.setCaptain(modelData.id, playerId)
                            onBoardsTapped: logic.editBoards(modelData.id)
                            onRosterTapped: logic.editRoster(modelData.id)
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
                        Layout.topMargin: 12
                        spacing: 8
                        SectionTitle {
                            objectName: "players-heading"
                            Layout.fillWidth: true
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
                                    glyph: "person_add"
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
                        Repeater {
                            model: logic.players
                            delegate: ItemDelegate {
                                id: tile
                                required property var modelData
                                objectName: "player-" + modelData.id
                                Layout.fillWidth: true
                                enabled: logic.manage
                                onClicked: logic.editPlayer(modelData.id)
                                contentItem: RowLayout {
                                    spacing: 12
                                    Rectangle {
                                        Layout.preferredWidth: 36
                                        Layout.preferredHeight: 36
                                        radius: 18
                                        color: Ui.alpha(Theme.brandGreen, tile.modelData.active ? 0.22 : 0.08)
                                        Label {
                                            objectName: "player-initials"
                                            anchors.centerIn: parent
                                            text: tile.modelData.initials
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
                                            text: tile.modelData.name
                                            color: tile.modelData.active ? Theme.onSurface : Theme.onSurfaceVariant
                                            elide: Text.ElideRight
                                        }
                                        Label {
                                            objectName: "player-subtitle"
                                            visible: text !== ""
                                            Layout.fillWidth: true
                                            text: tile.modelData.subtitle
                                            color: Theme.onSurfaceVariant
                                            font.pixelSize: 12
                                            elide: Text.ElideRight
                                        }
                                    }
                                    BarButton {
                                        objectName: "player-toggle-" + tile.modelData.id
                                        visible: logic.manage
                                        contentItem: MaterialIcon {
                                            name: tile.modelData.active ? "person_remove" : "restore"
                                            color: Theme.onSurfaceVariant
                                        }
                                        onClicked: logic.toggleActive(tile.modelData.id)
                                        ToolTip.visible: hovered
                                        ToolTip.text: tile.modelData.active ? "Deaktivieren" : "Aktivieren"
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
