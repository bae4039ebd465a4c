import QtQuick
import QtQuick.Controls
import Quillon

// The title in a scorer's top bar: one line, scaled down to fit.
Label {
    objectName: "scorerTitle"
    property string title
    text: title
    maximumLineCount: 1
    wrapMode: Text.NoWrap
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 8
    font.pixelSize: 22
    color: Theme.onSurface
}
