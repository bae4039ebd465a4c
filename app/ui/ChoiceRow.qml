import QtQuick
import QtQuick.Controls
import Quillon

// One row of a ChoiceList: marked while it is the list's current row; a click
// chooses it. The list keeps the keys, the row never takes them.
ItemDelegate {
    id: row
    required property int index
    width: ListView.view ? ListView.view.width : implicitWidth
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    highlighted: ListView.isCurrentItem
    font.pixelSize: 15
    onClicked: if (ListView.view) ListView.view.choose(index)

    // The marked row, which Enter takes, in the accent colour with a bar at
    // its start; a row under the mouse only gets the faint grey wash, so the
    // two never look alike.
    background: Item {
        implicitHeight: 48
        Rectangle {
            anchors.fill: parent
            visible: row.highlighted
            color: Ui.alpha(Theme.primary, 0.18)
            Rectangle {
                width: 4
                height: parent.height
                color: Theme.primary
            }
        }
        PressWash {
            anchors.fill: parent
            control: row
        }
    }
}
