import QtQuick
import Quillon

// The cards of the live page: a column in portrait, the two-sided board for
// two sides with histories, a grid of equal cards for more than two, else
// one row.
Item {
    id: body
    objectName: "board-body"

    required property ScoreboardViewState view
    required property real s

    readonly property bool portrait: width < height
    readonly property int count: view.sideCount
    readonly property string layout: portrait ? "column" : count > 2 ? "grid" : "row"
    readonly property int columns: layout === "column" ? 1 : layout === "grid" ? view.gridColumns(count) : Math.max(1, count)
    readonly property int rows: Math.max(1, Math.ceil(count / columns))
    readonly property real gap: 20 * s
    readonly property real cardWidth: (width - (columns - 1) * gap) / columns
    readonly property real cardHeight: (height - (rows - 1) * gap) / rows

    Grid {
        objectName: "board-cards"
        columns: body.columns
        spacing: body.gap

        Repeater {
            model: body.view.sides
            BoardSideCard {
                required property int index
                required property var modelData
                objectName: "board-card-" + index
                width: body.cardWidth
                height: body.cardHeight
                side: modelData
                s: body.s
            }
        }
    }
}
