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
    signal cardTapped(string key)

    readonly property bool compact: Ui.flatLandscape(Window.width, Window.height) && cards.length > 0
    background: Rectangle { color: Theme.background }

    AreaScaffoldState { id: logic; view: page }

    header: PageBar {
        title: page.title
        ToolButton {
            objectName: "area-settings"
            visible: page.showSettings
            contentItem: MaterialIcon { name: "settings" }
            onClicked: logic.openSettings()
            ToolTip.visible: hovered
            ToolTip.text: "Einstellungen"
        }
        Button {
            objectName: "area-logout"
            visible: page.showLogout && page.width >= 600
            flat: true
            text: "Abmelden"
            icon.source: ""
            font.capitalization: Font.MixedCase
            contentItem: Row {
                spacing: 8
                MaterialIcon { name: "logout"; size: 20; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "Abmelden"; color: Theme.primary; font.pixelSize: 14; font.weight: Font.Medium; anchors.verticalCenter: parent.verticalCenter }
            }
            onClicked: logic.logout()
        }
        ToolButton {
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

            ColumnLayout {
                id: leadingColumn
                Layout.fillWidth: true
                spacing: 0
            }

            GridLayout {
                id: grid
                objectName: "area-cards"
                Layout.fillWidth: true
                columns: page.compact ? 2 : 1
                columnSpacing: 12
                rowSpacing: page.compact ? 12 : 14
                Repeater {
                    model: page.cards
                    delegate: AreaCard {
                        required property var modelData
                        required property int index
                        objectName: "areaCard-" + modelData.key
                        iconName: modelData.icon
                        title: modelData.title
                        subtitle: modelData.subtitle
                        highlighted: modelData.highlighted
                        compact: page.compact
                        readonly property bool alone: page.compact && index === page.cards.length - 1 && index % 2 === 0
                        Layout.columnSpan: alone ? 2 : 1
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: page.compact && !alone ? (grid.width - 12) / 2 : grid.width
                        onClicked: page.cardTapped(modelData.key)
                    }
                }
            }
        }
    }
}
