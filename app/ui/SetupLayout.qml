import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The body of the setup pages: players, options and the start button; in a
// flat window two equal columns side by side, players left, options and the
// start button right. The groups only change their cells, never their parent.
Flickable {
    id: layout
    objectName: "setupLayout"
    property list<Item> players
    property list<Item> options
    property Item startButton: null
    readonly property bool flat: Ui.setupFlat(Window.width, Window.height)

    contentHeight: grid.implicitHeight + (flat ? 16 : 40)
    clip: true
    ScrollBar.vertical: ScrollBar {}

    GridLayout {
        id: grid
        x: 20
        y: layout.flat ? 4 : 20
        width: layout.width - 40
        columns: layout.flat ? 2 : 1
        columnSpacing: 20
        rowSpacing: 0
        readonly property real cellWidth: layout.flat ? (width - columnSpacing) / 2 : width

        ColumnLayout {
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: layout.flat ? 2 : 1
            Layout.fillWidth: true
            Layout.preferredWidth: grid.cellWidth
            Layout.maximumWidth: grid.cellWidth
            Layout.alignment: Qt.AlignTop
            Layout.bottomMargin: layout.flat ? 12 : 0
            spacing: 8
            children: layout.players
        }
        ColumnLayout {
            Layout.row: layout.flat ? 0 : 1
            Layout.column: layout.flat ? 1 : 0
            Layout.fillWidth: true
            Layout.preferredWidth: grid.cellWidth
            Layout.maximumWidth: grid.cellWidth
            Layout.alignment: Qt.AlignTop
            Layout.bottomMargin: layout.flat ? 8 : 24
            spacing: 8
            children: layout.options
        }
        Item {
            id: startCell
            Layout.row: layout.flat ? 1 : 2
            Layout.column: layout.flat ? 1 : 0
            Layout.fillWidth: true
            Layout.preferredWidth: grid.cellWidth
            Layout.maximumWidth: grid.cellWidth
            Layout.alignment: Qt.AlignTop
            Layout.bottomMargin: layout.flat ? 12 : 0
            implicitHeight: layout.startButton ? layout.startButton.implicitHeight : 0
            children: layout.startButton ? [layout.startButton] : []
            onChildrenChanged: if (layout.startButton) layout.startButton.width = Qt.binding(() => startCell.width)
        }
    }
}
