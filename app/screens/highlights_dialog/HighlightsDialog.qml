import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The highlights of one game: the list with a remove button per item, and a
// row to add one. "Speichern" answers with the whole list.
AppDialog {
    id: dialog
    objectName: "highlightsDialog"
    property var game: ({})
    property var players: ({})
    property var highlights: []
    contentWidth: Math.min(480, (parent ? parent.width : 560) - 80)

    // As high as its inputs and a fixed room for the list, however many
    // highlights it holds: the dialog keeps its place and its buttons stay
    // under the mouse while it fills; the list scrolls inside it.
    readonly property real listRoom: 3 * 48
    contentHeight: listRoom + body.spacing + inputs.implicitHeight
    // Highlights added or removed are not thrown away by a click beside it.
    input: logic.items
    keysTo: valueField
    HighlightsDialogState {
        id: logic
        game: dialog.game
        players: dialog.players
        highlights: dialog.highlights
    }

    // The label above a field, seen whatever the field holds.
    component FieldLabel: Label {
        property Item field
        color: field && field.activeFocus ? Theme.primary : Theme.onSurfaceVariant
        font.pixelSize: 12
    }

    // A drop-down whose list stays inside the dialog: the style opens it from
    // the box downwards, past the dialog's edge over the page.
    component DialogBox: PlainComboBox {
        id: box
        // The dialog's frame in the box's own coordinates, taken when the
        // list opens, 8 px inside its edge.
        property real roomTop: 0
        property real roomBottom: 0
        popup.height: Math.min(popup.contentItem.implicitHeight + popup.topPadding + popup.bottomPadding, roomBottom - roomTop)
        popup.y: Math.max(roomTop, Math.min(0, roomBottom - popup.height))
        Connections {
            target: box.popup
            function onAboutToShow() {
                const frame = dialog.background.mapToItem(box, 0, 0)
                box.roomTop = frame.y + 8
                box.roomBottom = frame.y + dialog.background.height - 8
            }
        }
    }

    // The list of highlights scrolls; the rows to add one stay in view below
    // it, however many there are.
    ColumnLayout {
        id: body
        anchors.fill: parent
        spacing: 8

        Flickable {
            id: list
            objectName: "highlights-list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitWidth: items.implicitWidth
            contentHeight: items.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Shown for good once the list is longer than its room: a person
            // sees that it scrolls.
            ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
            // A new item shows at once, at the end.
            function showEnd() { contentY = Math.max(0, contentHeight - height) }
            onContentHeightChanged: showEnd()
            onHeightChanged: showEnd()

            ColumnLayout {
                id: items
                width: list.width - 12 // room for the scroll bar
                spacing: 0

                Label {
                    objectName: "highlights-empty"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    visible: logic.itemLabels.length === 0
                    text: "Noch keine Highlights. Ohne Highlights einfach „Speichern“."
                    wrapMode: Text.Wrap
                    color: Theme.onSurfaceVariant
                }
                Repeater {
                    model: logic.itemLabels
                    delegate: RowLayout {
                        required property int index
                        required property string modelData
                        objectName: "highlight-" + index
                        Layout.fillWidth: true
                        spacing: 8
                        MaterialIcon { name: "star"; size: 18; color: Theme.brandGreen }
                        Label {
                            objectName: "highlight-text"
                            Layout.fillWidth: true
                            text: modelData
                            elide: Text.ElideRight
                            color: Theme.onSurface
                        }
                        BarButton {
                            objectName: "highlight-remove-" + index
                            contentItem: MaterialIcon { name: "close"; size: 18 }
                            onClicked: logic.remove(index)
                            ToolTip.visible: hovered
                            ToolTip.text: "Entfernen"
                        }
                    }
                }
            }
        }
        ColumnLayout {
            id: inputs
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.outlineVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                FieldLabel {
                    objectName: "highlights-who-label"
                    text: "Wer"
                    field: whoBox
                }
                DialogBox {
                    id: whoBox
                    objectName: "highlights-who"
                    Layout.fillWidth: true
                    model: logic.whoOptions
                    textRole: "label"
                    valueRole: "key"
                    currentIndex: {
                        const options = logic.whoOptions
                        for (let i = 0; i < options.length; ++i)
                            if (options[i].key === logic.who) return i
                        return -1
                    }
                    displayText: currentIndex < 0 ? "" : currentText
                    Accessible.name: "Wer"
                    onActivated: (index) => logic.who = logic.whoOptions[index].key
                }
            }
            RowLayout {
                objectName: "highlights-addRow"
                Layout.fillWidth: true
                spacing: 8
                ColumnLayout {
                    // As wide as its longest kind, so that none is cut: the value field gives way.
                    Layout.minimumWidth: kindBox.implicitWidth
                    Layout.preferredWidth: kindBox.implicitWidth
                    Layout.alignment: Qt.AlignBottom
                    spacing: 4
                    FieldLabel {
                        objectName: "highlights-kind-label"
                        text: "Art"
                        field: kindBox
                    }
                    DialogBox {
                        id: kindBox
                        objectName: "highlights-kind"
                        Layout.fillWidth: true
                        model: [
                            { key: "max", text: "Max (171–180)" },
                            { key: "hf", text: "High Finish" },
                            { key: "sl", text: "Short Leg (Darts)" }
                        ]
                        textRole: "text"
                        valueRole: "key"
                        implicitContentWidthPolicy: ComboBox.WidestText
                        currentIndex: logic.kind === "hf" ? 1 : (logic.kind === "sl" ? 2 : 0)
                        Accessible.name: "Art"
                        onActivated: (index) => logic.kind = model[index].key
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBottom
                    spacing: 4
                    FieldLabel {
                        objectName: "highlights-value-label"
                        text: logic.valueLabel
                        field: valueField
                    }
                    OutlinedField {
                        id: valueField
                        objectName: "highlights-value"
                        // Typing goes to the value from the moment the dialog
                        // shows: Enter adds it, a typed one replaces it.
                        focus: true
                        onActiveFocusChanged: if (activeFocus) selectAll()
                        Layout.fillWidth: true
                        text: logic.valueText
                        inputMethodHints: Qt.ImhDigitsOnly
                        Accessible.name: logic.valueLabel
                        onTextEdited: logic.valueText = text
                        onAccepted: {
                            logic.add()
                            selectAll()
                        }
                    }
                }
                DialogButton {
                    objectName: "highlights-add"
                    Layout.alignment: Qt.AlignBottom
                    text: "Hinzufügen"
                    onClicked: logic.add()
                }
            }
            // Its line is kept while there is no error: a message that comes
            // and goes moves nothing.
            Label {
                objectName: "highlights-error"
                Layout.fillWidth: true
                text: logic.error
                wrapMode: Text.Wrap
                color: Theme.errorRed
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "highlights-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
        DialogButton {
            objectName: "highlights-save"
            filled: true
            text: "Speichern"
            onClicked: dialog.answer(logic.result())
        }
    }
}
