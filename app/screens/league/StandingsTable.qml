import QtQuick
import QtQuick.Controls
import Quillon

// The league table over the full width; a window over 600 wide also shows
// won, drawn, lost and the legs.
ListView {
    id: table
    objectName: "league-table"
    property var rows: []
    readonly property bool wide: width > 600

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: rows
    topMargin: 8
    bottomMargin: 24

    header: StandingsRow {
        objectName: "table-head"
        x: 16
        width: table.width - 32
        head: true
        wide: table.wide
        cells: ({rank: "#", team: "Team", played: "Sp", won: "S", drawn: "U", lost: "N", games: "Spiele", legs: "Legs", points: "Pkt"})
    }
    delegate: Item {
        required property var modelData
        required property int index
        objectName: "table-row-" + index
        width: table.width
        height: 41
        Rectangle {
            x: 16
            width: parent.width - 32
            height: 1
            color: Theme.outlineVariant
        }
        StandingsRow {
            x: 16
            y: 1
            width: parent.width - 32
            wide: table.wide
            cells: parent.modelData
        }
    }
}
