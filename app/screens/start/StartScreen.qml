import QtQuick
import QtQuick.Controls
import Quillon

// The app's first page: local games, the league, the settings, and the info
// button with the update badge.
Page {
    id: page
    objectName: "startScreen"
    background: Rectangle { color: Theme.background }
    readonly property bool landscape: Ui.flatLandscape(Window.width, Window.height)

    StartScreenState { id: logic; view: page }

    Component {
        id: wordmark
        // Decoded off the UI thread, so that the first frame need not wait
        // for it (a sixteenth of a first start): it fades in a frame or two
        // after the cards, which work from the first frame on. It is asked
        // for only once the page's first frame is out: the image reader
        // starts by loading the image plugins, and while it does, the window
        // waits to be made and shown.
        Image {
            id: mark
            objectName: "start-wordmark"
            property bool pageDrawn: false
            Connections {
                target: mark.pageDrawn ? null : mark.Window.window
                function onFrameSwapped() { mark.pageDrawn = true }
            }
            source: pageDrawn ? "qrc:/Quillon/" + Theme.wordmark : ""
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            Accessible.name: "Quillon"
            smooth: true
            opacity: status === Image.Ready ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
    }

    Component {
        id: cards
        Column {
            spacing: page.landscape ? 10 : 14
            AreaCard {
                objectName: "start-local"
                width: parent.width
                iconName: "sports_score"
                title: "Lokales Spiel"
                subtitle: "X01, Half-It und Trainingsspiele auf diesem Gerät."
                highlighted: true
                compact: page.landscape
                frameColor: Theme.outline
                onClicked: logic.openLocalMode()
            }
            AreaCard {
                objectName: "start-league"
                width: parent.width
                iconName: logic.leagueIcon
                title: logic.leagueTitle
                subtitle: logic.leagueSubtitle
                compact: page.landscape
                frameColor: Theme.outline
                onClicked: logic.openLeague()
            }
            AreaCard {
                objectName: "start-settings"
                width: parent.width
                iconName: "settings"
                title: "Einstellungen"
                subtitle: logic.settingsSubtitle
                compact: page.landscape
                frameColor: Theme.outline
                onClicked: logic.openSettings()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "start-scroll"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, layout.implicitHeight + layout.topMargin + layout.bottomMargin)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // Flat landscape: the wordmark left, the cards right (2 to 3).
        Item {
            id: layout
            readonly property real topMargin: page.landscape ? 8 : 24
            readonly property real bottomMargin: page.landscape ? 8 : 24
            x: page.landscape ? 24 : Math.max(24, (scroller.width - width) / 2)
            y: Math.max(topMargin, (scroller.height - implicitHeight) / 2)
            width: page.landscape ? scroller.width - 24 - 64 : Math.min(560, scroller.width - 48)
            implicitHeight: page.landscape ? Math.max(cardsWide.implicitHeight, 120) : column.implicitHeight

            // Placed by hand, not by layouts: the app's first page then needs no
            // layouts module loaded before its first frame. The wordmark and
            // the cards share the width two parts to three.
            Item {
                id: wide
                visible: page.landscape
                readonly property real shared: Math.max(0, width - 28)
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: Math.max(140, cardsWide.height)
                Loader {
                    width: Math.round(wide.shared * 2 / 5)
                    height: 140
                    anchors.verticalCenter: parent.verticalCenter
                    active: page.landscape
                    sourceComponent: wordmark
                }
                Loader {
                    id: cardsWide
                    x: wide.width - width
                    width: wide.shared - Math.round(wide.shared * 2 / 5)
                    anchors.verticalCenter: parent.verticalCenter
                    active: page.landscape
                    sourceComponent: cards
                }
            }

            Column {
                id: column
                visible: !page.landscape
                width: parent.width
                spacing: 32
                Loader {
                    width: parent.width
                    height: 150
                    active: !page.landscape
                    sourceComponent: wordmark
                }
                Loader {
                    width: parent.width
                    active: !page.landscape
                    sourceComponent: cards
                }
            }
        }
    }

    BarButton {
        objectName: "app-info-button"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        contentItem: MaterialIcon { name: "info_outline"; size: 22; color: Theme.onSurfaceVariant }
        onClicked: logic.openAppInfo()
        ToolTip.visible: hovered
        ToolTip.text: logic.infoTooltip
        Rectangle {
            objectName: "update-dot"
            visible: logic.hasUpdate
            width: 10
            height: 10
            radius: 5
            color: Theme.brandGreen
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
        }
    }
}
