import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One league in three tabs: table, schedule and statistics, with the button
// into the live ticker of today's round in the bar.
Page {
    id: page
    objectName: "leagueScreen"
    property int leagueId: 0
    property string leagueName: ""
    // The tab shown, kept in step by the tab bar and by swiping.
    property int tab: 0
    background: Rectangle { color: Theme.background }

    // A tab is made when it is first shown, or when a swipe brings it into
    // sight: a first opening makes only the rows of the tab it opens on.
    // Once made, a tab stays.
    component LazyTab: Loader {
        readonly property bool wanted: SwipeView.view !== null && SwipeView.view.ready
                                       && (SwipeView.isCurrentItem || (SwipeView.view.contentItem.moving
                                                                       && (SwipeView.isNextItem || SwipeView.isPreviousItem)))
        active: false
        onWantedChanged: if (wanted) active = true
    }

    LeagueScreenState {
        id: logic
        view: page
        leagueId: page.leagueId
        leagueName: page.leagueName
    }

    header: ColumnLayout {
        spacing: 0
        PageBar {
            Layout.fillWidth: true
            title: page.leagueName
            Button {
                id: ticker
                objectName: "live-ticker"
                focusPolicy: Qt.TabFocus // a bar's button: a tap leaves the keys with the page
                visible: logic.tickerShown
                flat: true
                leftPadding: 12
                rightPadding: 14
                onClicked: logic.openTicker()
                background: Rectangle {
                    radius: height / 2
                    color: logic.tickerLive ? Theme.errorRed : Theme.brandGreen
                    opacity: ticker.pressed ? 0.8 : 1
                }
                contentItem: RowLayout {
                    spacing: 6
                    Rectangle {
                        visible: logic.tickerLive
                        Layout.preferredWidth: 8
                        Layout.preferredHeight: 8
                        radius: 4
                        color: "white"
                    }
                    MaterialIcon { visible: !logic.tickerLive; name: "schedule"; size: 18; color: "white" }
                    Label {
                        objectName: "live-ticker-label"
                        text: logic.tickerLabel
                        color: "white"
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
            }
        }
        TabBar {
            id: tabs
            objectName: "league-tabs"
            Layout.fillWidth: true
            onCurrentIndexChanged: page.tab = currentIndex
            Connections {
                target: page
                function onTabChanged() { tabs.currentIndex = page.tab }
            }
            TabButton { objectName: "tab-table"; text: "Tabelle" }
            TabButton { objectName: "tab-fixtures"; text: "Spielplan" }
            TabButton { objectName: "tab-stats"; text: "Statistik" }
        }
    }

    LoadingView {
        anchors.fill: parent
        loader: logic.loader
        content: Component {
            SwipeView {
                id: swipe
                objectName: "league-pages"
                clip: true
                // Set once the tab to open on is current, so that only that one is made.
                property bool ready: false
                Component.onCompleted: {
                    currentIndex = page.tab
                    ready = true
                }
                onCurrentIndexChanged: page.tab = currentIndex
                Connections {
                    target: page
                    function onTabChanged() { swipe.currentIndex = page.tab }
                }

                LazyTab {
                    sourceComponent: Component { StandingsTable { rows: logic.standings } }
                }

                LazyTab {
                    sourceComponent: Component {
                        ListView {
                            id: rounds
                            objectName: "league-fixtures"
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: ScrollBar {}
                            topMargin: 12
                            bottomMargin: 24
                            spacing: 8
                            model: logic.schedule
                            // A fixture's tile, under its round's heading when it is the round's first.
                            delegate: ColumnLayout {
                                id: entry
                                required property var modelData
                                x: 16
                                width: rounds.width - 32
                                spacing: 8
                                SectionTitle {
                                    objectName: "round-title"
                                    visible: entry.modelData.title !== ""
                                    Layout.fillWidth: true
                                    Layout.topMargin: 12
                                    title: entry.modelData.title
                                }
                                FixtureTile {
                                    Layout.fillWidth: true
                                    fixture: entry.modelData.fixture
                                }
                            }
                        }
                    }
                }

                LazyTab {
                    sourceComponent: Component {
                        LeagueStats {
                            totals: logic.totals
                            cards: logic.highlightCards
                            players: logic.players
                        }
                    }
                }
            }
        }
    }
}
