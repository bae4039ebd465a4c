import QtQuick
import QtQuick.Controls
import Quillon

// The heading of the round's events.
Label {
    text: "EREIGNISSE"
    font.pixelSize: 12
    font.letterSpacing: 2
    font.weight: Font.Medium
    color: Theme.onSurfaceVariant
}
