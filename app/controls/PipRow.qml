import QtQuick
import Quillon

// The legs of a side as pips, green for each leg won, then the starter mark
// (or the mark first, at the end of a name line). Always 18 high, with the
// mark or without: a panel's rest area does not depend on who started.
Item {
    id: pips
    property int legsToWin: 0
    property int legs: 0
    property bool startsLeg: false
    property bool markFirst: false
    readonly property real spacing: 4
    // As wide as the row with the mark: the room that every panel keeps for it.
    readonly property real markedWidth: 18 + legsToWin * (14 + spacing)
    implicitWidth: row.implicitWidth
    implicitHeight: 18

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: pips.spacing

        StarterMark {
            visible: pips.startsLeg && pips.markFirst
            anchors.verticalCenter: parent.verticalCenter
        }

        Repeater {
            model: pips.legsToWin
            Rectangle {
                required property int index
                objectName: "pip-" + index
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 7
                border.width: 2
                border.color: Theme.brandGreen
                color: index < pips.legs ? Theme.brandGreen : "transparent"
            }
        }
        StarterMark {
            visible: pips.startsLeg && !pips.markFirst
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
