import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The player of one slot: a club player found by name and team, or a guest typed in.
AppDialog {
    id: dialog
    objectName: "trainingPlayerPicker"
    property var players: []
    property var taken: []
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : 600)

    TrainingPlayerPickerState {
        id: logic
        players: dialog.players
        taken: dialog.taken
    }

    keysTo: search

    header: RowLayout {
        spacing: 8
        MaterialIcon {
            Layout.leftMargin: 20
            Layout.topMargin: 16
            name: "search"
            color: Theme.onSurfaceVariant
        }
        OutlinedField {
            id: search
            objectName: "picker-search"
            Layout.fillWidth: true
            Layout.rightMargin: 20
            Layout.topMargin: 16
            placeholderText: "Spieler suchen"
            onTextChanged: logic.query = text
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        Flow {
            Layout.fillWidth: true
            visible: logic.teams.length > 0
            spacing: 6
            ChoiceChip { text: "Alle"; selected: logic.team === ""; onClicked: logic.team = "" }
            Repeater {
                model: logic.teams
                delegate: ChoiceChip {
                    required property string modelData
                    text: Ui.shown(modelData)
                    selected: logic.team === modelData
                    onClicked: logic.team = modelData
                }
            }
            ChoiceChip {
                visible: logic.hasGuests
                text: "Gäste"
                selected: logic.team === logic.guestsFilter
                onClicked: logic.team = logic.guestsFilter
            }
        }
        ItemDelegate {
            objectName: "picker-guest"
            Layout.fillWidth: true
            text: "Gast hinzufügen"
            icon.width: 0
            leftPadding: 48
            MaterialIcon { x: 12; anchors.verticalCenter: parent.verticalCenter; name: "person_add" }
            onClicked: {
                guestField.text = logic.query
                guest.open()
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.outlineVariant }
        ListView {
            objectName: "picker-list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: 320
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: logic.hits
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                objectName: "picker-player-" + index
                width: ListView.view.width
                leftPadding: 48
                contentItem: ColumnLayout {
                    spacing: 0
                    Label { text: modelData.name; color: Theme.onSurface }
                    Label { visible: modelData.guest; text: "Gast"; color: Theme.onSurfaceVariant; font.pixelSize: 12 }
                }
                MaterialIcon {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: modelData.guest ? "person_outline" : "person"
                }
                onClicked: dialog.answer(logic.entryAt(modelData.index))
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            text: "Abbrechen"
            onClicked: dialog.close()
        }
    }

    AppDialog {
        id: guest
        objectName: "picker-guestDialog"
        parent: Overlay.overlay
        title: "Gast"
        width: Math.min(420, parent ? parent.width - 32 : 420)
        keysTo: guestField
        function take() {
            const entry = logic.guestEntry(guestField.text)
            guest.close()
            if (entry.name !== undefined) dialog.answer(entry)
        }
        // The label stays above the field: the field opens filled with the search.
        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 4
            Label {
                objectName: "picker-guestLabel"
                text: "Vor- und Nachname"
                color: guestField.activeFocus ? Theme.primary : Theme.onSurfaceVariant
                font.pixelSize: 12
            }
            OutlinedField {
                id: guestField
                objectName: "picker-guestName"
                Layout.fillWidth: true
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: guest.take()
            }
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            DialogButton { text: "Abbrechen"; onClicked: guest.close() }
            DialogButton { text: "Übernehmen"; filled: true; onClicked: guest.take() }
        }
    }
}
