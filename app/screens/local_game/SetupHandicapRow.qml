import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A seat's own start score: its name and a drop-down of the start scores. A
// start outside the list stays as a plain hint.
RowLayout {
    id: row
    property int seat: 0
    property string label
    property int start: 501
    property int choice: -1
    property var choices: []
    signal chosen(int start)

    spacing: 12
    Label {
        Layout.fillWidth: true
        text: row.label
        elide: Text.ElideRight
        color: Theme.onSurface
    }
    ComboBox {
        objectName: "handicap-" + row.seat
        implicitWidth: 140
        // A click leaves the focus where it was: a drop-down destroyed while it
        // holds the focus (its row going with a seat) takes the app down with it.
        focusPolicy: Qt.TabFocus
        model: row.choices
        currentIndex: row.choice
        displayText: row.choice >= 0 ? String(row.choices[row.choice]) : String(row.start)
        onActivated: (i) => row.chosen(row.choices[i])
        popup.background: Rectangle {
            // A plain surface: the style's shadow layer draws nothing (or white) without a GPU.
            radius: 8
            color: Theme.surfaceContainerHigh
            border.color: Theme.outlineVariant
        }
        delegate: ItemDelegate {
            required property int modelData
            required property int index
            objectName: "handicap-" + row.seat + "-" + modelData
            width: ListView.view ? ListView.view.width : implicitWidth
            text: String(modelData)
            highlighted: index === row.choice
        }
    }
}
