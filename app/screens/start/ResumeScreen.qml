import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// A kept login on its way back: the spinner, or what went wrong with the
// two ways on.
Page {
    id: page
    objectName: "resumeScreen"
    property bool resuming: false
    property string message
    signal retry()
    signal forget()

    background: Rectangle { color: Theme.background }
    header: PageBar { title: "Anmelden" }

    Flickable {
        id: scroller
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(480, scroller.width - 48)
            x: (scroller.width - width) / 2
            y: Math.max(24, (scroller.height - implicitHeight) / 2)
            spacing: 16

            BusyIndicator {
                objectName: "resume-spinner"
                visible: page.resuming
                running: page.resuming
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
            }
            Label {
                visible: page.resuming
                Layout.alignment: Qt.AlignHCenter
                text: "Verbinde mit dem Server …"
                color: Theme.onSurface
                font.pixelSize: 16
            }

            MaterialIcon {
                visible: !page.resuming
                Layout.alignment: Qt.AlignHCenter
                name: "cloud_off"
                size: 56
                color: Theme.errorRed
            }
            Label {
                objectName: "resume-headline"
                visible: !page.resuming
                Layout.alignment: Qt.AlignHCenter
                text: "Server nicht erreichbar"
                color: Theme.onSurface
                font.pixelSize: 24
                font.bold: true
            }
            Label {
                objectName: "resume-message"
                visible: !page.resuming
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: page.message
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
            DialogButton {
                objectName: "resume-retry"
                visible: !page.resuming
                Layout.alignment: Qt.AlignHCenter
                filled: true
                iconName: "refresh"
                text: "Erneut versuchen"
                onClicked: page.retry()
            }
            DialogButton {
                objectName: "resume-forget"
                visible: !page.resuming
                Layout.alignment: Qt.AlignHCenter
                text: "Anderen Server oder Zugang verwenden"
                onClicked: page.forget()
            }
        }
    }
}
