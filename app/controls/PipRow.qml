import QtQuick
import Quillon

// The legs of a side as pips, green for each leg won, then the starter mark
// (or the mark first, at the end of a name line).
Row {
    id: pips
    property int legsToWin: 0
    property int legs: 0
    property bool startsLeg: false
    property bool markFirst: false
    spacing: 4
    height: 18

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
