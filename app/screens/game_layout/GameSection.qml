import QtQuick
import QtQuick.Controls
import Quillon

// A titled part of a game page: the title in capitals above its view.
Item {
    id: section
    objectName: "gameSection"
    property string title
    property Item child: null

    Label {
        id: caption
        objectName: "gameSection-title"
        width: section.width
        text: section.title.toUpperCase()
        font.pixelSize: 12
        font.weight: 700
        font.letterSpacing: 1.2
        color: Theme.onSurfaceVariant
        elide: Text.ElideRight
    }
    ViewSlot {
        y: caption.height + 10
        width: section.width
        height: Math.max(0, section.height - y)
        view: section.child
    }
}
