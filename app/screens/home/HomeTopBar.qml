import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Who is logged in, this device's board, and the account menu.
ToolBar {
    id: bar
    objectName: "homeTopBar"
    property bool canGoBack: false
    // The page may be gone again by then (a logout pops it at once).
    Component.onCompleted: Qt.callLater(() => { if (bar) bar.canGoBack = PageNav.canGoBack(bar) })

    HomeTopBarState { id: logic; view: bar }

    implicitHeight: 64
    leftPadding: 8
    rightPadding: 4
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
        spacing: 8
        BarButton {
            objectName: "home-main-menu"
            visible: bar.canGoBack
            contentItem: MaterialIcon { name: "home" }
            onClicked: PageNav.back(bar)
            ToolTip.visible: hovered
            ToolTip.text: "Hauptmenü"
        }
        Label {
            Layout.leftMargin: bar.canGoBack ? 0 : 8
            text: "Quillon"
            color: Theme.onSurface
            font.pixelSize: 20
            font.bold: true
        }
        AbstractButton {
            id: chip
            objectName: "home-board-chip"
            focusPolicy: Qt.TabFocus // a bar's button: a tap leaves the keys with the page
            hoverEnabled: true
            leftPadding: 10
            rightPadding: 12
            topPadding: 6
            bottomPadding: 6
            onClicked: logic.pickBoard()
            background: Rectangle {
                radius: 8
                color: chip.hovered ? Ui.alpha(Theme.onSurface, 0.06) : "transparent"
                border.width: 1
                border.color: logic.boardSet ? Theme.brandGreen : Theme.outlineVariant
            }
            contentItem: RowLayout {
                spacing: 6
                MaterialIcon {
                    name: "adjust"
                    size: 18
                    color: logic.boardSet ? Theme.brandGreen : Theme.onSurfaceVariant
                }
                Label {
                    objectName: "home-board-label"
                    text: logic.boardLabel
                    color: Theme.onSurface
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "home-user"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: logic.userName
                color: Theme.onSurface
                font.pixelSize: 14
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                objectName: "home-details"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: logic.details
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        BarButton {
            id: menuButton
            objectName: "home-menu"
            contentItem: MaterialIcon { name: "more_vert" }
            onClicked: menu.open()
            AppMenu {
                id: menu
                objectName: "home-menu-popup"
                y: menuButton.height
                entries: logic.menu
                keyRole: "value"
                namePrefix: "home-menu-"
                onChosen: (index) => logic.choose(logic.menu[index].value)
            }
        }
    }
}
