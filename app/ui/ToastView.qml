import QtQuick
import QtQuick.Controls
import Quillon

// The app's floating message, red when it reports an error. The root fills
// the page it floats over, so that a loader can size it.
Item {
    id: area

    Rectangle {
        id: toast
        objectName: "toast"
        visible: ToastHost.shown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(label.implicitWidth + 32, area.width - 48)
        height: label.implicitHeight + 28
        radius: 4
        color: ToastHost.error ? Theme.errorRed : Theme.inverseSurface

        Label {
            id: label
            objectName: "toast-text"
            anchors.fill: parent
            anchors.margins: 14
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: ToastHost.text
            font.pixelSize: 14
            color: ToastHost.error ? "white" : Theme.inverseOnSurface
        }
    }
}
