import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One fixture of the ticker: teams and score, the games being played, and
// the list of all games on demand. Whether they are shown is kept by the
// screen's state, which `toggled` asks to switch it.
Rectangle {
    id: card
    required property var fixture
    readonly property bool expanded: fixture.expanded === true
    signal toggled()
    objectName: "ticker-fixture-" + fixture.id
    implicitHeight: body.implicitHeight + 24
    radius: 12
    color: Theme.surfaceContainer
    border.width: 1
    border.color: fixture.live ? Ui.alpha(Theme.errorRed, 0.5) : Theme.outlineVariant

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            // Both names fill the row's height and centre their lines in it: a
            // wrapped name may ask for two lines before its width settles.
            Label {
                objectName: "ticker-home-" + card.fixture.id
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                text: card.fixture.homeName
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: card.fixture.leader === "home" ? Font.Bold : Font.Medium
                color: card.fixture.leader === "home" ? Theme.brandGreen : Theme.onSurface
            }
            ColumnLayout {
                spacing: 0
                Label {
                    objectName: "ticker-score-" + card.fixture.id
                    Layout.alignment: Qt.AlignHCenter
                    text: card.fixture.score
                    font.pixelSize: 28
                    font.weight: Font.Black
                    color: Theme.onSurface
                }
                Label {
                    objectName: "ticker-status-" + card.fixture.id
                    Layout.alignment: Qt.AlignHCenter
                    text: card.fixture.status
                    font.pixelSize: 12
                    color: card.fixture.live ? Theme.errorRed : "#C6CED7"
                }
            }
            Label {
                objectName: "ticker-away-" + card.fixture.id
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                verticalAlignment: Text.AlignVCenter
                text: card.fixture.awayName
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: card.fixture.leader === "away" ? Font.Bold : Font.Medium
                color: card.fixture.leader === "away" ? Theme.brandGreen : Theme.onSurface
            }
        }

        Repeater {
            model: card.fixture.liveGames
            delegate: LiveGameTile {
                required property var modelData
                Layout.fillWidth: true
                game: modelData
            }
        }

        Button {
            objectName: "ticker-games-" + card.fixture.id
            Layout.alignment: Qt.AlignHCenter
            visible: card.fixture.expandable
            flat: true
            onClicked: card.toggled()
            contentItem: RowLayout {
                spacing: 4
                MaterialIcon { name: card.expanded ? "expand_less" : "expand_more"; size: 18; color: Theme.primary }
                Label {
                    text: card.expanded ? "Spiele ausblenden" : "Alle Spiele"
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: Theme.primary
                }
            }
        }

        // GameRow: one line per game.
        Repeater {
            model: card.expanded ? card.fixture.games : []
            delegate: RowLayout {
                required property var modelData
                required property int index
                objectName: "ticker-game-" + card.fixture.id + "-" + index
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: modelData.position
                    font.pixelSize: 11
                    color: Theme.onSurfaceVariant
                    Layout.preferredWidth: 18
                }
                Label {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    horizontalAlignment: Text.AlignRight
                    text: modelData.home
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.bold: modelData.winner === "home"
                    color: modelData.winner === "home" ? Theme.brandGreen : (modelData.pending ? Theme.onSurfaceVariant : Theme.onSurface)
                }
                Label {
                    text: modelData.legs
                    font.pixelSize: 13
                    font.bold: true
                    color: modelData.live ? Theme.errorRed : Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: modelData.away
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.bold: modelData.winner === "away"
                    color: modelData.winner === "away" ? Theme.brandGreen : (modelData.pending ? Theme.onSurfaceVariant : Theme.onSurface)
                }
            }
        }
    }
}
