import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The frame of the area pages: the top bar with the settings (and logout),
// and a centred scrolling column: the leading views, then the cards. A flat
// landscape window puts the cards two to a row.
Page {
    id: page
    property bool showLogout: false
    property bool showSettings: true
    // The views above the cards.
    default property alias leading: leadingColumn.data
    // Each card: key, icon, title, subtitle, highlighted.
    property var cards: []
    // The second screen's board while this page is up; none by default.
    property var idleBoard: undefined
    signal cardTapped(string key)

    readonly property bool compact: Ui.flatLandscape(Window.width, Window.height) && cards.length > 0
    background: Rectangle { color: Theme.background }

    AreaScaffoldState { id: logic; view: page }

    DisplayIdle {
        objectName: "area-idle"
        anchors.fill: parent
        idle: page.idleBoard
    }

    header: PageBar {
        title: page.title
        BarButton {
            objectName: "area-settings"
            visible: page.showSettings
            contentItem: MaterialIcon { name: "settings" }
            onClicked: logic.openSettings()
            ToolTip.visible: hovered
            ToolTip.text: "Einstellungen"
        }
        Button {
            objectName: "area-logout"
            focusPolicy: Qt.TabFocus // a bar's button: a tap leaves the keys with the page
            visible: page.showLogout && page.width >= 600
            flat: true
            text: "Abmelden"
            icon.source: ""
            contentItem: Row {
                spacing: 8
                MaterialIcon { name: "logout"; size: 20; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "Abmelden"; color: Theme.primary; font.pixelSize: 14; font.weight: Font.Medium; anchors.verticalCenter: parent.verticalCenter }
            }
            onClicked: logic.logout()
        }
        BarButton {
            objectName: "area-logout-icon"
            visible: page.showLogout && page.width < 600
            contentItem: MaterialIcon { name: "logout" }
            onClicked: logic.logout()
            ToolTip.visible: hovered
            ToolTip.text: "Abmelden"
        }
    }

    Flickable {
        id: scroller
        objectName: "area-scroll"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: body.implicitHeight + body.y * 2
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: Math.max(page.compact ? 16 : 24, (scroller.width - width) / 2)
            y: page.compact ? 10 : 24
            width: Math.min(page.compact ? 1100 : 560, scroller.width - (page.compact ? 32 : 48))
            spacing: 0

            // The server no longer takes the login: the way back in, above all else.
            Rectangle {
                objectName: "area-loginRefused"
                visible: logic.loginRefused
                Layout.fillWidth: true
                Layout.bottomMargin: page.compact ? 10 : 16
                implicitHeight: refusedRow.implicitHeight + 24
                radius: 12
                color: Ui.alpha(Theme.errorRed, 0.12)
                border.width: 1
                border.color: Theme.errorRed
                RowLayout {
                    id: refusedRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    MaterialIcon { name: "lock_outline"; color: Theme.errorRed }
                    Label {
                        objectName: "area-loginRefused-text"
                        Layout.fillWidth: true
                        text: "Der Server nimmt die Anmeldung nicht mehr an. Bitte neu anmelden."
                        color: Theme.onSurface
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                    DialogButton {
                        objectName: "area-loginAgain"
                        filled: true
                        text: "Neu anmelden"
                        onClicked: logic.loginAgain()
                    }
                }
            }

            ColumnLayout {
                id: leadingColumn
                Layout.fillWidth: true
                spacing: 0
            }

            // The cards, one to a row, or two to a row in a compact page: both
            // of a row equally wide and as high as the taller one; an odd last
            // card fills its row alone.
            Column {
                id: grid
                objectName: "area-cards"
                Layout.fillWidth: true
                spacing: page.compact ? 12 : 14
                Repeater {
                    model: page.compact ? Math.ceil(page.cards.length / 2) : page.cards.length
                    delegate: Item {
                        id: row
                        required property int index
                        readonly property int first: page.compact ? index * 2 : index
                        readonly property bool pair: page.compact && first + 1 < page.cards.length
                        readonly property real cardWidth: pair ? (width - 12) / 2 : width
                        width: body.width
                        height: Math.max(cardHeight(0), cardHeight(1))
                        function cardHeight(i) {
                            const card = i < inRow.count ? inRow.itemAt(i) : null
                            return card ? card.implicitHeight : 0
                        }

                        Repeater {
                            id: inRow
                            model: page.cards.slice(row.first, row.first + (row.pair ? 2 : 1))
                            delegate: AreaCard {
                                required property var modelData
                                required property int index
                                objectName: "areaCard-" + modelData.key
                                x: index * (row.cardWidth + 12)
                                width: row.cardWidth
                                height: row.height
                                iconName: modelData.icon
                                title: modelData.title
                                subtitle: modelData.subtitle
                                highlighted: modelData.highlighted
                                compact: page.compact
                                onClicked: page.cardTapped(modelData.key)
                            }
                        }
                    }
                }
            }
        }
    }
}
