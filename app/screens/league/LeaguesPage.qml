import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Every league of the server: the favourites, the association's leagues by
// level, the others. Fills the space it is given and has no bar of its own.
// The entries that open and close and the tiles of the open ones are one
// list, of which only the rows in sight are made.
Item {
    id: page
    objectName: "leaguesPage"
    // Where the open entries are kept across visits (the admin home's).
    property ExpansionMemory expansion: null

    LeaguesPageState { id: logic; view: page; expansion: page.expansion }

    // A league tile's taps, for the tiles of every block.
    function star(league) { logic.toggleFavorite(league.id) }
    function open(league) { if (league.id !== null) logic.openLeague(league.id, league.name) }

    LoadingView {
        anchors.fill: parent
        loader: logic.loader
        content: Component {
            ListView {
                id: list
                objectName: "leagues-list"
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                topMargin: 16
                bottomMargin: 24
                model: logic.rows

                header: ColumnLayout {
                    x: 16
                    width: list.width - 32
                    spacing: 4
                    SectionTitle { Layout.fillWidth: true; title: "Ligen" }
                    Label {
                        objectName: "leagues-empty"
                        visible: logic.empty
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        horizontalAlignment: Text.AlignHCenter
                        text: "Noch keine Ligen angelegt."
                        color: Theme.onSurfaceVariant
                    }
                    // The favourites: few, so all of them are made.
                    RowLayout {
                        objectName: "leagues-favorites"
                        visible: logic.favorites.count > 0
                        Layout.topMargin: 8
                        spacing: 6
                        MaterialIcon { name: "star"; color: Theme.liveAmber; size: 20 }
                        Label { text: "Favoriten"; color: Theme.onSurface; font.pixelSize: 15; font.bold: true }
                    }
                    Repeater {
                        model: logic.favorites
                        delegate: LeagueTile {
                            required property var modelData
                            Layout.fillWidth: true
                            league: modelData
                            onStarTapped: page.star(modelData)
                            onOpened: page.open(modelData)
                        }
                    }
                    Rectangle {
                        visible: logic.favorites.count > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        color: Theme.outlineVariant
                    }
                    Label {
                        objectName: "leagues-hint"
                        visible: !logic.empty && logic.favorites.count === 0
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        wrapMode: Text.Wrap
                        text: "Tipp: Mit dem Stern markierte Ligen erscheinen hier oben als Favoriten."
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                    }
                }

                // A row of the top level stands a little apart; inside an entry each is indented.
                delegate: Item {
                    id: slot
                    required property var modelData
                    readonly property real indent: 12 * modelData.depth
                    readonly property real gap: modelData.depth === 0 ? 4 : 0
                    x: 16 + indent
                    width: list.width - 32 - indent
                    height: body.height + gap
                    Loader {
                        id: body
                        y: slot.gap
                        width: parent.width
                        sourceComponent: slot.modelData.kind === "league" ? leagueRow : entryRow
                    }
                    Component {
                        id: entryRow
                        LeagueGroupEntry {
                            key: slot.modelData.key
                            title: slot.modelData.title
                            subtitle: slot.modelData.subtitle
                            open: slot.modelData.open
                            strong: slot.modelData.kind === "block"
                            onToggled: logic.toggle(key)
                        }
                    }
                    Component {
                        id: leagueRow
                        LeagueTile {
                            league: slot.modelData
                            onStarTapped: page.star(league)
                            onOpened: page.open(league)
                        }
                    }
                }
            }
        }
    }
}
