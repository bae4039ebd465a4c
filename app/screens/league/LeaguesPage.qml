import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Every league of the server: the favourites, the association's leagues by
// level, the others. Fills the space it is given and has no bar of its own.
Item {
    id: page
    objectName: "leaguesPage"
    // Where the open entries are kept across visits (the admin home's).
    property ExpansionMemory expansion: null

    LeaguesPageState { id: logic; view: page; expansion: page.expansion }

    // A league tile's taps, for the tiles of every block.
    function star(league) { logic.toggleFavorite(league.id) }
    function open(league) { if (league.id !== null) logic.openLeague(league.id, league.name) }

    Component {
        id: groupEntry
        LeagueGroupEntry {
            id: entry
            required property var modelData
            Layout.fillWidth: true
            key: modelData.key
            title: modelData.name
            subtitle: modelData.subtitle
            open: modelData.open
            onToggled: logic.toggle(modelData.key)
            Repeater {
                model: entry.modelData.leagues
                delegate: LeagueTile {
                    required property var modelData
                    Layout.fillWidth: true
                    league: modelData
                    onStarTapped: page.star(modelData)
                    onOpened: page.open(modelData)
                }
            }
        }
    }

    LoadingView {
        anchors.fill: parent
        loader: logic.loader
        content: Component {
            Flickable {
                id: flick
                objectName: "leagues-list"
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: column.implicitHeight + 40
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    x: 16
                    y: 16
                    width: flick.width - 32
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

                    RowLayout {
                        objectName: "leagues-favorites"
                        visible: logic.favorites.length > 0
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
                        visible: logic.favorites.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        color: Theme.outlineVariant
                    }
                    Label {
                        objectName: "leagues-hint"
                        visible: !logic.empty && logic.favorites.length === 0
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        wrapMode: Text.Wrap
                        text: "Tipp: Mit dem Stern markierte Ligen erscheinen hier oben als Favoriten."
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                    }

                    LeagueGroupEntry {
                        visible: logic.hasAssociation
                        Layout.fillWidth: true
                        key: "group-hrk"
                        title: "Hollwinder Dart Liga"
                        subtitle: logic.associationSubtitle
                        strong: true
                        open: logic.associationOpen
                        onToggled: logic.toggle("group-hrk")
                        Repeater { model: logic.associationGroups; delegate: groupEntry }
                    }
                    Repeater { model: logic.otherGroups; delegate: groupEntry }
                }
            }
        }
    }
}
