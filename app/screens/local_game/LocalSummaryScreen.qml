import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The statistics page after an X01 game. Answers "undo", "rematch" or "done".
Page {
    id: page
    objectName: "localSummaryScreen"
    // A LocalSummary: the finished game, whether "Revanche" is offered, the subtitle.
    required property var summary
    readonly property alias logic: logic
    readonly property string layout: logic.layoutFor(width, height)
    readonly property bool flat: layout === "flat"

    background: null
    LocalSummaryScreenState {
        id: logic
        view: page
        summary: page.summary
    }
    Component.onCompleted: logic.publish()
    onWidthChanged: logic.publish()
    onHeightChanged: logic.publish()

    header: ToolBar {
        visible: !page.flat
        height: visible ? implicitHeight : 0
        background: Rectangle {
            color: Theme.surface
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.outlineVariant }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: "Zusammenfassung"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
    }

    footer: ToolBar {
        visible: !page.flat
        height: visible ? implicitHeight : 0
        background: Rectangle { color: Theme.surface }
        RowLayout {
            anchors.fill: parent
            anchors.rightMargin: 12
            spacing: 8
            Item { Layout.fillWidth: true }
            Repeater {
                model: logic.allowRematch
                    ? [["undo", "Letzten Wurf zurück", "undo"], ["rematch", "Revanche", "replay"], ["done", "Fertig", "check"]]
                    : [["undo", "Letzten Wurf zurück", "undo"], ["done", "Fertig", "check"]]
                DialogButton {
                    required property var modelData
                    objectName: "summary-" + modelData[0]
                    filled: modelData[0] === "done"
                    glyph: modelData[2]
                    text: modelData[1]
                    font.pixelSize: page.layout === "wide" ? 20 : 14
                    implicitHeight: page.layout === "wide" ? 56 : 44
                    onClicked: logic.answer(modelData[0])
                }
            }
        }
    }

    // The result: trophy, headline, subtitle and game line.
    component Head: RowLayout {
        spacing: 16
        GlyphIcon {
            implicitWidth: 64
            implicitHeight: 64
            name: "trophy"
            color: Theme.brandGreen
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            // The texts wrap: a long name must not widen the page past its tables.
            Label {
                renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                objectName: "summary-headline"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: logic.headline
                font.pixelSize: 28
                font.weight: 800
                color: Theme.onSurface
            }
            Label {
                renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                visible: logic.subtitle !== ""
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: logic.subtitle
                font.pixelSize: 16
                color: Theme.onSurfaceVariant
            }
            Label {
                renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                objectName: "summary-gameLine"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: logic.gameLine
                font.pixelSize: 16
                color: Theme.onSurfaceVariant
            }
        }
    }

    component Section: SummaryTable {
        property string section
        objectName: "summaryTable-" + section
        Layout.fillWidth: true
        compact: page.flat
        table: logic.table(section, page.flat)
    }

    // Two tables side by side, or one above the other, each as wide as the
    // page. `fits` tells whether both show all their columns in half the width.
    component Pair: GridLayout {
        id: pair
        property alias first: one.section
        property alias second: two.section
        readonly property real halfNeeded: Math.max(one.naturalWidth, two.naturalWidth)
        readonly property bool fits: halfNeeded <= (width - columnSpacing) / 2 + 0.5
        property bool sideBySide: fits
        Layout.fillWidth: true
        columns: sideBySide ? 2 : 1
        Section { id: one; Layout.alignment: Qt.AlignTop; Layout.preferredWidth: 1 }
        Section { id: two; Layout.alignment: Qt.AlignTop; Layout.preferredWidth: 1 }
    }

    // Flat: one head row with compact buttons, the tables below.
    Loader {
        anchors.fill: parent
        active: page.flat
        sourceComponent: ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 8
                spacing: 10
                GlyphIcon {
                    visible: logic.hasWinner
                    implicitWidth: 32
                    implicitHeight: 32
                    name: "trophy"
                    color: Theme.brandGreen
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        objectName: "summary-headline"
                        Layout.fillWidth: true
                        visible: logic.hasWinner
                        text: logic.headline
                        elide: Text.ElideRight
                        font.pixelSize: 18
                        font.weight: 800
                        color: Theme.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: logic.subtitle !== ""
                        text: logic.subtitle
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        objectName: "summary-gameLine"
                        Layout.fillWidth: true
                        text: logic.gameLine
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: Theme.onSurfaceVariant
                    }
                }
                Repeater {
                    model: logic.allowRematch
                        ? [["undo", "Wurf zurück", "undo"], ["rematch", "Revanche", "replay"], ["done", "Fertig", "check"]]
                        : [["undo", "Wurf zurück", "undo"], ["done", "Fertig", "check"]]
                    DialogButton {
                        required property var modelData
                        objectName: "summary-" + modelData[0]
                        filled: modelData[0] === "done"
                        glyph: modelData[2]
                        text: modelData[1]
                        leftPadding: 12
                        rightPadding: 12
                        onClicked: logic.answer(modelData[0])
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariant }
            Flickable {
                boundsBehavior: Flickable.StopAtBounds
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: flatBody.implicitHeight + 16
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: flatBody
                    x: 12
                    y: 8
                    width: parent.width - 24
                    spacing: 10
                    Pair { first: "averages"; second: "bands"; columnSpacing: 16; rowSpacing: 10 }
                    Pair { first: "highlights"; second: "legs"; columnSpacing: 16; rowSpacing: 10 }
                }
            }
        }
    }

    // Wide and medium: laid out at a fixed width and scaled down to fit.
    Loader {
        anchors.fill: parent
        active: page.layout === "wide" || page.layout === "medium"
        sourceComponent: Item {
            id: scaled
            // Widened where a column would cut a table, then scaled down with the rest.
            readonly property bool wide: page.layout === "wide"
            readonly property real column: Math.max(top.halfNeeded, bottom.halfNeeded)
            readonly property real designWidth: wide ? Math.max(1240, 2 * column + 24 + 48) : Math.max(720, column + 48)
            readonly property real fit: Math.min(1, width / designWidth, height / Math.max(1, body.implicitHeight + 48))
            clip: true
            ColumnLayout {
                id: body
                width: scaled.designWidth - 48
                x: (scaled.width - width * scaled.fit) / 2
                y: 24 * scaled.fit
                scale: scaled.fit
                transformOrigin: Item.TopLeft
                spacing: 20
                Head { visible: logic.hasWinner; Layout.fillWidth: true }
                Pair {
                    id: top
                    first: "averages"
                    second: scaled.wide ? "legs" : "bands"
                    sideBySide: scaled.wide
                    columnSpacing: 24
                    rowSpacing: 20
                }
                Pair {
                    id: bottom
                    first: scaled.wide ? "bands" : "highlights"
                    second: scaled.wide ? "highlights" : "legs"
                    sideBySide: scaled.wide
                    columnSpacing: 24
                    rowSpacing: 20
                }
            }
        }
    }

    // Otherwise: one scrolling list, at most 980 wide.
    Loader {
        anchors.fill: parent
        active: page.layout === "list"
        sourceComponent: Flickable {
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: list.implicitHeight + 48
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: list
                width: Math.min(980, parent.width - 32)
                x: (parent.width - width) / 2
                y: 24
                spacing: 20
                Head { visible: logic.hasWinner; Layout.fillWidth: true }
                Section { section: "averages" }
                Section { section: "bands" }
                Section { section: "highlights" }
                Section { section: "legs" }
            }
        }
    }
}
