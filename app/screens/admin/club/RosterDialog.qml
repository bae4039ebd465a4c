import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The check-box list from which a team's roster is chosen. In a low, wide
// window the search sits beside the title and the players stand two to a row.
AppDialog {
    id: dialog
    objectName: "rosterDialog"
    property var players: []
    property var selected: []
    readonly property bool landscape: Overlay.overlay ? Ui.flatLandscape(Overlay.overlay.width, Overlay.overlay.height) : false

    topMargin: frameTop + (landscape ? 8 : 24)
    bottomMargin: landscape ? 8 : 24

    RosterDialogState {
        id: logic
        players: dialog.players
        selected: dialog.selected
    }

    // Typing goes to the search at once. What it holds is the ticked roster,
    // whatever the order of the ticks.
    keysTo: (dialog.landscape ? headerSearch.item : bodySearch.item) || null
    input: logic.tickedIds

    header: RowLayout {
        spacing: 12
        Label {
            objectName: "roster-title"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: dialog.landscape ? 0 : 24
            Layout.topMargin: dialog.landscape ? 12 : 20
            text: dialog.title
            color: Theme.onSurface
            font.pixelSize: 20
            font.weight: Font.Medium
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Loader {
            id: headerSearch
            active: dialog.landscape
            visible: active
            Layout.preferredWidth: 260
            Layout.rightMargin: 24
            Layout.topMargin: 12
            sourceComponent: searchField
        }
    }

    Component {
        id: searchField
        PlayerSearchField {
            objectName: "roster-search"
            text: logic.query
            onTextChanged: logic.query = text
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Loader {
            id: bodySearch
            active: !dialog.landscape
            visible: active
            Layout.fillWidth: true
            sourceComponent: searchField
        }
        // Only the rows in sight are made; in a low, wide window two to a row,
        // filled pairwise.
        GridView {
            id: grid
            objectName: "roster-rows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitWidth: dialog.landscape ? 720 : 420
            // As tall as the most rows it has shown: a search that leaves
            // fewer rows does not shrink the dialog and move its buttons.
            property real tallest: 0
            onContentHeightChanged: tallest = Math.max(tallest, contentHeight)
            implicitHeight: Math.min(Math.max(contentHeight, tallest), 420)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            cellWidth: dialog.landscape ? Math.floor(width / 2) : width
            cellHeight: dialog.landscape ? 40 : 48
            model: logic.rows
            delegate: CheckBox {
                required property var modelData
                objectName: "roster-check-" + modelData.id
                // Every box fills its cell, and its text keeps clear of the
                // next column: a size that follows the row's index leaves rows
                // that a search took away on screen.
                width: grid.cellWidth
                height: grid.cellHeight
                topPadding: dialog.landscape ? 2 : 6
                bottomPadding: dialog.landscape ? 2 : 6
                rightPadding: dialog.landscape ? 8 : 0
                // The state ticks the row: the box never flips itself, so its
                // binding to the row holds.
                checked: modelData.checked
                nextCheckState: function() { return checkState }
                text: modelData.name
                // A click ticks and leaves the keys with the search; Tab still comes here.
                focusPolicy: Qt.TabFocus
                onClicked: logic.toggle(modelData.id)
                contentItem: Label {
                    leftPadding: parent.indicator.width + parent.spacing
                    text: parent.text
                    color: Theme.onSurface
                    verticalAlignment: Text.AlignVCenter
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
        Label {
            objectName: "roster-nohits"
            visible: logic.rows.count === 0
            text: "Kein Spieler gefunden."
            color: Theme.onSurfaceVariant
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "roster-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
        DialogButton {
            objectName: "roster-accept"
            filled: true
            text: logic.acceptText
            onClicked: dialog.answer(logic.selected)
        }
    }
}
