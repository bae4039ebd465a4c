import QtQuick
import QtQuick.Layouts
import Quillon

// The whole keyboard page of a two-sided X01 game: the board with the
// checkout suggestion and the typed points under its visits table, and the
// bar of key shortcuts. The keys themselves reach the screen's key handler.
Item {
    id: scorer
    objectName: "keyboardScorer"
    property var sides: []
    property int legsToWin: 0
    property string title: ""
    property string text: ""
    property string thrower: ""
    property var shortcuts: []
    property Item suggestion: null
    property bool editable: false
    property bool locked: false
    signal edit(int side, int index)

    KbBoard {
        id: board
        width: scorer.width
        height: scorer.height - 12 - bar.height
        sides: scorer.sides
        legsToWin: scorer.legsToWin
        title: scorer.title
        editable: scorer.editable
        boardScale: 1
        onEdit: (side, index) => scorer.edit(side, index)
        extraViews: [
            ViewSlot {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                view: scorer.suggestion
                fillHeight: false
            },
            Item { implicitHeight: 10 },
            KbInputBox {
                Layout.fillWidth: true
                hint: "Punkte tippen"
                text: scorer.text
                thrower: scorer.thrower
                locked: scorer.locked
            }
        ]
    }

    KbShortcutBar {
        id: bar
        y: scorer.height - height
        width: scorer.width
        height: implicitHeight
        shortcuts: scorer.shortcuts
    }
}
