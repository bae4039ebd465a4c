import QtQuick
import QtQuick.Controls
import Quillon

// The keypad of the training games: the typed points (or a hint), an
// optional "Rest" button, the keys, and an optional wide extra button. With
// a checkout action, 1 to 3 from the minimum on check out by long press.
NumPadItem {
    id: pad
    objectName: "numPad"
    implicitWidth: 360
    implicitHeight: 460

    Item {
        id: topRow
        width: pad.width
        height: pad.displayHeight
        readonly property real restWidth: pad.hasRest ? (width - 4) / 3 : 0

        PadKey {
            objectName: "numpad-rest"
            visible: pad.hasRest
            width: topRow.restWidth
            height: parent.height
            label: "Rest"
            labelSize: pad.restLabelSize
            keyColor: Theme.secondary
            textColor: Theme.onPrimary
            onTapped: pad.tapRest()
        }
        RoundedPanel {
            objectName: "numpad-display"
            x: pad.hasRest ? topRow.restWidth + 4 : 0
            width: parent.width - x
            height: parent.height
            radius: 10
            color: "transparent"
            borderWidth: 1
            borderColor: Theme.outline
            Text {
                objectName: "numpad-display-text"
                anchors.fill: parent
                anchors.margins: 6
                text: pad.text === "" ? pad.hint : pad.text
                color: pad.text === "" ? Theme.onSurfaceVariant : Theme.onSurface
                font.pixelSize: pad.keyFont
                font.weight: 800
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
            }
        }
    }

    Grid {
        id: block
        y: topRow.height + 4
        width: pad.width
        height: pad.height - y - (pad.extraHeight > 0 ? pad.extraHeight + 4 : 0)
        columns: 3
        spacing: 4
        readonly property real keyWidth: (width - 2 * spacing) / 3
        readonly property real keyHeight: (height - 3 * spacing) / 4
        Repeater {
            model: ["7", "8", "9", "4", "5", "6", "1", "2", "3", "back", "0", "ok"]
            PadKey {
                required property string modelData
                readonly property int number: modelData === "back" || modelData === "ok" ? -1 : Number(modelData)
                objectName: modelData === "back" ? "numpad-back" : (modelData === "ok" ? "numpad-ok" : "numpad-" + modelData)
                width: block.keyWidth
                height: block.keyHeight
                label: modelData === "ok" ? "OK" : (modelData === "back" ? "" : modelData)
                glyph: modelData === "back" ? "backspace" : ""
                labelSize: pad.keyFont
                keyColor: modelData === "ok" ? Theme.brandGreen : Theme.surfaceContainerHigh
                textColor: modelData === "ok" ? "white" : Theme.onSurface
                active: modelData !== "back" || pad.backspaceEnabled
                tip: modelData === "back" ? "Ziffer löschen (Rücktaste)" : (modelData === "ok" ? "Eintragen (Enter)" : "")
                borderWidth: pad.longPressKeys.indexOf(number) >= 0 ? 1.5 : 0
                borderColor: Ui.alpha(Theme.brandGreen, 170 / 255)
                holdable: pad.longPressKeys.indexOf(number) >= 0
                onTapped: pad.tapKey(modelData)
                onHeld: pad.longPress(number)
            }
        }
    }

    PadKey {
        objectName: "numpad-extra"
        visible: pad.extraHeight > 0
        y: pad.height - height
        width: pad.width
        height: pad.extraHeight
        label: ""
        keyColor: Theme.errorContainer
        textColor: Theme.onErrorContainer
        onTapped: pad.tapExtra()
        Row {
            id: extraRow
            anchors.centerIn: parent
            spacing: 8
            // Scaled down to fit a narrow pad.
            scale: Math.min(1, (pad.width - 16) / Math.max(1, extraIcon.width + spacing + extraText.implicitWidth))
            GlyphIcon {
                id: extraIcon
                anchors.verticalCenter: parent.verticalCenter
                width: pad.extraLabelSize
                height: pad.extraLabelSize
                name: pad.extraGlyph
                color: Theme.onErrorContainer
            }
            Text {
                id: extraText
                renderType: Text.QtRendering // shown scaled to fit: sharp at any scale
                objectName: "numpad-extra-text"
                anchors.verticalCenter: parent.verticalCenter
                text: pad.extraLabel
                font.pixelSize: pad.extraLabelSize
                font.weight: 700
                color: Theme.onErrorContainer
            }
        }
    }
}
