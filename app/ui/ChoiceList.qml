import QtQuick
import QtQuick.Controls
import Quillon

// The choices of a dialog, one ChoiceRow each, chosen by click or by keys:
// Up and Down move the mark, Return, Enter or Space choose the marked row
// (Esc still closes the dialog). Scrolls when the dialog has less room than
// its rows.
ListView {
    id: list
    objectName: "choiceList"
    signal chosen(int index)
    function choose(index) {
        if (index >= 0 && index < count) list.chosen(index)
    }

    // As wide as the dialog's content: a list has no width of its own, and
    // rows of 0 px draw nothing (keys would still reach them).
    width: parent ? parent.width : implicitWidth
    focus: true
    clip: true
    implicitHeight: contentHeight
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height + 0.5
    keyNavigationEnabled: true
    keyNavigationWraps: false
    highlightMoveDuration: 0
    highlightRangeMode: ListView.NoHighlightRange
    currentIndex: 0
    ScrollBar.vertical: ScrollBar { policy: list.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat) list.choose(list.currentIndex)
        }
    }
}
