import QtQuick
import QtQuick.Controls

// The root view's page until the preferences are loaded.
Page {
    objectName: "spinnerPage"
    background: null
    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
