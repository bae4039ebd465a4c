import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The league's statistics: four totals, the highlight lists and the player
// table. A window over 700 wide puts the highlight cards side by side and
// shows the team column.
ListView {
    id: stats
    objectName: "league-stats"
    property var totals: []
    property var cards: []
    // The player rows (a RowList).
    property var players: null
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
    readonly property int columnSpacing: 8
    // The table's own width: the columns shown and the room between them.
    readonly property real tableWidth: {
        let w = -columnSpacing
        for (const c of columns)
            if (!c.wideOnly || wide) w += c.width + columnSpacing
        return w
    }

    // Only the rows in sight are made: the totals and highlights above the
    // table, and the footnote below it, are the list's header and footer.
    // A table wider than the page scrolls sideways, while the cards above
    // and the note below stay where they are.
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.AutoFlickIfNeeded
    contentWidth: Math.max(width, tableWidth + 32)
    ScrollBar.vertical: ScrollBar {}
    ScrollBar.horizontal: ScrollBar {}
    model: players
    topMargin: 16
    bottomMargin: 24

    // A reload may change the header's height (a new maximum adds a line to
    // its card), and the list keeps its rows in place by moving the header:
    // at the top, the totals would go under the tab bar. So what shows at
    // the view's top stays there: the part of the header seen there (the
    // totals, a card, the table's heading), or the row, which the list keeps
    // by itself.
    property string topPart: ""
    property real topPartAt: 0
    property bool placing: false
    // Set from a change of the header's layout to the end of the turn: the
    // list moves itself in that time too, which is no move of the person's.
    property bool relaying: false
    function headerMoved() {
        if (!relaying) {
            relaying = true
            Qt.callLater(() => { stats.relaying = false })
        }
        keepPlace()
    }
    function headerParts() { return headerItem ? headerItem.parts() : [] }
    function partTop(part) { return part.mapToItem(stats.contentItem, 0, 0).y }
    function notePlace() {
        if (placing || !headerItem) return
        const parts = headerParts()
        const top = contentY
        if (top >= partTop(headerItem) + headerItem.height) {
            topPart = ""
            return
        }
        let at = 0
        for (let i = 0; i < parts.length; ++i)
            if (partTop(parts[i]) <= top + 0.5) at = i
        // A part mostly scrolled away leaves the place to the one below it.
        const part = parts[at]
        if (at + 1 < parts.length && partTop(part) + part.height - top < top - partTop(part)) ++at
        topPart = parts[at].objectName
        topPartAt = partTop(parts[at]) - top
    }
    function keepPlace() {
        if (topPart === "" || moving || !headerItem) return
        const part = headerParts().find(p => p.objectName === topPart)
        if (!part) return
        const y = partTop(part) - topPartAt
        if (Math.abs(y - contentY) < 0.5) return
        placing = true
        contentY = y
        placing = false
    }
    onContentYChanged: {
        if (placing) return
        if (relaying && !moving && topPart !== "") keepPlace()
        else notePlace()
    }
    onMovementEnded: notePlace()

    header: Item {
        width: stats.contentWidth
        height: column.implicitHeight
        onYChanged: stats.headerMoved()
        onHeightChanged: stats.headerMoved()
        // Top to bottom, the parts that may stand at the view's top: the
        // cards one by one where they stand one below the other.
        function parts() {
            const out = [totalsRow]
            if (stats.wide) {
                out.push(cardsGrid)
            } else {
                for (let i = 0; i < cardRepeater.count; ++i)
                    if (cardRepeater.itemAt(i)) out.push(cardRepeater.itemAt(i))
            }
            out.push(playersTitle, playersHead)
            return out
        }
        ColumnLayout {
            id: column
            x: 16 + stats.contentX - stats.originX
            width: stats.width - 32
            spacing: 16

            RowLayout {
                id: totalsRow
                objectName: "stats-totals"
                onYChanged: stats.headerMoved()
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
                id: cardsGrid
                objectName: "stats-cards"
                onYChanged: stats.headerMoved()
                Layout.fillWidth: true
                columns: stats.wide ? 3 : 1
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    id: cardRepeater
                    model: stats.cards
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        objectName: "highlights-" + modelData.key
                        onYChanged: stats.headerMoved()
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

            SectionTitle {
                id: playersTitle
                objectName: "players-title"
                Layout.fillWidth: true
                title: "Spieler"
                onYChanged: stats.headerMoved()
            }

            // The table's head, as wide as the table, held outside the
            // layout: a fixed-width row in it would make that width the
            // column's least, and the totals and cards above would grow to
            // the table's width past the window's edge.
            Item {
                id: playersHead
                objectName: "players-head-row"
                Layout.fillWidth: true
                implicitHeight: head.height
                onYChanged: stats.headerMoved()
                PlayerLine {
                    id: head
                    objectName: "players-head"
                    x: -(stats.contentX - stats.originX)
                }
            }
        }
    }

    delegate: PlayerLine {
        required property var modelData
        required property int index
        objectName: "player-row-" + index
        x: 16
        row: modelData
    }

    footer: Item {
        width: stats.contentWidth
        height: footnote.implicitHeight + 16
        Label {
            id: footnote
            objectName: "stats-footnote"
            x: 16 + stats.contentX - stats.originX
            y: 16
            width: stats.width - 32
            wrapMode: Text.Wrap
            text: "Punkte: Einzelsieg 2, Doppelsieg 1 · HF = höchstes Finish · SL = kürzestes Leg · Ø nur aus Scorer-Spielen"
            color: Theme.onSurfaceVariant
            font.pixelSize: 11
        }
    }

    // One line of the player table: the heading without a row.
    component PlayerLine: Row {
        id: line
        property var row: null
        height: 34
        spacing: stats.columnSpacing
        Repeater {
            model: stats.columns
            delegate: Label {
                required property var modelData
                objectName: "col-" + modelData.key
                visible: !modelData.wideOnly || stats.wide
                width: modelData.width
                height: line.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: modelData.text ? Text.AlignLeft : Text.AlignRight
                elide: Text.ElideRight
                readonly property bool head: line.row === null
                text: head ? modelData.title : (line.row[modelData.key] || "")
                color: head ? Theme.onSurfaceVariant : (modelData.key === "points" ? Theme.brandGreen : Theme.onSurface)
                font.pixelSize: head ? 12 : 13
                font.bold: head || modelData.key === "points"
            }
        }
    }
}
