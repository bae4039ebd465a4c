import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The dialog frame of the local games' setups: the title with a close button
// above the setup content, which closes the dialog itself (`done`) when it
// starts a game. A training setup answers "start" instead, so that its page
// opens once the dialog has gone; being short (`compact`), it keeps its own
// height also in a flat window. Two columns wide only in a flat window.
AppDialog {
    id: dialog
    objectName: "setupDialog"
    property string heading
    property url content
    // Set on the content once it has loaded.
    property var contentProperties: ({})
    property bool twoColumns: false
    readonly property real areaWidth: Overlay.overlay ? Overlay.overlay.width : 800
    readonly property real areaHeight: Overlay.overlay ? Overlay.overlay.height : 600
    readonly property bool flat: Ui.setupFlat(areaWidth, areaHeight)
    readonly property bool compact: body.item !== null && body.item.compact === true
    // What the setup holds: a click beside a changed one keeps it.
    input: body.item ? body.item.input : undefined

    // The window's title bar lies above the dialog: the margins keep clear of it.
    leftMargin: 16
    rightMargin: 16
    topMargin: frameTop + (flat ? 6 : 16)
    bottomMargin: flat ? 6 : 16
    topPadding: 0
    // 16 below the start button, as between the dialog and the window.
    bottomPadding: flat ? 24 : 16
    width: Math.min(twoColumns && flat ? 820 : 520, areaWidth - 32)
    // At most the window's height in a flat window, else 0.9 of it, and never
    // more than the room between the margins.
    readonly property real maxHeight: Math.min(flat ? areaHeight : areaHeight * 0.9, areaHeight - topMargin - bottomMargin)
    // A flat setup fills the height it may have (its columns scroll apart);
    // otherwise the setup is as high as it needs, and a short training setup
    // always. Set, not bound: the content's height would otherwise feed back
    // into the dialog's through the laid-out lists and wrapped texts.
    height: maxHeight
    onMaxHeightChanged: fitContent()
    onFlatChanged: fitContent()
    function fitContent() {
        if (flat && !compact)
            height = maxHeight
        else
            height = Math.min(header.implicitHeight + body.implicitHeight + topPadding + bottomPadding, maxHeight)
    }

    header: RowLayout {
        spacing: 8
        Label {
            objectName: "setup-title"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.topMargin: dialog.flat ? 4 : 14
            text: dialog.heading
            color: Theme.onSurface
            font.pixelSize: 22
            font.bold: true
            elide: Text.ElideRight
        }
        BarButton {
            objectName: "setup-close"
            Layout.topMargin: dialog.flat ? 4 : 14
            Layout.rightMargin: 8
            contentItem: MaterialIcon { name: "close" }
            onClicked: dialog.close()
            ToolTip.visible: hovered
            ToolTip.text: "Schließen"
        }
    }

    Loader {
        id: body
        objectName: "setup-content"
        anchors.fill: parent
        source: dialog.content
        onLoaded: {
            for (const key in dialog.contentProperties)
                item[key] = dialog.contentProperties[key]
            Qt.callLater(dialog.fitContent)
        }
        onImplicitHeightChanged: Qt.callLater(dialog.fitContent)
    }
    Connections {
        target: body.item
        ignoreUnknownSignals: true
        function onDone() { dialog.close() }
        function onStart() { dialog.answer("start") }
    }
}
