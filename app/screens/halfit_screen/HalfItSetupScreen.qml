import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The Half-It setup inside the local-mode page's dialog. Starting the game
// emits `done`, on which the dialog closes.
Item {
    id: screen
    objectName: "halfItSetupScreen"
    signal done()
    readonly property bool flat: Ui.setupFlat(Window.width, Window.height)
    // What the dialog holding it compares with its start.
    readonly property var input: logic.names

    implicitWidth: 480
    implicitHeight: layout.contentHeight

    HalfItSetupScreenState {
        id: logic
        view: screen
        onDone: screen.done()
    }

    SetupLayout {
        id: layout
        anchors.fill: parent

        players: [
            SectionTitle { Layout.fillWidth: true; title: "Spieler" },
            SeatList {
                Layout.fillWidth: true
                seats: logic.seats
                removable: logic.canRemove
                onRemoveAt: (index) => logic.removeAt(index)
            },
            DialogButton {
                objectName: "add-player-button"
                Layout.fillWidth: true
                visible: logic.canAdd
                glyph: "person-add"
                text: "Spieler hinzufügen"
                onClicked: logic.requestPlayer()
            }
        ]

        options: [
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: screen.flat ? 0 : 16
                implicitHeight: rules.implicitHeight + 32
                radius: 14
                color: Theme.surfaceContainer
                border.width: 1
                border.color: Theme.outlineVariant
                RuleList {
                    id: rules
                    x: 16
                    y: 16
                    width: parent.width - 32
                    rules: logic.rules
                }
            }
        ]

        startButton: DialogButton {
            objectName: "start-game"
            filled: true
            glyph: "play"
            text: "Spiel starten"
            font.pixelSize: 18
            implicitHeight: screen.flat ? 48 : 56
            onClicked: logic.startGame()
        }
    }
}
