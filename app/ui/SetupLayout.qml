import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The body of the setup pages. In a flat window two equal columns that
// scroll apart: the players on the left; on the right the options, as high
// as they need and no higher, with the start button kept below them.
// Otherwise one list of players, options, a 24 px gap and the start button,
// 8 below the dialog's title and with the dialog's padding below it: at
// 1280 × 720 four seats and the start button fit without scrolling.
// The groups keep their parents in both arrangements; only the lists'
// geometry changes, so nothing in them is rebuilt when the window turns flat.
Flickable {
    id: layout
    objectName: "setupLayout"
    property list<Item> players
    property list<Item> options
    property Item startButton: null
    readonly property bool flat: Ui.setupFlat(Window.width, Window.height)

    readonly property real half: Math.floor(width / 2)
    readonly property real startHeight: startButton ? startButton.implicitHeight : 0

    interactive: !flat
    contentWidth: width
    contentHeight: flat ? height : optionList.y + optionList.height + 24 + startHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { visible: !layout.flat }
    onFlatChanged: contentY = 0

    Flickable {
        id: playerList
        objectName: "setupLayout-players"
        x: layout.flat ? 0 : 20
        y: layout.flat ? 0 : 8
        width: layout.flat ? layout.half : layout.width - 40
        height: layout.flat ? layout.height : playerColumn.implicitHeight
        interactive: layout.flat
        contentHeight: playerColumn.implicitHeight + (layout.flat ? 16 : 0)
        clip: layout.flat
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { visible: layout.flat }
        onInteractiveChanged: contentY = 0

        ColumnLayout {
            id: playerColumn
            x: layout.flat ? 20 : 0
            y: layout.flat ? 4 : 0
            width: playerList.width - (layout.flat ? 30 : 0)
            spacing: 8
            children: layout.players
        }
    }

    Flickable {
        id: optionList
        objectName: "setupLayout-options"
        readonly property real needed: optionColumn.implicitHeight + (layout.flat ? 12 : 0)
        x: layout.flat ? layout.half : 20
        y: layout.flat ? 0 : playerList.y + playerList.height + 8
        width: layout.flat ? layout.width - layout.half : layout.width - 40
        height: layout.flat ? Math.max(0, Math.min(needed, layout.height - layout.startHeight - 12)) : optionColumn.implicitHeight
        interactive: layout.flat
        contentHeight: needed
        clip: layout.flat
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { visible: layout.flat }
        onInteractiveChanged: contentY = 0

        ColumnLayout {
            id: optionColumn
            x: layout.flat ? 10 : 0
            y: layout.flat ? 4 : 0
            width: optionList.width - (layout.flat ? 30 : 0)
            spacing: 8
            children: layout.options
        }
    }

    Item {
        id: startCell
        x: layout.flat ? layout.half + 10 : 20
        y: optionList.y + optionList.height + (layout.flat ? 0 : 24)
        width: layout.flat ? layout.width - layout.half - 30 : layout.width - 40
        height: layout.startHeight
        children: layout.startButton ? [layout.startButton] : []
        onChildrenChanged: if (layout.startButton) layout.startButton.width = Qt.binding(() => startCell.width)
    }
}
