import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One league: the favourite star, name and season line, "in Planung" or a
// chevron. A tap opens the league.
ItemDelegate {
    id: tile
    required property var league
    signal starTapped()
    signal opened()

    objectName: "league-" + (league.id === null ? "" : league.id)
    leftPadding: 4
    rightPadding: 12
    onClicked: tile.opened()

    contentItem: RowLayout {
        spacing: 8
        BarButton {
            objectName: "fav-" + (tile.league.id === null ? "" : tile.league.id)
            enabled: tile.league.id !== null
            contentItem: MaterialIcon {
                name: tile.league.favorite ? "star" : "star_border"
                color: tile.league.favorite ? Theme.liveAmber : Theme.onSurfaceVariant
            }
            onClicked: tile.starTapped()
            ToolTip.visible: hovered
            ToolTip.text: tile.league.favorite ? "Aus Favoriten entfernen" : "Als Favorit markieren"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "leagueTile-name"
                Layout.fillWidth: true
                text: tile.league.name
                color: Theme.onSurface
                font.pixelSize: 15
                elide: Text.ElideRight
            }
            Label {
                objectName: "leagueTile-subtitle"
                Layout.fillWidth: true
                text: tile.league.subtitle
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        Label {
            objectName: "leagueTile-draft"
            visible: tile.league.draft
            text: "in Planung"
            color: Theme.onSurfaceVariant
            font.pixelSize: 12
            font.italic: true
        }
        MaterialIcon {
            visible: !tile.league.draft
            name: "chevron_right"
            color: Theme.onSurfaceVariant
        }
    }
}
