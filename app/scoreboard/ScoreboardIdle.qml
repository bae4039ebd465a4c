import QtQuick
import Quillon

// The scoreboard while no board is shown: the wordmark, half as wide as the
// page, or the name in large type when the image is missing.
Item {
    id: idle
    objectName: "scoreboardIdle"

    Image {
        id: wordmark
        objectName: "idle-wordmark"
        anchors.centerIn: parent
        width: idle.width / 2
        height: idle.height
        source: BoardAssets.url(Theme.wordmark)
        visible: status === Image.Ready
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width * 2
        smooth: true
    }

    Text {
        objectName: "idle-wordmark-text"
        anchors.centerIn: parent
        visible: !wordmark.visible
        text: "QUILLON"
        font.pixelSize: 96
        font.weight: 900
        color: Theme.onSurface
    }
}
