import QtQuick
import Quillon

// The score panels of the local scorer: one row, or a grid whose cells all
// have the same size (cells beyond the last seat stay empty). Each panel's
// place is bound to the columns and the size, so a new arrangement applies
// at once, also when the first one was made while the body was still 0 × 0.
Item {
    id: grid
    objectName: "scorer-panels"
    property LocalScorerScreenState scorer
    property int columns: 1
    readonly property int cols: Math.max(1, columns)
    readonly property int rows: Math.max(1, Math.ceil(scorer.seatCount / cols))
    readonly property real spacing: 10
    readonly property real cellWidth: Math.max(0, (width - spacing * (cols - 1)) / cols)
    readonly property real cellHeight: Math.max(0, (height - spacing * (rows - 1)) / rows)

    Repeater {
        // The seats stay; only their values change.
        model: grid.scorer.seatCount
        ScorePanel {
            required property int index
            readonly property var p: grid.scorer.panels[index]
            objectName: "scorer-panel-" + index
            x: (index % grid.cols) * (grid.cellWidth + grid.spacing)
            y: Math.floor(index / grid.cols) * (grid.cellHeight + grid.spacing)
            width: grid.cellWidth
            height: grid.cellHeight
            mark: p.mark
            names: p.names
            active: p.active
            winner: p.winner
            legs: p.legs
            legsToWin: grid.scorer.pipCount
            rest: p.rest
            entries: p.entries
            last: p.last
            darts: p.darts
            average: p.average
            startsLeg: p.startsLeg
            editable: grid.scorer.canEdit
            onEdit: (entry) => grid.scorer.editVisit(index, entry)
        }
    }
}
