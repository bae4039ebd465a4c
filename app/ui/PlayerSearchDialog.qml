import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Quillon

AppDialog {
    id: dialog
    objectName: "playerSearchDialog"
    property var players: ({})
    property var current: null

    PlayerSearchDialogState {
        id: logic
        players: dialog.players
        current: dialog.current
        onChosen: (result) => dialog.answer(result)
    }

    keysTo: search

    header: RowLayout {
        spacing: 8
        GlyphIcon {
            Layout.leftMargin: 24
            Layout.topMargin: 16
            implicitWidth: 24
            implicitHeight: 24
            name: "search"
            color: Theme.onSurfaceVariant
        }
        OutlinedField {
            id: search
            objectName: "player-search"
            Layout.fillWidth: true
            Layout.rightMargin: 24
            Layout.topMargin: 16
            placeholderText: "Spieler suchen"
            onTextChanged: logic.query = text
            onAccepted: logic.chooseFirst()
        }
    }

    ListView {
        id: list
        boundsBehavior: Flickable.StopAtBounds
        objectName: "player-list"
        implicitWidth: 420
        implicitHeight: 360
        clip: true
        model: logic.hitList
        header: ItemDelegate {
            objectName: "player-none"
            width: ListView.view.width
            height: visible ? 40 : 0
            visible: logic.offerNone
            text: "– kein Spieler –"
            Material.foreground: Theme.onSurfaceVariant
            onClicked: logic.choose(null)
        }
        delegate: ItemDelegate {
            required property var modelData
            objectName: "player-" + modelData.id
            width: ListView.view.width
            text: modelData.name
            highlighted: modelData.current
            rightPadding: 48
            GlyphIcon {
                visible: modelData.current
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                name: "check"
                color: Theme.primary
            }
            onClicked: logic.choose(modelData.id)
        }
        footer: Item {
            width: ListView.view.width
            height: noHits.visible ? noHits.implicitHeight : 0
            Label {
                id: noHits
                objectName: "player-nohits"
                width: parent.width
                visible: logic.hitList.count === 0
                padding: 16
                wrapMode: Text.Wrap
                text: "Kein Spieler gefunden (bereits eingesetzte Spieler sind ausgeblendet)"
                color: Theme.onSurfaceVariant
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "player-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
    }
}
