import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillon

// The centred message of the waiting screens: an icon (or a spinner while
// busy), a title, an explanation and an optional action placed inside it.
Item {
    id: message
    property string icon: ""
    property string title: ""
    property string text: ""
    property bool busy: false
    default property alias action: actionSlot.data

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(message.width - 48, 520)
        spacing: 12

        // Loaded only with a name: the icon font warns about an empty one.
        Loader {
            active: !message.busy && message.icon !== ""
            visible: active
            Layout.alignment: Qt.AlignHCenter
            sourceComponent: MaterialIcon {
                objectName: "boardMessage-icon"
                name: message.icon
                size: 56
                color: Theme.onSurfaceVariant
            }
        }
        BusyIndicator {
            objectName: "boardMessage-busy"
            visible: message.busy
            running: message.busy
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            Material.accent: Theme.primary
        }
        Label {
            objectName: "boardMessage-title"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: message.title
            color: Theme.onSurface
            font.pixelSize: 22
            font.weight: Font.Medium
        }
        Label {
            objectName: "boardMessage-text"
            visible: message.text !== ""
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: message.text
            color: Theme.onSurfaceVariant
            font.pixelSize: 15
        }
        Item {
            id: actionSlot
            visible: children.length > 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
            implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        }
    }
}
