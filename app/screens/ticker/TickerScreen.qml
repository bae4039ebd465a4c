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
    readonly property TickerScreenState state: logic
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
                onChosen: (index) => logic.setRound(logic.roundEntries[index].key)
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

    Component {
        id: fixtureCards
        ColumnLayout {
            spacing: 10
            Repeater {
                model: logic.fixtures
                delegate: FixtureTickerCard {
                    required property var modelData
                    Layout.fillWidth: true
                    fixture: modelData
                }
            }
        }
    }

    // Two columns from 1000 px on, one column with pull-to-refresh below.
    readonly property bool wide: width >= 1000

    RowLayout {
        objectName: "ticker-columns"
        anchors.fill: parent
        anchors.margins: 12
        visible: logic.hasData && page.wide
        spacing: 12
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 3
            clip: true
            contentHeight: wideCards.implicitHeight
            ScrollBar.vertical: ScrollBar {}
            Loader {
                id: wideCards
                width: parent.width
                active: page.wide
                sourceComponent: fixtureCards
            }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 2
            clip: true
            contentHeight: wideEvents.implicitHeight
            ScrollBar.vertical: ScrollBar {}
            EventList {
                id: wideEvents
                width: parent.width
                events: logic.events
            }
        }
    }

    Flickable {
        id: narrow
        objectName: "ticker-column"
        anchors.fill: parent
        anchors.margins: 12
        visible: logic.hasData && !page.wide
        clip: true
        contentHeight: narrowColumn.implicitHeight
        boundsBehavior: Flickable.DragOverBounds
        boundsMovement: Flickable.StopAtBounds
        onDragEnded: if (verticalOvershoot < -60) logic.refresh()
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: narrowColumn
            width: parent.width
            spacing: 16
            // Above the cards, in room of its own: it never covers a score.
            BusyIndicator {
                objectName: "ticker-refresh"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                visible: logic.refreshing && narrow.visible
                running: visible
            }
            Loader {
                Layout.fillWidth: true
                active: !page.wide
                sourceComponent: fixtureCards
            }
            EventList {
                Layout.fillWidth: true
                events: logic.events
            }
        }
    }
}
