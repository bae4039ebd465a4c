import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The league home: "Spielbetrieb" (the match-day page) and "Ligen", with a
// navigation rail on a wide window and a bottom bar on a narrow one. Only the
// chosen page exists: choosing a tab again loads it anew.
Page {
    id: page
    objectName: "homeScreen"
    property int tab: 0
    readonly property bool wide: width >= 760
    readonly property var destinations: [
        {"label": "Spielbetrieb", "icon": "sports_score", "key": "matchday"},
        {"label": "Ligen", "icon": "leaderboard", "key": "leagues"}
    ]
    background: Rectangle { color: Theme.background }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The rail, headed by the brand dot.
        ColumnLayout {
            objectName: "home-rail"
            visible: page.wide
            Layout.fillHeight: true
            Layout.preferredWidth: 88
            spacing: 12
            Rectangle {
                objectName: "home-logo"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                width: 14
                height: 14
                radius: 7
                color: Theme.brandGreen
                Rectangle {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    radius: 11
                    z: -1
                    color: Ui.alpha(Theme.brandGreen, 90 / 255)
                }
            }
            Repeater {
                model: page.destinations
                delegate: HomeDestination {
                    required property var modelData
                    required property int index
                    objectName: "home-rail-" + modelData.key
                    Layout.alignment: Qt.AlignHCenter
                    label: modelData.label
                    iconName: modelData.icon
                    selected: page.tab === index
                    onClicked: page.tab = index
                }
            }
            Item { Layout.fillHeight: true }
        }
        Rectangle {
            visible: page.wide
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Theme.outlineVariant
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            HomeTopBar { Layout.fillWidth: true }
            Loader {
                objectName: "home-body"
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: page.tab === 0 ? matchday : leagues
            }
            // The bottom bar of a narrow window.
            Rectangle {
                objectName: "home-bottomBar"
                visible: !page.wide
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                color: Theme.surfaceContainer
                RowLayout {
                    anchors.fill: parent
                    Repeater {
                        model: page.destinations
                        delegate: HomeDestination {
                            required property var modelData
                            required property int index
                            objectName: "home-bottom-" + modelData.key
                            Layout.fillWidth: true
                            label: modelData.label
                            iconName: modelData.icon
                            selected: page.tab === index
                            onClicked: page.tab = index
                        }
                    }
                }
            }
        }
    }

    Component { id: matchday; MatchdayPage {} }
    // The leagues tab is built anew on every visit; its open groups are kept here.
    ExpansionMemory { id: leagueExpansion }
    Component { id: leagues; LeaguesPage { expansion: leagueExpansion } }
}
