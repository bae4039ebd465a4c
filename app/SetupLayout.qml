import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The body of the setup pages: players, options and the start button; in a
// flat window two columns side by side.
Item {
    id: layout
    objectName: "setupLayout"
    property list<Item> players
    property list<Item> options
    property Item startButton: null
    readonly property bool flat: Ui.setupFlat(Window.width, Window.height)

    // Not flat: one list with 20 px on every side.
    Flickable {
        id: single
        anchors.fill: parent
        visible: !layout.flat
        contentHeight: singleColumn.implicitHeight + 40
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: singleColumn
            x: 20
            y: 20
            width: single.width - 40
            spacing: 0
            ColumnLayout { Layout.fillWidth: true; children: layout.flat ? [] : layout.players }
            ColumnLayout { Layout.fillWidth: true; children: layout.flat ? [] : layout.options }
            Item { implicitHeight: 24 }
            Item {
                Layout.fillWidth: true
                implicitHeight: layout.startButton ? layout.startButton.implicitHeight : 0
                children: !layout.flat && layout.startButton ? [layout.startButton] : []
            }
        }
    }

    // Flat: players left; options and the start button right.
    RowLayout {
        anchors.fill: parent
        visible: layout.flat
        spacing: 0
        Flickable {
            id: left
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            contentHeight: leftColumn.implicitHeight + 16
            clip: true
            ColumnLayout {
                id: leftColumn
                x: 20
                y: 4
                width: left.width - 30
                children: layout.flat ? layout.players : []
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 0
            Flickable {
                id: right
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(rightColumn.implicitHeight + 12, parent.height - startBox.implicitHeight)
                contentHeight: rightColumn.implicitHeight + 12
                clip: true
                ColumnLayout {
                    id: rightColumn
                    x: 10
                    y: 4
                    width: right.width - 30
                    children: layout.flat ? layout.options : []
                }
            }
            Item {
                id: startBox
                Layout.fillWidth: true
                Layout.leftMargin: 10
                Layout.rightMargin: 20
                Layout.bottomMargin: 12
                implicitHeight: layout.startButton ? layout.startButton.implicitHeight : 0
                children: layout.flat && layout.startButton ? [layout.startButton] : []
            }
            Item { Layout.fillHeight: true }
        }
    }
}
