import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One destination of the home's rail or bottom bar, its label always shown.
AbstractButton {
    id: item
    property string label
    property string iconName
    property bool selected: false
    implicitWidth: 80
    implicitHeight: 60
    hoverEnabled: true

    contentItem: ColumnLayout {
        spacing: 4
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 56
            implicitHeight: 32
            radius: 16
            color: item.selected ? Theme.secondaryContainer : (item.hovered ? Ui.alpha(Theme.onSurface, 0.08) : "transparent")
            MaterialIcon {
                anchors.centerIn: parent
                name: item.iconName
                color: item.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: item.label
            font.pixelSize: 12
            font.weight: item.selected ? Font.Bold : Font.Medium
            color: item.selected ? Theme.onSurface : Theme.onSurfaceVariant
        }
    }
}
