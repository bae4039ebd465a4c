import QtQuick
import QtQuick.Controls
import Quillon

// A key of the number pads: a label or an icon on a rounded key. Keys never
// take the keyboard focus, so the screen's key handler keeps it. A key with
// `holdable` reports a long press instead of a tap.
RoundedPanel {
    id: key
    property string label
    property string glyph: ""
    property real labelSize: 28
    property int labelWeight: 800
    property color keyColor: Theme.surfaceContainerHigh
    property color textColor: Theme.onSurface
    property bool active: true
    property bool holdable: false
    property string tip: ""
    signal tapped()
    signal held()

    radius: 10
    color: keyColor
    opacity: active ? 1 : 0.45

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: key.textColor
        opacity: area.pressed ? 0.14 : (area.containsMouse && key.active ? 0.07 : 0)
    }

    Text {
        objectName: key.objectName === "" ? "" : key.objectName + "-label"
        visible: key.glyph === ""
        anchors.fill: parent
        anchors.margins: 2
        text: key.label
        font.pixelSize: key.labelSize
        font.weight: key.labelWeight
        color: key.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        fontSizeMode: Text.Fit
        minimumPixelSize: 8
    }
    GlyphIcon {
        visible: key.glyph !== ""
        anchors.centerIn: parent
        width: key.labelSize
        height: key.labelSize
        name: key.glyph
        color: key.textColor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: key.active
        hoverEnabled: true
        cursorShape: key.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: key.tapped()
        // A held key that offers no long press still counts as a tap on release.
        onPressAndHold: (mouse) => {
            mouse.accepted = key.holdable
            if (key.holdable)
                key.held()
        }
    }
    ToolTip.visible: key.tip !== "" && area.containsMouse
    ToolTip.text: key.tip
    ToolTip.delay: 600
}
