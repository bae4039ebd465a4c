import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One tappable card of a list: an icon, a bold title, a muted subtitle and a chevron.
ItemDelegate {
    id: card
    property string iconName: ""
    property color iconColor: Theme.onSurface
    property string title: ""
    property string subtitle: ""
    signal tapped()
    onClicked: card.tapped()

    padding: 14
    background: Rectangle {
        radius: 12
        color: card.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainer
        border.width: 1
        border.color: Theme.outlineVariant
    }
    contentItem: RowLayout {
        spacing: 14
        MaterialIcon {
            name: card.iconName
            size: 28
            color: card.iconColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: 17
                font.weight: Font.Bold
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.subtitle
                font.pixelSize: 14
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        MaterialIcon {
            name: "chevron_right"
            color: Theme.onSurfaceVariant
        }
    }
}
