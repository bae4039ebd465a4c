import QtQuick
import QtQuick.Layouts
import Quillon

// The score panels of the local scorer: one row, or a grid whose cells all
// have the same size (cells beyond the last seat stay empty).
GridLayout {
    id: grid
    objectName: "scorer-panels"
    property LocalScorerScreenState scorer
    readonly property int rows: Math.ceil(scorer.seatCount / Math.max(1, columns))

    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        // The seats stay; only their values change.
        model: grid.scorer.seatCount
        ScorePanel {
            required property int index
            readonly property var p: grid.scorer.panels[index]
            objectName: "scorer-panel-" + index
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: (grid.width - grid.columnSpacing * (grid.columns - 1)) / Math.max(1, grid.columns)
            Layout.preferredHeight: (grid.height - grid.rowSpacing * (grid.rows - 1)) / Math.max(1, grid.rows)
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
