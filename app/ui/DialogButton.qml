import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// A dialog action: a text button, or the filled main action. The pill is
// drawn by hand so that it shows without a GPU as well.
Button {
    id: button
    property bool filled: false
    // An icon in front of the label (a drawn `glyph` or an `iconName` of the
    // icon font), and a small progress ring in its place while busy.
    property string glyph: ""
    property string iconName: ""
    property bool busy: false
    readonly property color inkColor: !enabled ? Ui.alpha(Theme.onSurface, 0.38) : (filled ? Theme.onPrimary : Theme.primary)

    flat: !filled
    // A tap leaves the keyboard focus where it is (in the text field).
    focusPolicy: Qt.TabFocus
    font.capitalization: Font.MixedCase
    font.pixelSize: 14
    font.weight: Font.Medium
    topInset: 4
    bottomInset: 4
    leftPadding: 20
    rightPadding: 20
    Material.foreground: inkColor

    // Centred also when the button is wider than its label.
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Item {
                visible: button.glyph !== "" || button.iconName !== "" || button.busy
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                GlyphIcon { anchors.fill: parent; visible: !button.busy && button.glyph !== ""; name: button.glyph; color: button.inkColor }
                Loader {
                    anchors.fill: parent
                    active: button.glyph === "" && button.iconName !== ""
                    visible: !button.busy
                    sourceComponent: MaterialIcon {
                        objectName: button.objectName + "-icon"
                        name: button.iconName
                        size: 18
                        color: button.inkColor
                    }
                }
                BusyIndicator {
                    objectName: button.objectName + "-progress"
                    anchors.fill: parent
                    padding: 0
                    visible: button.busy
                    running: button.busy
                    Material.accent: button.inkColor
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                color: button.inkColor
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: height / 2
        color: button.filled ? (button.enabled ? Theme.primary : Ui.alpha(Theme.onSurface, 0.12)) : "transparent"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.filled ? Theme.onPrimary : Theme.primary
            opacity: button.pressed ? 0.12 : (button.hovered ? 0.08 : 0)
        }
    }
}
