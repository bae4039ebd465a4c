import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The top bar of a page: the back arrow when a page lies below, the title on
// one line (shrunk to fit when it is too long) with an optional small line
// below it, and the page's actions.
ToolBar {
    id: bar
    objectName: "pageBar"
    property string title
    // A small grey second line under the title; none when empty.
    property string subtitle
    // Whether the back arrow may show at all.
    property bool backAllowed: true
    default property alias actions: actionRow.data
    readonly property bool backShown: backAllowed && canGoBack
    property bool canGoBack: false
    // Asked once the page has been pushed.
    // The page may be gone again by then (a logout pops it at once).
    Component.onCompleted: Qt.callLater(() => { if (bar) bar.canGoBack = PageNav.canGoBack(bar) })
    // The page handles the back arrow itself (a game asks before it closes).
    property bool guardBack: false
    signal backTapped()
    onBackTapped: if (!bar.guardBack) PageNav.back(bar)

    implicitHeight: 56
    leftPadding: backShown ? 4 : 16
    rightPadding: 8
    background: Rectangle {
        color: Theme.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.outlineVariant
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4
        BarButton {
            objectName: "pageBar-back"
            visible: bar.backShown
            // A tap leaves the keys with the page (a game page that asks first stays).
            focusPolicy: Qt.NoFocus
            onClicked: bar.backTapped()
            contentItem: MaterialIcon { name: "arrow_back"; color: Theme.onSurface }
            ToolTip.visible: hovered
            ToolTip.text: "Zurück"
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            Label {
                objectName: "pageBar-title"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: bar.title
                color: Theme.onSurface
                font.pixelSize: 20
                font.weight: Font.Medium
                verticalAlignment: bar.subtitle === "" ? Text.AlignVCenter : Text.AlignBottom
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Label {
                objectName: "pageBar-subtitle"
                visible: bar.subtitle !== ""
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: bar.subtitle
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                verticalAlignment: Text.AlignTop
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
        }
    }
}
