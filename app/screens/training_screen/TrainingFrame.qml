import QtQuick
import QtQuick.Controls
import Quillon

// The page of a training game: the title bar with its undo button, the keys
// of the whole page, and the score view above or beside the input. The page
// never closes by itself: the back arrow asks the state first.
Page {
    id: frame
    // The screen's state (a training input).
    property QtObject logic
    property Item scoreView: null
    property Item pad: null
    property Item kbArea: null

    background: Rectangle { color: Theme.background }
    StackView.onActivated: Ui.takeKeys(keys)

    header: PageBar {
        title: frame.logic ? frame.logic.title : ""
        guardBack: true
        onBackTapped: frame.logic.leave()
        BarButton {
            objectName: "training-undo"
            enabled: frame.logic ? frame.logic.hasEntries : false
            focusPolicy: Qt.NoFocus
            onClicked: frame.logic.undoRound()
            ToolTip.visible: hovered
            ToolTip.text: frame.logic ? frame.logic.undoTooltip : ""
            contentItem: GlyphIcon {
                implicitWidth: 24
                implicitHeight: 24
                name: "undo"
                color: parent.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38)
            }
        }
    }

    FocusScope {
        id: keys
        objectName: "training-keys"
        anchors.fill: parent
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => {
            event.accepted = frame.logic.onKey(Hotkeys.keyId(event.key, event.modifiers, event.nativeScanCode),
                                               event.isAutoRepeat)
        }

        GameLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            scoreView: frame.scoreView
            inputView: frame.pad
            kbArea: frame.kbArea
        }
    }
}
