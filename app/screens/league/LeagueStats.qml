import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The league's statistics: four totals, the highlight lists and the player
// table. A window over 700 wide puts the highlight cards side by side and
// shows the team column.
Flickable {
    id: stats
    objectName: "league-stats"
    property var totals: []
    property var cards: []
    property var players: []
    readonly property bool wide: width > 700
    readonly property var columns: [
        {key: "position", title: "#", width: 28},
        {key: "name", title: "Spieler", width: 160, text: true},
        {key: "team", title: "Team", width: 150, text: true, wideOnly: true},
        {key: "singles", title: "Einzel", width: 52},
        {key: "doubles", title: "Doppel", width: 52},
        {key: "legs", title: "Legs", width: 52},
        {key: "points", title: "Pkt", width: 36},
        {key: "c180", title: "180", width: 36},
        {key: "c171", title: "171+", width: 40},
        {key: "hf", title: "HF", width: 36},
        {key: "sl", title: "SL", width: 36},
        {key: "average", title: "Ø", width: 48}
    ]

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: column.implicitHeight + 40
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: stats.width - 32
        spacing: 16

        RowLayout {
            objectName: "stats-totals"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: stats.totals
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "total-" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: totalColumn.implicitHeight + 20
                    radius: 12
                    color: Theme.surfaceContainer
                    ColumnLayout {
                        id: totalColumn
                        anchors.centerIn: parent
                        width: parent.width - 12
                        spacing: 2
                        Label {
                            objectName: "total-value"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.value
                            color: Theme.brandGreen
                            font.pixelSize: 26
                            font.bold: true
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.label
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }

        GridLayout {
            objectName: "stats-cards"
            Layout.fillWidth: true
            columns: stats.wide ? 3 : 1
            columnSpacing: 8
            rowSpacing: 8
            Repeater {
                model: stats.cards
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    objectName: "highlights-" + modelData.key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: cardColumn.implicitHeight + 24
                    radius: 12
                    color: Theme.surfaceContainer
                    ColumnLayout {
                        id: cardColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        Label {
                            objectName: "highlights-heading"
                            Layout.fillWidth: true
                            text: card.modelData.heading
                            color: Theme.onSurface
                            font.pixelSize: 15
                            font.bold: true
                        }
                        Label {
                            visible: card.modelData.items.length === 0
                            text: "–"
                            color: Theme.onSurfaceVariant
                        }
                        Repeater {
                            model: card.modelData.items
                            delegate: RowLayout {
                                required property var modelData
                                objectName: "highlight-item"
                                Layout.fillWidth: true
                                spacing: 10
                                Label {
                                    Layout.preferredWidth: 52
                                    text: modelData.value
                                    color: Theme.brandGreen
                                    font.pixelSize: 16
                                    font.bold: true
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label {
                                        Layout.fillWidth: true
                                        text: modelData.names
                                        color: Theme.onSurface
                                        font.pixelSize: 13
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: modelData.detail
                                        color: Theme.onSurfaceVariant
                                        font.pixelSize: 11
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        SectionTitle { Layout.fillWidth: true; title: "Spieler" }

        Flickable {
            id: tableScroll
            objectName: "stats-players"
            Layout.fillWidth: true
            Layout.preferredHeight: playerTable.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.HorizontalFlick
            contentWidth: Math.max(width, playerTable.implicitWidth)
            contentHeight: height
            ScrollBar.horizontal: ScrollBar {}

            Column {
                id: playerTable
                Repeater {
                    // The heading, then one row per player.
                    model: [null].concat(stats.players)
                    delegate: Row {
                        id: playerRow
                        required property var modelData
                        required property int index
                        objectName: index === 0 ? "players-head" : "player-row-" + (index - 1)
                        height: 34
                        spacing: 8
                        Repeater {
                            model: stats.columns
                            delegate: Label {
                                required property var modelData
                                objectName: "col-" + modelData.key
                                visible: !modelData.wideOnly || stats.wide
                                width: modelData.width
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: modelData.text ? Text.AlignLeft : Text.AlignRight
                                elide: Text.ElideRight
                                readonly property bool head: playerRow.modelData === null
                                text: head ? modelData.title : (playerRow.modelData[modelData.key] || "")
                                color: head ? Theme.onSurfaceVariant : (modelData.key === "points" ? Theme.brandGreen : Theme.onSurface)
                                font.pixelSize: head ? 12 : 13
                                font.bold: head || modelData.key === "points"
                            }
                        }
                    }
                }
            }
        }

        Label {
            objectName: "stats-footnote"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Punkte: Einzelsieg 2, Doppelsieg 1 · HF = höchstes Finish · SL = kürzestes Leg · Ø nur aus Scorer-Spielen"
            color: Theme.onSurfaceVariant
            font.pixelSize: 11
        }
    }
}
