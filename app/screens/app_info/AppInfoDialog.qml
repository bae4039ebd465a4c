import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Was ist neu": the update found at this start, the release notes and the
// installed version.
AppDialog {
    id: dialog
    objectName: "appInfoDialog"
    title: "Was ist neu"
    // The version of the update found at this start; empty without one.
    property string updateVersion: ""

    ScrollView {
        id: scroll
        objectName: "appInfo-scroll"
        implicitWidth: 480
        implicitHeight: Math.min(column.implicitHeight, (Overlay.overlay ? Overlay.overlay.height : 600) - 220)
        contentWidth: availableWidth
        // The tiles end left of the scroll bar, which would otherwise lie
        // over their chevrons.
        rightPadding: column.implicitHeight > height ? ScrollBar.vertical.width : 0
        clip: true
        Flickable {
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: column.implicitHeight
            ColumnLayout {
                id: column
                width: scroll.availableWidth
                spacing: 0

                RowLayout {
                    objectName: "update-row"
                    visible: dialog.updateVersion !== ""
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    spacing: 12
                    MaterialIcon { name: "system_update"; color: Theme.brandGreen }
                    Label {
                        Layout.fillWidth: true
                        text: "Version " + dialog.updateVersion + " verfügbar"
                        color: Theme.onSurface
                        font.pixelSize: 14
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    DialogButton {
                        objectName: "update-row-install"
                        text: "Aktualisieren"
                        onClicked: dialog.answer("update")
                    }
                }

                Repeater {
                    model: AppInfo.notes
                    delegate: ColumnLayout {
                        id: tile
                        required property var modelData
                        property bool open: false
                        objectName: "changelog-" + modelData.version
                        Layout.fillWidth: true
                        spacing: 4
                        ItemDelegate {
                            objectName: "changelog-" + tile.modelData.version + "-head"
                            Layout.fillWidth: true
                            leftPadding: 0
                            rightPadding: 0
                            onClicked: tile.open = !tile.open
                            contentItem: RowLayout {
                                Label {
                                    Layout.fillWidth: true
                                    text: "Version " + tile.modelData.version + " · " + tile.modelData.date
                                    font.pixelSize: 14
                                    font.bold: true
                                    color: Theme.onSurface
                                }
                                MaterialIcon {
                                    objectName: "changelog-chevron"
                                    name: tile.open ? "expand_less" : "expand_more"
                                    color: Theme.onSurfaceVariant
                                }
                            }
                        }
                        Repeater {
                            model: tile.open ? [{"title": "Lokale Spiele", "items": tile.modelData.local},
                                                {"title": "Liga- und Turnierverwaltung", "items": tile.modelData.league}] : []
                            delegate: ColumnLayout {
                                required property var modelData
                                objectName: "changelog-group"
                                visible: modelData.items.length > 0
                                Layout.fillWidth: true
                                Layout.bottomMargin: 8
                                spacing: 2
                                Label {
                                    text: parent.modelData.title
                                    color: Theme.brandGreen
                                    font.bold: true
                                    font.pixelSize: 14
                                }
                                Repeater {
                                    model: parent.modelData.items
                                    delegate: RowLayout {
                                        required property string modelData
                                        Layout.fillWidth: true
                                        spacing: 0
                                        Label { text: "•  "; color: Theme.onSurface; font.pixelSize: 14; Layout.alignment: Qt.AlignTop }
                                        Label {
                                            objectName: "changelog-note"
                                            Layout.fillWidth: true
                                            text: parent.modelData
                                            color: Theme.onSurface
                                            font.pixelSize: 14
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Item { Layout.preferredHeight: 12 }
                AppVersionText { Layout.fillWidth: true }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "appInfo-close"
            text: "Schließen"
            onClicked: dialog.close()
        }
    }
}
