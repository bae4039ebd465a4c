import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One side of a game on the touch layout: names, legs as pips, the rest in
// large digits, the recent visits and three figures. Narrow panels move the
// pips below the names; tight ones drop the history and the figures.
ScorePanelItem {
    id: panel
    objectName: "scorePanel"
    readonly property real inset: 12 // the thickest border and a margin: content keeps its place
    innerWidth: Math.max(0, width - 2 * inset)
    innerHeight: Math.max(0, height - 2 * inset)
    implicitWidth: 320
    implicitHeight: 300

    // An opaque fill over the window's background: both panels are drawn
    // again in every frame of a turn.
    RoundedPanel {
        id: frame
        objectName: "scorePanel-frame"
        anchors.fill: parent
        radius: 14
        color: panel.active ? Ui.over(Theme.brandGreen, 28 / 255, Theme.background) : Theme.surfaceContainer
        borderColor: panel.active || panel.winner ? Theme.brandGreen : Theme.outlineVariant
        borderWidth: panel.active ? 3 : 1
        Behavior on color { ColorAnimation { duration: 180 } }
        Behavior on borderColor { ColorAnimation { duration: 180 } }
        Behavior on borderWidth { NumberAnimation { duration: 180 } }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: panel.inset
        spacing: 0

        // The lines with pips at their end are placed by hand: a RowLayout
        // whose pips show only after its first arrangement leaves them at its
        // left edge, over the first letters.
        Item {
            visible: panel.headerShown
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: 18
            Label {
                objectName: "scorePanel-header"
                width: parent.width - (headerPips.visible ? headerPips.width + 8 : 0)
                height: parent.height
                text: panel.header.toUpperCase()
                font.pixelSize: 12
                font.weight: Font.Medium
                font.letterSpacing: 0.8
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: 7
                verticalAlignment: Text.AlignVCenter
            }
            PipRow {
                id: headerPips
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                legsToWin: panel.legsToWin; legs: panel.legs; startsLeg: panel.startsLeg; visible: !panel.narrow
            }
        }
        Item { visible: panel.headerShown; implicitHeight: 6 }

        Repeater {
            model: panel.names
            Item {
                id: nameLine
                required property string modelData
                required property int index
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.preferredHeight: panel.nameLine + 2
                Label {
                    objectName: "scorePanel-name-" + nameLine.index
                    width: parent.width - (namePips.visible ? namePips.width + 8 : 0)
                    height: parent.height
                    text: nameLine.modelData
                    font.pixelSize: panel.nameSize
                    font.weight: Font.DemiBold
                    lineHeight: 1.25
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 8
                    verticalAlignment: Text.AlignVCenter
                }
                PipRow {
                    id: namePips
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    legsToWin: panel.legsToWin; legs: panel.legs; startsLeg: panel.startsLeg; markFirst: true
                    visible: nameLine.index === 0 && !panel.narrow && !panel.headerShown
                }
            }
        }

        Item { visible: panel.narrow && !panel.tight; implicitHeight: 2 }
        PipRow { legsToWin: panel.legsToWin; legs: panel.legs; startsLeg: panel.startsLeg; visible: panel.narrow && !panel.tight }
        Item { implicitHeight: panel.tight ? 4 : 8 }

        // The rest area: the rest, and below it the history or beside it the pips.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: restBox
                // The same room in every panel, whether its pip row holds the starter's mark or not.
                width: parent.width - (panel.restArea === "pips" ? Math.min(64, pipsBeside.markedWidth) + 8 : 0)
                height: parent.height - (panel.restArea === "history" ? panel.historyGap + panel.historyHeight : 0)
                FixedScore {
                    objectName: "scorePanel-rest"
                    anchors.centerIn: parent
                    width: parent.width
                    height: parent.height * 0.8
                    text: String(panel.rest)
                    digits: 3
                    weight: 800
                    color: Ui.restColor(panel.mark, Theme.onSurface, panel.winner)
                }
            }
            PipRow { legsToWin: panel.legsToWin; legs: panel.legs; startsLeg: panel.startsLeg;
                id: pipsBeside
                visible: panel.restArea === "pips"
                anchors.right: parent.right
                anchors.verticalCenter: restBox.verticalCenter
                scale: markedWidth > 64 ? 64 / markedWidth : 1
                transformOrigin: Item.Right
            }
            ThrowHistory {
                backdrop: frame.color
                visible: panel.restArea === "history"
                anchors.bottom: parent.bottom
                width: parent.width
                height: panel.historyHeight
                entries: panel.entries
                editable: panel.editable
                onEdit: (index) => panel.edit(index)
            }
        }

        Item { visible: !panel.tight; implicitHeight: 10 }
        // A plain row: a RowLayout that first shows after the panel has been
        // tight never arranges its columns, and they fall on top of each other.
        Row {
            id: figures
            visible: !panel.tight
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 8
            Repeater {
                model: [["Letzte", panel.last], [panel.dartsLabel, String(panel.darts)], ["Ø Spiel", panel.average]]
                Column {
                    required property var modelData
                    required property int index
                    width: Math.max(0, (figures.width - 2 * figures.spacing) / 3)
                    spacing: 0
                    Label {
                        width: parent.width
                        height: 16
                        text: parent.modelData[0]
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 7
                    }
                    Label {
                        objectName: "scorePanel-figure-" + parent.index
                        width: parent.width
                        height: panel.narrow ? 26 : 30
                        text: parent.modelData[1]
                        font.pixelSize: panel.narrow ? 18 : 22
                        font.weight: Font.Bold
                        color: Theme.onSurface
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                    }
                }
            }
        }
    }
}
