import QtQuick
import Quillon

// The site's QR code on a white tile with its caption beside it; every
// measure is a share of `size`, the edge of the tile.
Row {
    id: root
    objectName: "siteQr"
    property real size: 150

    spacing: 0.12 * size

    Rectangle {
        objectName: "site-qr"
        width: root.size
        height: root.size
        radius: 0.06 * root.size
        color: "white"
        anchors.verticalCenter: parent.verticalCenter

        SiteQrCode {
            id: code
            objectName: "site-qr-code"
            anchors.fill: parent
            anchors.margins: 0.07 * root.size
            Accessible.role: Accessible.Graphic
            Accessible.name: code.description
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0.03 * root.size

        Text {
            objectName: "site-qr-caption"
            text: "Tabellen & Ergebnisse"
            // Whole pixels, cut down the same way whether the QML was compiled ahead of time or not.
            font.pixelSize: Math.floor(0.13 * root.size)
            font.weight: 600
            color: Theme.onSurfaceVariant
            wrapMode: Text.NoWrap
        }
        Text {
            objectName: "site-qr-host"
            text: code.host
            font.pixelSize: Math.floor(0.16 * root.size)
            font.weight: 700
            color: Theme.onSurface
            wrapMode: Text.NoWrap
        }
    }
}
