import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The X01 setup inside the local-mode page's dialog. Starting the game
// emits `done`, on which the dialog closes.
Item {
    id: screen
    objectName: "localSetupScreen"
    signal done()
    readonly property bool flat: Ui.setupFlat(Window.width, Window.height)
    // What the dialog holding it compares with its start.
    readonly property var input: logic.setupEntries

    implicitWidth: 480
    implicitHeight: layout.contentHeight

    LocalSetupScreenState {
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
            GridLayout {
                id: addButtons
                Layout.fillWidth: true
                visible: logic.canAdd
                // Side by side where both labels fit (not in the flat window's narrow column), else one below the other.
                columns: width >= addPlayer.implicitWidth + addBot.implicitWidth + columnSpacing ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8
                DialogButton {
                    id: addPlayer
                    objectName: "add-player-button"
                    Layout.fillWidth: true
                    glyph: "person-add"
                    text: "Spieler hinzufügen"
                    onClicked: logic.requestPlayer()
                }
                DialogButton {
                    id: addBot
                    objectName: "add-bot"
                    Layout.fillWidth: true
                    glyph: "robot"
                    text: "Computer hinzufügen"
                    onClicked: logic.requestBot()
                }
            },
            ColumnLayout {
                Layout.fillWidth: true
                visible: screen.flat && logic.handicap
                Layout.topMargin: 8
                spacing: 6
                Repeater {
                    // A count, not the rows: a new start must not rebuild the drop-down it was picked in.
                    model: screen.flat && logic.handicap ? logic.seats.length : 0
                    SetupHandicapRow { required property int index
                        readonly property var row: logic.handicapRows[index]
                        Layout.fillWidth: true; seat: index; label: row.label; start: row.start
                        choice: row.choice; choices: logic.handicapChoices
                        onChosen: (start) => logic.setHandicapStart(index, start) }
                }
            }
        ]

        options: [
            // 16 below the seats: the layout's 8 and 8 more.
            SectionTitle { Layout.fillWidth: true; Layout.topMargin: screen.flat ? 0 : 8; title: "Modus" },
            RowLayout {
                objectName: "start-score"
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: [301, 501, 701]
                    SetupChoice {
                        required property int modelData
                        objectName: "start-" + modelData
                        Layout.fillWidth: true
                        text: String(modelData)
                        checked: logic.startScore === modelData
                        onClicked: logic.startScore = modelData
                    }
                }
            },
            RowLayout {
                objectName: "out-mode"
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: [["single", "Single Out"], ["double", "Double Out"], ["master", "Master Out"]]
                    SetupChoice {
                        required property var modelData
                        objectName: "out-" + modelData[0]
                        Layout.fillWidth: true
                        text: modelData[1]
                        checked: logic.outMode === modelData[0]
                        onClicked: logic.outMode = modelData[0]
                    }
                }
            },
            // Side by side where both fit: one row less, so that at 1280 × 720
            // the start button shows without scrolling.
            GridLayout {
                Layout.fillWidth: true
                columns: width >= doubleIn.implicitWidth + handicap.implicitWidth + columnSpacing ? 2 : 1
                columnSpacing: 8
                rowSpacing: 0
                Switch {
                    id: doubleIn
                    objectName: "double-in"
                    Layout.fillWidth: true
                    text: "Double In"
                    checked: logic.doubleIn
                    onToggled: logic.doubleIn = checked
                }
                Switch {
                    id: handicap
                    objectName: "handicap"
                    Layout.fillWidth: true
                    text: "Handicap"
                    checked: logic.handicap
                    onToggled: logic.handicap = checked
                }
            },
            ColumnLayout {
                Layout.fillWidth: true
                visible: !screen.flat && logic.handicap
                spacing: 6
                Repeater {
                    model: !screen.flat && logic.handicap ? logic.seats.length : 0
                    SetupHandicapRow { required property int index
                        readonly property var row: logic.handicapRows[index]
                        Layout.fillWidth: true; seat: index; label: row.label; start: row.start
                        choice: row.choice; choices: logic.handicapChoices
                        onChosen: (start) => logic.setHandicapStart(index, start) }
                }
            },
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Label {
                    Layout.fillWidth: !screen.flat
                    text: "Legs"
                    font.pixelSize: 15
                    color: Theme.onSurface
                }
                ComboBox {
                    objectName: "legs"
                    Layout.fillWidth: screen.flat
                    implicitWidth: 240
                    focusPolicy: Qt.TabFocus // as the handicap drop-downs
                    model: logic.legsLabels
                    currentIndex: logic.legsToWin - 1
                    onActivated: (i) => logic.legsToWin = i + 1
                    popup.background: Rectangle {
                        // A plain surface: the style's shadow layer draws nothing (or white) without a GPU.
                        radius: 8
                        color: Theme.surfaceContainerHigh
                        border.color: Theme.outlineVariant
                    }
                    delegate: ItemDelegate {
                        required property string modelData
                        required property int index
                        objectName: "legs-" + (index + 1)
                        width: ListView.view ? ListView.view.width : implicitWidth
                        text: modelData
                        highlighted: index === logic.legsToWin - 1
                    }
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
