import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// "Gegen den Computer": one option per strength, weakest first. Choosing one
// closes the dialog with the level's id. In a flat window the dialog keeps
// close to the window's edges so that all five fit; where they still do not,
// the options scroll inside the dialog.
AppDialog {
    id: dialog
    objectName: "botLevelDialog"
    title: "Gegen den Computer"
    readonly property bool flat: Overlay.overlay ? Ui.setupFlat(Overlay.overlay.width, Overlay.overlay.height) : false
    width: Math.min(520, parent ? parent.width - 48 : 520)
    topMargin: frameTop + (flat ? 8 : 40)
    bottomMargin: flat ? 8 : 40

    header: Label {
        text: dialog.title
        padding: 24
        bottomPadding: 8
        font.pixelSize: 22
        font.weight: Font.Medium
        color: Theme.onSurface
    }

    Flickable {
        id: scroll
        objectName: "botLevelDialog-content"
        anchors.fill: parent
        implicitWidth: options.implicitWidth
        implicitHeight: options.implicitHeight
        contentWidth: width
        contentHeight: options.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { visible: scroll.contentHeight > scroll.height }

        ColumnLayout {
            id: options
            width: scroll.width
            spacing: 4
            Label {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: "Die Stärke entspricht dem 3-Dart-Average über ganze Legs. Beim Scoren liegt der Computer etwa 10 Punkte höher – die Doppel kosten Darts."
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Theme.onSurfaceVariant
            }
            Repeater {
                model: BotWidgets.levels()
                ItemDelegate {
                    id: option
                    required property var modelData
                    objectName: "bot-" + modelData.id
                    Layout.fillWidth: true
                    focusPolicy: Qt.NoFocus
                    onClicked: dialog.answer(modelData.id)
                    contentItem: RowLayout {
                        spacing: 16
                        GlyphIcon {
                            implicitWidth: 24
                            implicitHeight: 24
                            name: "robot"
                            color: Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label {
                                Layout.fillWidth: true
                                text: option.modelData.persona
                                font.pixelSize: 16
                                font.weight: 700
                                color: Theme.onSurface
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: option.modelData.league
                                font.pixelSize: 14
                                color: Theme.onSurfaceVariant
                                elide: Text.ElideRight
                            }
                        }
                        Label {
                            text: option.modelData.avg
                            font.pixelSize: 14
                            font.weight: 800
                            color: Theme.brandGreen
                        }
                    }
                }
            }
        }
    }
}
