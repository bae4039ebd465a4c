import QtQuick
import QtQuick.Controls
import Quillon

// Entering a visit dart by dart: a multiplier and a number per dart. The pad
// keeps the darts of the visit in progress and ends the visit by itself.
DartPadState {
    id: dart
    objectName: "dartPad"
    implicitWidth: 420
    implicitHeight: 520
    readonly property real gap: dart.compact ? 2 : 4
    readonly property color doubleColor: Theme.brandGreen
    readonly property color tripleColor: Theme.errorRed

    // Three dart slots and the running sum.
    Item {
        id: topRow
        width: dart.width
        height: dart.compact ? 44 : 64
        readonly property real spacing: 4
        readonly property real displayWidth: dart.compact ? 140 : 92
        readonly property real slotWidth: (width - displayWidth - 3 * spacing) / 3
        Repeater {
            model: dart.dartSlots
            Rectangle {
                required property string modelData
                required property int index
                objectName: "dart-slot-" + index
                x: index * (topRow.slotWidth + topRow.spacing)
                width: topRow.slotWidth
                height: topRow.height
                radius: 8
                color: "transparent"
                border.width: index === dart.nextSlot ? 2 : 1
                border.color: index === dart.nextSlot ? Theme.brandGreen : Theme.outlineVariant
                Text {
                    objectName: parent.objectName + "-label"
                    anchors.fill: parent
                    anchors.margins: 4
                    text: parent.modelData
                    color: parent.index < dart.dartCount ? Theme.onSurface : Theme.onSurfaceVariant
                    font.pixelSize: 24
                    font.weight: 800
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 8
                }
            }
        }
        Rectangle {
            x: topRow.width - width
            width: topRow.displayWidth
            height: topRow.height
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: Theme.outline
            Item {
                anchors.fill: parent
                anchors.margins: 6
                // Compact: the rest line and the sum in one line; else the sum above the rest.
                Row {
                    visible: dart.compact
                    anchors.centerIn: parent
                    spacing: 10
                    scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                    Text {
                        renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                        anchors.verticalCenter: parent.verticalCenter
                        text: dart.restText
                        font.pixelSize: 13
                        color: Theme.onSurfaceVariant
                    }
                    Text {
                        renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                        objectName: dart.compact ? "pad-sum" : ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(dart.sum)
                        font.pixelSize: 26
                        font.weight: 800
                        color: Theme.onSurface
                    }
                }
                Column {
                    visible: !dart.compact
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    scale: Math.min(1, parent.width / Math.max(1, implicitWidth), parent.height / Math.max(1, implicitHeight))
                    transformOrigin: Item.Right
                    Text {
                        renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                        objectName: dart.compact ? "" : "pad-sum"
                        anchors.right: parent.right
                        text: String(dart.sum)
                        font.pixelSize: 26
                        font.weight: 800
                        color: Theme.onSurface
                    }
                    Text {
                        renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                        anchors.right: parent.right
                        text: dart.restText
                        font.pixelSize: 13
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
    }

    // The multipliers: a column at the left when compact, else a row above the numbers.
    Item {
        id: body
        y: topRow.height + dart.gap
        width: dart.width
        height: dart.height - y

        Grid {
            id: multipliers
            columns: dart.compact ? 1 : 3
            spacing: 4
            width: dart.compact ? 88 : body.width
            height: dart.compact ? body.height : 60
            readonly property real keyWidth: dart.compact ? width : (width - 2 * spacing) / 3
            readonly property real keyHeight: dart.compact ? (height - 2 * spacing) / 3 : height
            Repeater {
                model: [[1, "Single"], [2, "Double"], [3, "Triple"]]
                PadKey {
                    required property var modelData
                    readonly property int m: modelData[0]
                    readonly property bool selected: dart.multiplier === m
                    readonly property color accent: m === 2 ? dart.doubleColor : (m === 3 ? dart.tripleColor : Theme.surfaceContainerHigh)
                    objectName: "mult-" + m
                    width: multipliers.keyWidth
                    height: multipliers.keyHeight
                    label: modelData[1]
                    labelSize: 20
                    labelWeight: 700
                    keyColor: selected ? accent : Theme.surfaceContainerHigh
                    // A selected single keeps the plain key, so its mark must show on light palettes too.
                    textColor: selected ? (m === 1 ? Theme.onSurface : "white") : (m === 2 ? dart.doubleColor : (m === 3 ? dart.tripleColor : Theme.onSurface))
                    borderWidth: selected ? 2.5 : 0
                    borderColor: m === 1 ? Theme.onSurface : "white"
                    active: !dart.locked
                    onTapped: dart.selectMultiplier(m)
                }
            }
        }

        Item {
            id: numbers
            x: dart.compact ? multipliers.width + 4 : 0
            y: dart.compact ? 0 : multipliers.height + 4
            width: body.width - x
            height: body.height - y
            readonly property real rowHeight: (height - 4 * 4) / 5

            Grid {
                columns: 5
                spacing: 4
                width: numbers.width
                readonly property real keyWidth: (width - 4 * spacing) / 5
                Repeater {
                    model: 20
                    PadKey {
                        required property int index
                        readonly property int number: index + 1
                        objectName: "seg-" + number
                        width: parent.keyWidth
                        height: numbers.rowHeight
                        label: dart.numberLabel(number, dart.multiplier)
                        labelSize: 24
                        labelWeight: 700
                        active: !dart.locked
                        onTapped: dart.hit(number)
                    }
                }
            }
            Row {
                y: 4 * (numbers.rowHeight + 4)
                spacing: 4
                readonly property real keyWidth: (numbers.width - 3 * spacing) / 4
                PadKey {
                    objectName: "seg-0"
                    width: parent.keyWidth
                    height: numbers.rowHeight
                    label: "0"
                    labelSize: 24
                    labelWeight: 700
                    active: !dart.locked
                    onTapped: dart.hit(0)
                }
                PadKey {
                    objectName: "seg-25"
                    width: parent.keyWidth
                    height: numbers.rowHeight
                    label: dart.bullLabel
                    labelSize: 24
                    labelWeight: 700
                    active: !dart.locked && dart.bullEnabled
                    onTapped: dart.hit(25)
                }
                PadKey {
                    objectName: "dart-back"
                    width: parent.keyWidth
                    height: numbers.rowHeight
                    glyph: "backspace"
                    labelSize: 24
                    active: !dart.locked
                    onTapped: dart.back()
                }
                PadKey {
                    objectName: "pad-ok"
                    width: parent.keyWidth
                    height: numbers.rowHeight
                    label: "OK"
                    labelSize: 24
                    labelWeight: 700
                    keyColor: Theme.brandGreen
                    textColor: "white"
                    active: !dart.locked
                    onTapped: dart.submitNow()
                }
            }
        }
    }
}
