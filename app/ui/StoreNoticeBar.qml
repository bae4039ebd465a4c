import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillon

// The notice that settings are not kept as they should be: above every page
// (the pages stand below it), until the user has read it and taps "OK".
Rectangle {
    id: bar
    objectName: "store-notice"

    property Session session: SessionScope.session

    visible: session !== null && session.storeNotice !== ""
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.top: parent.top
    height: row.implicitHeight + 16
    color: Theme.errorRed

    // A tap on the text stays with the notice.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12

        Label {
            objectName: "store-notice-text"
            Layout.fillWidth: true
            text: bar.session.storeNotice
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: "white"
        }
        Button {
            objectName: "store-notice-ok"
            text: "OK"
            flat: true
            Material.foreground: "white"
            onClicked: bar.session.dismissStoreNotice()
        }
    }
}
