import QtQuick
import QtQuick.Controls
import Quillon

// The running leg's visits of both sides, row by row: rest and points of the
// left side, the darts so far, points and rest of the right side. The rows
// are built as they scroll into view; new visits scroll into sight.
KbHistoryTableState {
    id: table
    objectName: "kbHistoryTable"
    clip: true
    readonly property real t: table.tableScale
    readonly property real u: table.headerScale
    readonly property real halfWidth: (width - 64 * t) / 2

    onScrollToEnd: (animated) => {
        if (list.count === 0)
            return
        if (animated) {
            const target = Math.max(0, list.contentHeight - list.height)
            scroll.from = list.contentY
            scroll.to = target
            scroll.restart()
        } else {
            scroll.stop()
            list.positionViewAtEnd()
        }
    }

    NumberAnimation {
        id: scroll
        target: list
        property: "contentY"
        duration: 220
        easing.type: Easing.OutCubic
    }

    // The header: REST PUNKTE | DARTS | PUNKTE REST.
    Item {
        id: header
        width: table.width
        height: table.headerHeight
        Repeater {
            // [text, x offset from the centre in units of t, width in t, alignment]
            model: [["REST", -64 / 2 - 8 - 64 - 10 - 58, 58, Text.AlignRight],
                    ["PUNKTE", -64 / 2 - 8 - 64, 64, Text.AlignRight],
                    ["DARTS", -64 / 2, 64, Text.AlignHCenter],
                    ["PUNKTE", 64 / 2 + 8, 64, Text.AlignLeft],
                    ["REST", 64 / 2 + 8 + 64 + 10, 58, Text.AlignLeft]]
            Text {
                required property var modelData
                x: header.width / 2 + modelData[1] * table.t
                width: modelData[2] * table.t
                height: header.height
                text: modelData[0]
                horizontalAlignment: modelData[3]
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 11 * table.u
                font.weight: Font.Medium
                font.letterSpacing: 0.6
                color: Theme.onSurfaceVariant
            }
        }
    }

    Label {
        objectName: "kbHistory-empty"
        visible: table.rowCount === 0
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: table.width
        text: "Noch keine Aufnahme in diesem Leg"
        font.pixelSize: 16
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }

    ListView {
        id: list
        objectName: "kbHistory-list"
        visible: table.rowCount > 0
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: table.width
        clip: true
        model: table.rows
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        delegate: Item {
            id: row
            required property int index
            required property int darts
            required property var leftHalf
            required property var rightHalf
            width: list.width
            height: table.rowHeight

            Repeater {
                model: 2
                RoundedPanel {
                    id: half
                    required property int index
                    readonly property var entry: index === 0 ? row.leftHalf : row.rightHalf
                    readonly property bool present: entry !== null && entry !== undefined
                    objectName: present && entry.editable ? "kb-throw-" + index + "-" + row.index : ""
                    x: index === 0 ? dartsText.x - width : dartsText.x + dartsText.width
                    anchors.verticalCenter: parent.verticalCenter
                    width: (58 + 10 + 64 + 16) * table.t
                    height: row.height - 4
                    radius: 6
                    // Opaque on the centre panel, as the tint it stands for.
                    color: present && entry.last ? Ui.over(Theme.onSurface, 22 / 255, Theme.surfaceContainer) : "transparent"
                    Row {
                        visible: half.present
                        anchors.centerIn: parent
                        spacing: 10 * table.t
                        layoutDirection: half.index === 0 ? Qt.LeftToRight : Qt.RightToLeft
                        // Both figures are centred in the half's full height: a score
                        // shrunk to fit its slot ("Bust") stays level with the rest.
                        Text {
                            objectName: half.present ? "kb-rest-" + half.index + "-" + row.index : ""
                            width: 58 * table.t
                            height: half.height
                            verticalAlignment: Text.AlignVCenter
                            text: half.present ? String(half.entry.rest) : ""
                            font.pixelSize: 22 * table.t
                            lineHeight: 1.1
                            color: Theme.onSurfaceVariant
                            horizontalAlignment: half.index === 0 ? Text.AlignRight : Text.AlignLeft
                        }
                        Text {
                            objectName: half.present ? "kb-score-" + half.index + "-" + row.index : ""
                            width: 64 * table.t
                            height: half.height
                            verticalAlignment: Text.AlignVCenter
                            text: half.present ? half.entry.score : ""
                            font.pixelSize: 30 * table.t
                            font.weight: half.present && half.entry.last ? 800 : 700
                            lineHeight: 1.1
                            color: !half.present ? Theme.onSurface : (half.entry.bust ? Theme.error : (half.entry.green ? Theme.brandGreen : Theme.onSurface))
                            horizontalAlignment: half.index === 0 ? Text.AlignRight : Text.AlignLeft
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: half.present && half.entry.editable
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: table.tapEntry(half.index, row.index)
                    }
                }
            }
            Text {
                id: dartsText
                objectName: "kb-darts-" + row.index
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                width: 64 * table.t
                text: String(row.darts)
                font.pixelSize: 20 * table.t
                font.weight: 600
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
