import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The remembered players, from the bottom of the window: pick one, add one,
// delete one. Closes with the chosen name.
AppDialog {
    id: sheet
    objectName: "playerListSheet"
    property var exclude: []
    property var unnamed: null

    PlayerListSheetState {
        id: logic
        session: SessionScope.session
        exclude: sheet.exclude
        unnamed: sheet.unnamed
    }

    anchors.centerIn: undefined
    margins: 0
    width: Math.min(560, parent.width)
    height: Math.min(implicitHeight, parent.height * 0.75)
    x: (parent.width - width) / 2
    y: parent.height - height - Qt.inputMethod.keyboardRectangle.height
    title: "Spielerliste"
    topPadding: 8

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            OutlinedField {
                id: newName
                objectName: "add-player"
                Layout.fillWidth: true
                placeholderText: "Neuer Spieler"
                leftPadding: 40
                inputMethodHints: Qt.ImhNoPredictiveText
                text: logic.newName
                onTextEdited: logic.newName = text
                onAccepted: logic.addName()
                GlyphIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    name: "person-add"
                    color: Theme.onSurfaceVariant
                }
            }
            DialogButton {
                objectName: "add-player-confirm"
                text: "Hinzufügen"
                onClicked: logic.addName()
            }
        }

        Label {
            objectName: "player-list-hint"
            Layout.fillWidth: true
            visible: logic.showHint
            wrapMode: Text.Wrap
            padding: 8
            text: "Noch keine Spieler gespeichert. Namen aus lokalen Spielen landen automatisch hier."
            color: Theme.onSurfaceVariant
        }

        ListView {
            objectName: "player-list-names"
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            Layout.minimumHeight: Math.min(contentHeight, 120)
            clip: true
            model: logic.names
            header: ItemDelegate {
                objectName: "pick-unnamed"
                width: ListView.view.width
                visible: sheet.unnamed !== null && sheet.unnamed !== undefined
                height: visible ? implicitHeight : 0
                contentItem: Column {
                    Label { text: sheet.unnamed || ""; color: Theme.onSurface; font.pixelSize: 15 }
                    Label { text: "ohne Namen aus der Liste"; color: Theme.onSurfaceVariant; font.pixelSize: 12 }
                }
                onClicked: sheet.answer(sheet.unnamed)
            }
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                objectName: "pick-name-" + index
                width: ListView.view.width
                text: modelData
                rightPadding: 52
                onClicked: sheet.answer(modelData)
                BarButton {
                    objectName: "delete-name-" + index
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    ToolTip.visible: hovered
                    ToolTip.text: "Aus der Liste löschen"
                    contentItem: GlyphIcon { name: "delete"; color: Theme.onSurfaceVariant; implicitWidth: 20; implicitHeight: 20 }
                    onClicked: logic.remove(modelData)
                }
            }
        }
    }
}
