import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One statistic of a training page: a small label above a big value, and an
// optional caption. Highlighted tiles are tinted and edged green.
Rectangle {
    id: tile
    objectName: "statTile"
    property string label
    property string value
    property bool highlight: false
    property var valueColor: null
    property string caption: ""

    implicitWidth: 160
    implicitHeight: 120
    radius: 14
    color: highlight ? Ui.alpha(Theme.brandGreen, 26 / 255) : Theme.surfaceContainer
    border.width: highlight ? 2 : 1
    border.color: highlight ? Theme.brandGreen : Theme.outline

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 2
        Label {
            objectName: tile.objectName + "-label"
            Layout.fillWidth: true
            text: tile.label
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 7
        }
        Text {
            objectName: tile.objectName + "-value"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: tile.value
            font.pixelSize: 64
            font.weight: 800
            color: tile.valueColor === null || tile.valueColor === undefined ? Theme.onSurface : tile.valueColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
        }
        Label {
            visible: tile.caption !== ""
            Layout.fillWidth: true
            text: tile.caption
            font.pixelSize: 12
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
