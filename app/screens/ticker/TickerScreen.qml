import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The live ticker of one league round.
Page {
    id: page
    objectName: "tickerScreen"
    property int leagueId: 0
    property int round: 0
    property string leagueName: ""
    readonly property alias logic: logic
    background: Rectangle { color: Theme.background }

    TickerScreenState {
        id: logic
        view: page
        leagueId: page.leagueId
        round: page.round
        leagueName: page.leagueName
    }

    header: PageBar {
        id: bar
        title: logic.title
        subtitle: logic.leagueName
        Rectangle {
            objectName: "ticker-live-pill"
            anchors.verticalCenter: parent.verticalCenter
            visible: logic.live
            implicitWidth: pill.implicitWidth + 16
            implicitHeight: 22
            radius: 11
            color: Theme.errorRed
            Row {
                id: pill
                anchors.centerIn: parent
                spacing: 5
                Rectangle { width: 7; height: 7; radius: 3.5; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "LIVE"; color: "white"; font.pixelSize: 11; font.bold: true }
            }
        }
        BarButton {
            objectName: "ticker-round"
            visible: logic.rounds.length > 1
            contentItem: MaterialIcon { name: "calendar_today"; size: 20 }
            onClicked: roundMenu.open()
            ToolTip.visible: hovered
            ToolTip.text: "Spieltag wählen"
            AppMenu {
                id: roundMenu
                y: parent.height
                entries: logic.roundEntries
                namePrefix: "ticker-round-"
                onChosen: (index) => logic.setRound(entries[index].key)
            }
        }
    }

    BusyIndicator {
        objectName: "ticker-spinner"
        anchors.centerIn: parent
        visible: !logic.hasData && !logic.failed
        running: visible
    }

    Column {
        objectName: "ticker-error"
        anchors.centerIn: parent
        visible: logic.failed
        spacing: 8
        Label {
            text: "Ticker konnte nicht geladen werden"
            color: Theme.errorRed
            font.pixelSize: 15
        }
        Button {
            objectName: "ticker-retry"
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            text: "Erneut versuchen"
            onClicked: logic.load()
        }
    }

    // Two columns from 1000 px on, one column with pull-to-refresh below.
    // Each list makes only the rows in sight, and only the layout shown has rows.
    readonly property bool wide: width >= 1000

    RowLayout {
        objectName: "ticker-columns"
        anchors.fill: parent
        anchors.margins: 12
        visible: logic.hasData && page.wide
        spacing: 12
        ListView {
            objectName: "ticker-fixtures"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 3
            clip: true
            spacing: 10
            // No current row: the first one is let go like any other.
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: page.wide ? logic.fixtures : null
            delegate: FixtureTickerCard {
                required property var modelData
                width: ListView.view.width
                fixture: modelData
                onToggled: logic.toggleGames(fixture.id)
            }
        }
        ListView {
            id: events
            objectName: "ticker-events"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 2
            clip: true
            spacing: 8
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: page.wide ? logic.events : null
            delegate: EventBox {
                required property var modelData
                required property int index
                width: ListView.view.width
                event: modelData
                number: index
            }
            footer: NoEvents {
                width: events.width
                shown: logic.events.count === 0
            }
        }
    }

    ListView {
        id: narrow
        objectName: "ticker-column"
        anchors.fill: parent
        anchors.margins: 12
        visible: logic.hasData && !page.wide
        clip: true
        spacing: 10
        currentIndex: -1
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        onDragEnded: if (verticalOvershoot < -60) logic.refresh()
        ScrollBar.vertical: ScrollBar {}
        model: page.wide ? null : logic.column
        // Above the cards, in room of its own: it never covers a score.
        header: Item {
            width: narrow.width
            height: logic.refreshing ? 48 : 0
            BusyIndicator {
                objectName: "ticker-refresh"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 4
                width: 32
                height: 32
                visible: logic.refreshing && narrow.visible
                running: visible
            }
        }
        delegate: Loader {
            id: row
            required property var modelData
            required property string rowKind
            required property int index
            width: narrow.width
            sourceComponent: rowKind === "fixture" ? card : box
            Component {
                id: card
                FixtureTickerCard {
                    fixture: row.modelData
                    onToggled: logic.toggleGames(fixture.id)
                }
            }
            Component {
                id: box
                EventBox {
                    event: row.modelData
                    number: row.index - logic.fixtures.count
                }
            }
        }
        footer: NoEvents {
            width: narrow.width
            topPadding: 6
            shown: logic.events.count === 0
        }
    }
}
