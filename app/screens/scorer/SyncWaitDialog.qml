import QtQuick
import QtQuick.Controls
import Quillon

// Leaving while visits still wait for the server: it flushes at once and
// every 2 s and closes itself once the queue is empty; "Zurück zum Spiel"
// gives up. A tap beside it does not close it.
AppDialog {
    id: dialog
    objectName: "sync-wait"
    property SyncWait wait

    title: wait ? wait.title : "Warte auf Verbindung …"
    closePolicy: Popup.NoAutoClose
    onOpened: if (wait) wait.begin()

    Connections {
        target: dialog.wait
        function onFinished(empty) { if (empty) dialog.answer(true) }
    }

    Column {
        spacing: 16
        width: parent ? parent.width : implicitWidth
        ProgressBar {
            width: parent.width
            indeterminate: true
        }
        DialogText {
            objectName: "sync-wait-text"
            width: parent.width
            maxWidth: 440
            text: dialog.wait ? dialog.wait.text : ""
            font.pixelSize: 15
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            // Without a login nothing can be sent: leave, the visits stay stored.
            objectName: "sync-wait-leave"
            visible: dialog.wait ? dialog.wait.canLeave : false
            text: "Verlassen"
            focusPolicy: Qt.NoFocus
            onClicked: dialog.answer(true)
        }
        DialogButton {
            objectName: "sync-wait-back"
            text: "Zurück zum Spiel"
            focusPolicy: Qt.NoFocus
            onClicked: dialog.answer(false)
        }
    }
}
