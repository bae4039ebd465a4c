import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The statistics page after an X01 game. Answers "undo", "rematch" or "done".
Page {
    id: page
    objectName: "localSummaryScreen"
    required property LocalSummaryScreenState state
    readonly property string layout: state ? state.layoutFor(width, height) : "list"
    readonly property bool flat: layout === "flat"

    background: null
    Component.onCompleted: {
        state.attachView(page)
        state.publish()
    }
    onWidthChanged: if (state) state.publish()
    onHeightChanged: if (state) state.publish()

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
                model: page.state.allowRematch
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
                    onClicked: page.state.answer(modelData[0])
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
            Label {
                objectName: "summary-headline"
                text: page.state.headline
                font.pixelSize: 28
                font.weight: 800
                color: Theme.onSurface
            }
            Label {
                visible: page.state.subtitle !== ""
                text: page.state.subtitle
                font.pixelSize: 16
                color: Theme.onSurfaceVariant
            }
            Label {
                objectName: "summary-gameLine"
                text: page.state.gameLine
                font.pixelSize: 16
                color: Theme.onSurfaceVariant
            }
        }
    }

    component Section: SummaryTable {
        property string section
        Layout.fillWidth: true
        compact: page.flat
        table: page.state.table(section, page.flat)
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
                    visible: page.state.hasWinner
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
                        visible: page.state.hasWinner
                        text: page.state.headline
                        elide: Text.ElideRight
                        font.pixelSize: 18
                        font.weight: 800
                        color: Theme.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: page.state.subtitle !== ""
                        text: page.state.subtitle
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        objectName: "summary-gameLine"
                        Layout.fillWidth: true
                        text: page.state.gameLine
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: Theme.onSurfaceVariant
                    }
                }
                Repeater {
                    model: page.state.allowRematch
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
                        onClicked: page.state.answer(modelData[0])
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
                GridLayout {
                    id: flatBody
                    x: 12
                    y: 8
                    width: parent.width - 24
                    columns: page.width >= 700 ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 10
                    flow: GridLayout.TopToBottom
                    rows: page.width >= 700 ? 2 : 4
                    Section { section: "averages"; Layout.alignment: Qt.AlignTop }
                    Section { section: page.width >= 700 ? "highlights" : "bands"; Layout.alignment: Qt.AlignTop }
                    Section { section: page.width >= 700 ? "bands" : "highlights"; Layout.alignment: Qt.AlignTop }
                    Section { section: "legs"; Layout.alignment: Qt.AlignTop }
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
            readonly property real designWidth: page.layout === "wide" ? 1240 : 720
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
                Head { visible: page.state.hasWinner; Layout.fillWidth: true }
                GridLayout {
                    Layout.fillWidth: true
                    columns: page.layout === "wide" ? 2 : 1
                    rows: page.layout === "wide" ? 2 : 4
                    flow: GridLayout.TopToBottom
                    columnSpacing: 24
                    rowSpacing: 20
                    Section { section: "averages"; Layout.alignment: Qt.AlignTop }
                    Section { section: "bands"; Layout.alignment: Qt.AlignTop }
                    Section { section: page.layout === "wide" ? "legs" : "highlights"; Layout.alignment: Qt.AlignTop }
                    Section { section: page.layout === "wide" ? "highlights" : "legs"; Layout.alignment: Qt.AlignTop }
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
                Head { visible: page.state.hasWinner; Layout.fillWidth: true }
                Section { section: "averages" }
                Section { section: "bands" }
                Section { section: "highlights" }
                Section { section: "legs" }
            }
        }
    }
}
