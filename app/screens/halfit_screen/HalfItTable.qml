import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The Half-It score table: the names, three rounds around the current one
// and the totals, every row sized so that all players fit.
Item {
    id: table
    objectName: "halfItTable"
    property QtObject logic
    readonly property var sizes: logic ? logic.sizes(width, height) : ({})
    readonly property real nameWidth: sizes.nameWidth || 0
    readonly property real totalWidth: sizes.totalWidth || 0
    readonly property real roundWidth: sizes.roundWidth || 0

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: parent.width
            spacing: table.sizes.gap

            Row {
                objectName: "halfIt-header"
                height: table.sizes.header
                spacing: table.sizes.gap
                Item { width: table.nameWidth; height: parent.height }
                Repeater {
                    model: table.logic ? table.logic.columns : []
                    Rectangle {
                        required property var modelData
                        required property int index
                        objectName: "halfIt-round-" + index
                        width: table.roundWidth
                        height: parent.height
                        radius: 12
                        color: modelData.current ? Theme.brandGreen : Theme.surfaceContainer
                        border.width: modelData.current ? 0 : 1
                        border.color: Theme.outlineVariant
                        Behavior on color { ColorAnimation { duration: 250 } }
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 8
                            Label {
                                width: parent.width
                                text: modelData.caption
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: modelData.current ? "white" : Theme.onSurfaceVariant
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "halfIt-round-label-" + index
                                width: parent.width
                                text: modelData.label
                                // "Doppel" in a narrow tile: smaller, not past the tile's edge.
                                font.pixelSize: Ui.fittingPixelSize(text, Math.min(28, table.sizes.header * 0.4), Font.Bold, width, table.sizes.header, 10)
                                font.weight: Font.Bold
                                color: modelData.current ? "white" : Theme.onSurface
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }
                }
                Label {
                    width: table.totalWidth
                    height: parent.height
                    text: "Punkte"
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            Repeater {
                model: table.logic ? table.logic.rows : []
                Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "halfIt-row-" + index
                    width: column.width
                    height: table.sizes.row
                    radius: 12
                    color: modelData.active ? Ui.alpha(Theme.brandGreen, 0.14) : Theme.surfaceContainerLow
                    border.width: modelData.active ? 2 : 1
                    border.color: modelData.active ? Theme.brandGreen : Theme.outlineVariant
                    Behavior on color { ColorAnimation { duration: 200 } }

                    Row {
                        anchors.fill: parent
                        spacing: table.sizes.gap
                        Label {
                            objectName: "halfIt-name-" + row.index
                            width: table.nameWidth
                            height: parent.height
                            leftPadding: 12
                            text: row.modelData.name
                            font.pixelSize: table.sizes.nameFont
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                        Repeater {
                            model: row.modelData.cells
                            Text {
                                required property var modelData
                                required property int index
                                objectName: "halfIt-cell-" + row.index + "-" + index
                                width: table.roundWidth
                                height: parent.height
                                text: modelData.text
                                font.pixelSize: table.sizes.numberFont
                                font.weight: Font.Bold
                                color: modelData.kind === "points" ? Theme.brandGreen
                                     : modelData.kind === "halved" ? Theme.error : Theme.onSurface
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                fontSizeMode: Text.Fit
                                minimumPixelSize: 10
                            }
                        }
                        Text {
                            objectName: "halfIt-total-" + row.index
                            width: table.totalWidth
                            height: parent.height
                            // The end of the row, as the name its start: clear of the rounded rim.
                            rightPadding: 12
                            text: row.modelData.total
                            font.pixelSize: table.sizes.numberFont
                            font.weight: 800
                            color: Theme.onSurface
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            minimumPixelSize: 10
                        }
                    }
                }
            }
        }
    }
}
