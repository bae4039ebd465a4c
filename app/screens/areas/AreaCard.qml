import QtQuick
import QtQuick.Controls
import Quillon

// A large menu card: icon, title with the subtitle below it, and a chevron.
// The highlighted card is the page's main entry, drawn in the brand green.
AbstractButton {
    id: card
    property string iconName
    property string title
    property string subtitle
    property bool highlighted: false
    property bool compact: false
    // The border of a card that is not highlighted.
    property color frameColor: Theme.outlineVariant

    leftPadding: compact ? 14 : 20
    rightPadding: compact ? 14 : 20
    topPadding: compact ? 12 : 20
    bottomPadding: compact ? 12 : 20
    hoverEnabled: true

    background: Rectangle {
        radius: 16
        color: card.highlighted ? Ui.alpha(Theme.brandGreen, 28 / 255) : Theme.surfaceContainer
        // A card reached with the keys (Tab) says so with a frame in the
        // text colour, which stands out from the green one as well.
        border.width: card.visualFocus || card.highlighted ? 2 : 1
        border.color: card.visualFocus ? Theme.onSurface : card.highlighted ? Theme.brandGreen : card.frameColor
        PressWash {
            anchors.fill: parent
            radius: parent.radius
            control: card
        }
    }

    // Placed by hand, not by a layout: the start screen, the app's first
    // page, then needs no layouts module loaded before its first frame.
    contentItem: Item {
        readonly property real gap: card.compact ? 12 : 18
        implicitWidth: icon.width + gap + Math.max(titleLabel.implicitWidth, subtitleLabel.implicitWidth) + gap + chevron.width
        implicitHeight: Math.max(icon.height, texts.implicitHeight, chevron.height)
        MaterialIcon {
            id: icon
            objectName: "areaCard-icon"
            name: card.iconName
            size: card.compact ? 32 : 40
            color: card.highlighted ? Theme.brandGreen : Theme.onSurface
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            id: texts
            x: icon.width + parent.gap
            width: Math.max(0, parent.width - x - parent.gap - chevron.width)
            anchors.verticalCenter: parent.verticalCenter
            spacing: card.compact ? 2 : 4
            Label {
                id: titleLabel
                objectName: "areaCard-title"
                width: parent.width
                text: card.title
                color: Theme.onSurface
                font.pixelSize: card.compact ? 16 : 22
                font.bold: true
                wrapMode: card.compact ? Text.NoWrap : Text.Wrap
                fontSizeMode: card.compact ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 11
                maximumLineCount: card.compact ? 1 : 100
            }
            Label {
                id: subtitleLabel
                objectName: "areaCard-subtitle"
                width: parent.width
                text: card.subtitle
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
                wrapMode: Text.Wrap
                maximumLineCount: card.compact ? 2 : 100
                elide: Text.ElideRight
            }
        }
        MaterialIcon {
            id: chevron
            name: "chevron_right"
            color: Theme.onSurfaceVariant
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
