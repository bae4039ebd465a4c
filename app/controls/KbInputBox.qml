import QtQuick
import QtQuick.Controls
import Quillon

// The box with the typed points: a caption (the label, or who throws) over
// the number, or the hint while nothing is typed. Grey instead of green
// while the screen takes no input.
RoundedPanel {
    id: box
    objectName: "kb-input"
    property string hint
    property string label: ""
    property string text: ""
    property string thrower: ""
    property bool locked: false
    // A message keeps clear of it: the typed points stay in sight.
    readonly property bool showsTyping: true

    implicitWidth: 320
    implicitHeight: 84
    radius: 12
    color: Theme.surface
    borderWidth: 2
    borderColor: locked ? Theme.outline : Theme.brandGreen

    Column {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        Label {
            objectName: "kb-input-caption"
            width: parent.width
            height: 18
            text: Controls.kbInputCaption(box.label, box.thrower)
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "kb-input-number"
            width: parent.width
            height: parent.height - 18
            text: box.text === "" ? box.hint : box.text
            font.pixelSize: 40
            font.weight: box.text === "" ? 400 : 800
            lineHeight: 1.15
            color: box.text === "" ? Ui.alpha(Theme.onSurfaceVariant, 150 / 255) : Theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
        }
    }
}
