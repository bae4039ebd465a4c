import QtQuick
import QtQuick.Controls
import Quillon

// The body of a training page: the score view and the input, arranged by
// the space and the session's keyboard layout. Keyboard: the score view
// above the typed-input area. Stacked: the score view (5 parts) above the
// pad (6 parts). Side by side: the score view (2 parts) beside the pad
// (1 part), with section titles unless the page is lower than 620.
GameLayoutItem {
    id: layout
    objectName: "gameLayout"
    property Item scoreView: null
    property Item inputView: null
    property Item kbArea: null
    property string scoreTitle: "Spielstand"
    property string inputTitle: "Eingabe"

    hasKbArea: kbArea !== null
    hasInput: inputView !== null
    keyboardLayout: SessionScope.session ? SessionScope.session.keyboardLayout : false

    readonly property bool keyboard: layout.arrangement === "keyboard"
    readonly property bool stacked: layout.arrangement === "stacked"
    readonly property bool sideBySide: layout.arrangement === "sideBySide"

    // Keyboard arrangement.
    Item {
        objectName: "gameLayout-keyboard"
        visible: layout.keyboard
        anchors.fill: parent
        ViewSlot {
            id: kbSlot
            y: layout.height - height
            width: parent.width
            height: implicitHeight
            fillHeight: false
            view: layout.keyboard ? layout.kbArea : null
        }
        GameSection {
            width: parent.width
            height: kbSlot.y - 12
            title: layout.scoreTitle
            child: layout.keyboard ? layout.scoreView : null
        }
    }

    // Stacked: the sections in a column, 5 : 6, with a divider between.
    Item {
        objectName: "gameLayout-stacked"
        visible: layout.stacked
        anchors.fill: parent
        readonly property real share: (height - 21) / (layout.hasInput ? 11 : 5)
        GameSection {
            id: stackedScore
            width: parent.width
            height: layout.hasInput ? parent.share * 5 : parent.height - 21
            title: layout.scoreTitle
            child: layout.stacked ? layout.scoreView : null
        }
        Rectangle {
            y: stackedScore.height + 10
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        GameSection {
            visible: layout.hasInput
            y: stackedScore.height + 21
            width: parent.width
            height: parent.height - y
            title: layout.inputTitle
            child: layout.stacked ? layout.inputView : null
        }
    }

    // Side by side: 2 : 1 with a divider; bare views when compact.
    Item {
        objectName: "gameLayout-sideBySide"
        visible: layout.sideBySide
        anchors.fill: parent
        readonly property real share: (width - 21) / 3
        GameSection {
            visible: !layout.compact
            width: parent.share * 2
            height: parent.height
            title: layout.scoreTitle
            child: layout.sideBySide && !layout.compact ? layout.scoreView : null
        }
        ViewSlot {
            visible: layout.compact
            width: parent.share * 2
            height: parent.height
            view: layout.sideBySide && layout.compact ? layout.scoreView : null
        }
        Rectangle {
            x: parent.share * 2 + 10
            width: 1
            height: parent.height
            color: Theme.outlineVariant
        }
        GameSection {
            visible: !layout.compact
            x: parent.share * 2 + 21
            width: parent.width - x
            height: parent.height
            title: layout.inputTitle
            child: layout.sideBySide && !layout.compact ? layout.inputView : null
        }
        ViewSlot {
            visible: layout.compact
            x: parent.share * 2 + 21
            width: parent.width - x
            height: parent.height
            view: layout.sideBySide && layout.compact ? layout.inputView : null
        }
    }
}
