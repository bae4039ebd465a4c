import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The on-screen keypad for the total of a visit. The screen owns the typed
// text and acts on the signals; the pad only arranges its keys by its size.
ScorerPadItem {
    id: pad
    objectName: "scorerPad"
    implicitWidth: 420
    implicitHeight: 520
    readonly property real keyGap: pad.compact ? 4 : 6
    readonly property color quickAccent: Theme.secondary

    // The top row: "Rest" (when given) and the display.
    Item {
        id: topRow
        width: pad.width
        height: pad.topRowHeight
        readonly property real restGap: pad.wide ? 10 : 6
        readonly property real restWidth: !pad.hasRest ? 0
            : (pad.wide ? (width - restGap) / 2 : (width - restGap) / 3)

        PadKey {
            objectName: "pad-rest"
            visible: pad.hasRest
            width: topRow.restWidth
            height: parent.height
            label: "Rest"
            labelSize: pad.compact ? 18 : 22
            keyColor: Theme.secondary
            textColor: Theme.onPrimary
            active: !pad.disabled
            onTapped: pad.tapRest()
        }
        RoundedPanel {
            objectName: "pad-display"
            x: pad.hasRest ? topRow.restWidth + topRow.restGap : 0
            width: parent.width - x
            height: parent.height
            radius: 10
            color: "transparent"
            borderWidth: 1
            borderColor: Theme.outline
            Text {
                objectName: "pad-display-text"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                text: pad.text === "" ? "0" : pad.text
                color: pad.text === "" ? Theme.onSurfaceVariant : Theme.onSurface
                font.pixelSize: 40
                font.weight: 800
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
            }
        }
    }

    // The quick-score group and the number block.
    Item {
        id: keysArea
        y: topRow.height + pad.rowGap
        width: pad.width
        height: pad.height - y
        readonly property real quickWidth: pad.wide ? (width - 10) / 2 : width
        readonly property real quickHeight: pad.wide ? height : Math.min(132, height)

        // Opaque over the window's background, as the tint it stands for.
        RoundedPanel {
            objectName: "pad-quick"
            width: keysArea.quickWidth
            height: keysArea.quickHeight
            radius: 12
            color: Ui.over(pad.quickAccent, 50 / 255, Theme.background)
            borderWidth: 1
            borderColor: pad.quickAccent

            Column {
                id: quickRows
                anchors.fill: parent
                anchors.margins: pad.keyGap
                spacing: pad.keyGap
                readonly property real rowHeight: (height - spacing * (pad.quickRows.length - 1)) / Math.max(1, pad.quickRows.length)
                Repeater {
                    model: pad.quickRows
                    Row {
                        id: quickRow
                        required property var modelData
                        spacing: pad.keyGap
                        readonly property real cellWidth: (quickRows.width - spacing * (modelData.length - 1)) / Math.max(1, modelData.length)
                        Repeater {
                            model: quickRow.modelData
                            Item {
                                required property var modelData
                                width: quickRow.cellWidth
                                height: quickRows.rowHeight
                                PadKey {
                                    visible: parent.modelData !== null
                                    objectName: visible ? "quick-" + parent.modelData : ""
                                    anchors.fill: parent
                                    label: parent.modelData === null ? "" : String(parent.modelData)
                                    labelSize: pad.labelSize(22, pad.compact, width, height, label)
                                    keyColor: Ui.alpha(pad.quickAccent, 130 / 255)
                                    active: !pad.disabled
                                    onTapped: pad.tapQuick(parent.modelData)
                                }
                            }
                        }
                    }
                }
            }
        }

        Grid {
            id: block
            x: pad.wide ? keysArea.quickWidth + 10 : 0
            y: pad.wide ? 0 : keysArea.quickHeight + 10
            width: pad.wide ? keysArea.width - x : keysArea.width
            height: keysArea.height - y
            columns: 3
            spacing: pad.keyGap
            readonly property real keyWidth: (width - 2 * spacing) / 3
            readonly property real keyHeight: (height - 3 * spacing) / 4
            Repeater {
                model: ["7", "8", "9", "4", "5", "6", "1", "2", "3", "back", "0", "ok"]
                PadKey {
                    required property string modelData
                    readonly property int number: modelData === "back" || modelData === "ok" ? -1 : Number(modelData)
                    objectName: modelData === "back" ? "pad-back" : (modelData === "ok" ? "pad-ok" : "pad-" + modelData)
                    width: block.keyWidth
                    height: block.keyHeight
                    label: modelData === "ok" ? "OK" : (modelData === "back" ? "" : modelData)
                    glyph: modelData === "back" ? "backspace" : ""
                    labelSize: modelData === "back" ? pad.iconSize(24, pad.compact) : pad.labelSize(28, pad.compact, width, height, label)
                    keyColor: modelData === "ok" ? Theme.brandGreen : Theme.surfaceContainerHigh
                    textColor: modelData === "ok" ? "white" : Theme.onSurface
                    borderWidth: pad.longPressKeys.indexOf(number) >= 0 ? 1.5 : 0
                    borderColor: Ui.alpha(Theme.brandGreen, 170 / 255)
                    active: !pad.disabled
                    holdable: number >= 1 && number <= 3
                    onTapped: pad.tapKey(modelData)
                    onHeld: pad.longPress(number)
                }
            }
        }
    }
}
