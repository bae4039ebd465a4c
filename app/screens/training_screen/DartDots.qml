import QtQuick
import Quillon

// The nine darts of a 121 attempt: three groups of three dots, the used
// ones grey and those left green.
Row {
    id: dots
    objectName: "dartDots"
    property int dartsLeft: 9
    spacing: 14

    Repeater {
        model: 3
        Row {
            id: group
            required property int index
            spacing: 4
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    readonly property int dart: group.index * 3 + index
                    width: 14
                    height: 14
                    radius: 7
                    color: dart < 9 - dots.dartsLeft ? Ui.alpha(Theme.onSurfaceVariant, 0.35) : Theme.brandGreen
                }
            }
        }
    }
}
