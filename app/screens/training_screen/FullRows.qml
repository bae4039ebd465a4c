import QtQuick
import QtQuick.Controls

// Shows as many whole rows of 34 px (a 28 px chip and its spacing) as fit:
// the child scrolls in a box of that many rows, at the top, or vertically
// centred when compact.
Item {
    id: rows
    property bool compact: false
    default property alias content: box.flickableData
    readonly property int count: Math.max(1, Math.min(1000, Math.floor((height + 6) / 34)))

    Flickable {
        id: box
        width: parent.width
        height: rows.count * 34 - 6
        y: rows.compact ? (parent.height - height) / 2 : 0
        contentWidth: width
        contentHeight: contentItem.childrenRect.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
    }
}
