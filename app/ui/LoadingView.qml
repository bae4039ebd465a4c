import QtQuick
import QtQuick.Controls
import Quillon

// Shows what a screen's loads have given so far: a spinner, the error with
// an optional retry (or the way to log in again), or the content. The content binds to its screen's state;
// for an untyped load its root may take the value in a `value` property.
Item {
    id: view
    objectName: "loader"
    required property LoaderState loader
    property Component content

    BusyIndicator {
        objectName: "loader-spinner"
        anchors.centerIn: parent
        running: view.loader.loading
        visible: view.loader.loading
    }

    Column {
        objectName: "loader-error"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        visible: view.loader.failed
        spacing: 8
        GlyphIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            name: "cloudOff"
            color: Theme.errorRed
        }
        Label {
            objectName: "loader-error-text"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.loader.errorText
        }
        DialogButton {
            objectName: "loader-retry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.loader.canRetry && !view.loader.loginRefused
            text: "Erneut versuchen"
            onClicked: view.loader.retry()
        }
        // The server no longer takes the login: a retry cannot help.
        DialogButton {
            objectName: "loader-login"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.loader.loginRefused
            filled: true
            text: "Neu anmelden"
            onClicked: view.loader.loginAgain(view)
        }
    }

    Loader {
        id: body
        objectName: "loader-content"
        anchors.fill: parent
        active: view.loader.loaded
        sourceComponent: view.content
        onLoaded: {
            if (item && item.hasOwnProperty("value"))
                item.value = Qt.binding(() => view.loader.value)
        }
    }
}
