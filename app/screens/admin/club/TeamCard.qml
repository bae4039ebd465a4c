import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One team: its name and facts, opening to show the roster with the team's
// controls below it.
Rectangle {
    id: card
    required property var team
    property bool open: false
    signal captainTapped(int playerId)
    signal boardsTapped()
    signal rosterTapped()

    objectName: "team-" + (team.id === null ? "" : team.id)
    implicitHeight: column.implicitHeight
    radius: 12
    color: Theme.surfaceContainer
    border.width: 1
    border.color: Theme.outlineVariant

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        ItemDelegate {
            id: header
            objectName: card.objectName + "-header"
            Layout.fillWidth: true
            onClicked: card.open = !card.open
            // A plain wash, not the style's ripple: on a software renderer the
            // ripples of a big club's cards kept its page from showing for seconds.
            background: PressWash {
                radius: card.radius
                control: header
            }
            contentItem: RowLayout {
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "team-name"
                        Layout.fillWidth: true
                        text: card.team.name
                        color: Theme.onSurface
                        font.pixelSize: 16
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "team-subtitle"
                        Layout.fillWidth: true
                        text: card.team.subtitle
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
                MaterialIcon { name: card.open ? "expand_less" : "expand_more"; color: Theme.onSurfaceVariant }
            }
        }

        // Made only while the card is open: a big club's page then makes
        // no buttons for the rosters nobody looks at.
        Loader {
            objectName: card.objectName + "-roster"
            visible: card.open
            active: card.open
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            sourceComponent: ColumnLayout {
                spacing: 0
                Label {
                    visible: card.team.roster.length === 0
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    text: "Noch kein Kader"
                    color: Theme.onSurfaceVariant
                }
                Repeater {
                    model: card.team.roster
                    delegate: RowLayout {
                        required property var modelData
                        objectName: "roster-" + modelData.id
                        Layout.fillWidth: true
                        Layout.preferredHeight: 36
                        spacing: 8
                        // Every line as high as one with a button, the name centred in it.
                        Label {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            verticalAlignment: Text.AlignVCenter
                            text: modelData.name
                            color: Theme.onSurface
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        DialogButton {
                            objectName: "captain-" + modelData.id
                            visible: modelData.captainButton
                            Layout.preferredHeight: 36
                            topInset: 0
                            bottomInset: 0
                            text: "Zum Kapitän"
                            onClicked: card.captainTapped(modelData.id)
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: 4
                    Item { Layout.fillWidth: true }
                    DialogButton {
                        objectName: "boards-" + card.team.id
                        visible: card.team.boardsButton
                        text: "Boards"
                        onClicked: card.boardsTapped()
                    }
                    DialogButton {
                        objectName: "roster-edit-" + card.team.id
                        visible: card.team.rosterButton
                        text: "Kader bearbeiten"
                        onClicked: card.rosterTapped()
                    }
                }
            }
        }
    }
}
