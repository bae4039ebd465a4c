import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Every club on the server, searched by name, short name and city; a tap
// opens the club to manage it, the button below makes a new one.
Item {
    id: tab
    objectName: "clubsTab"

    ClubsTabState { id: logic; view: tab }

    LoadingView {
        anchors.fill: parent
        loader: logic.loader
        content: Component {
            ColumnLayout {
                spacing: 0
                // The search stays above the list, so typing never loses its place.
                OutlinedField {
                    id: search
                    objectName: "club-search"
                    Layout.fillWidth: true
                    Layout.margins: 16
                    Layout.bottomMargin: 8
                    text: logic.search
                    placeholderText: "Verein suchen (Name, Kürzel, Ort)"
                    leftPadding: 40
                    rightPadding: clear.visible ? 44 : 12
                    onTextEdited: logic.search = text
                    MaterialIcon {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        size: 20
                        color: Theme.onSurfaceVariant
                    }
                    BarButton {
                        id: clear
                        objectName: "club-search-clear"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: search.text !== ""
                        contentItem: MaterialIcon { name: "close"; size: 20; color: Theme.onSurfaceVariant }
                        onClicked: { search.clear(); logic.search = "" }
                        ToolTip.visible: hovered
                        ToolTip.text: "Suche leeren"
                    }
                }
                Label {
                    objectName: "club-count"
                    visible: text !== ""
                    Layout.leftMargin: 16
                    Layout.bottomMargin: 4
                    text: logic.countLine
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                }
                ListView {
                    id: list
                    objectName: "clubs-list"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    bottomMargin: 88
                    model: logic.clubs
                    delegate: ItemDelegate {
                        id: tile
                        required property var modelData
                        required property int index
                        objectName: "club-" + index
                        x: 8
                        width: list.width - 16
                        onClicked: logic.openClub(index)
                        contentItem: RowLayout {
                            spacing: 12
                            Rectangle {
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                radius: 20
                                color: Ui.alpha("#5B8DEF", 0.2)
                                Label {
                                    objectName: "club-badge"
                                    anchors.centerIn: parent
                                    text: tile.modelData.badge
                                    color: Theme.onSurface
                                    font.pixelSize: 12
                                    font.bold: true
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    objectName: "club-name"
                                    Layout.fillWidth: true
                                    text: tile.modelData.name
                                    color: Theme.onSurface
                                    font.pixelSize: 15
                                    elide: Text.ElideRight
                                }
                                Label {
                                    objectName: "club-subtitle"
                                    Layout.fillWidth: true
                                    text: tile.modelData.subtitle
                                    color: Theme.onSurfaceVariant
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
                                }
                            }
                            MaterialIcon { name: "chevron_right"; color: Theme.onSurfaceVariant }
                        }
                    }
                }
            }
        }
    }

    RoundButton {
        id: add
        objectName: "club-add"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        leftPadding: 16
        rightPadding: 20
        height: 52
        radius: 16
        onClicked: logic.addClub()
        background: Rectangle {
            radius: 16
            color: "#5B8DEF"
            opacity: add.pressed ? 0.85 : 1
        }
        contentItem: RowLayout {
            spacing: 6
            MaterialIcon { name: "add"; color: "white" }
            Label { text: "Verein"; color: "white"; font.pixelSize: 15; font.bold: true }
        }
    }
}
