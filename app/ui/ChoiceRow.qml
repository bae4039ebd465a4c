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
    highlighted: ListView.isCurrentItem
    font.pixelSize: 15
    onClicked: if (ListView.view) ListView.view.choose(index)
}
