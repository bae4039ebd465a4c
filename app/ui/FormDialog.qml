import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// One text field per field spec; two to a row in a flat landscape window.
AppDialog {
    id: dialog
    objectName: "formDialog"
    property var fields: []
    readonly property bool landscape: Overlay.overlay ? Ui.flatLandscape(Overlay.overlay.width, Overlay.overlay.height) : false
    readonly property real formWidth: landscape ? 640 : 420

    leftMargin: 40
    rightMargin: 40
    topMargin: frameTop + (landscape ? 8 : 24)
    bottomMargin: landscape ? 8 : 24

    FormDialogState {
        id: logic
        fields: dialog.fields
        onAccepted: (values) => dialog.answer(values)
    }

    // Typing starts in the first field, and Enter in any field saves.
    keysTo: fieldRows.count > 0 ? fieldRows.itemAt(0).input : null

    // The content scrolls when the window cannot show every field; a field
    // that takes the focus (by Tab) scrolls into view.
    ScrollView {
        id: scroll
        // The list stops at its ends instead of stretching.
        Binding { target: scroll.contentItem; property: "boundsBehavior"; value: Flickable.StopAtBounds }
        objectName: "formDialog-content"
        anchors.fill: parent
        implicitWidth: dialog.formWidth
        implicitHeight: grid.implicitHeight
        contentWidth: availableWidth
        contentHeight: grid.implicitHeight
        clip: true

        function reveal(item) {
            const flick = scroll.contentItem
            const top = item.mapToItem(grid, 0, 0).y - 24
            const bottom = top + item.height + 48
            if (top < flick.contentY) flick.contentY = Math.max(0, top)
            else if (bottom > flick.contentY + flick.height)
                flick.contentY = Math.min(grid.implicitHeight - flick.height, bottom - flick.height)
        }

        GridLayout {
            id: grid
            width: scroll.availableWidth
            columns: dialog.landscape ? 2 : 1
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                id: fieldRows
                model: logic.fields
                delegate: ColumnLayout {
                    id: cell
                    required property var modelData
                    required property int index
                    readonly property alias input: field
                    Layout.fillWidth: true
                    Layout.preferredWidth: dialog.landscape ? (dialog.formWidth - 12) / 2 : dialog.formWidth
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Label {
                        objectName: "form-label-" + cell.modelData.key
                        text: cell.modelData.label
                        color: field.activeFocus ? Theme.primary : Theme.onSurfaceVariant
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    OutlinedField {
                        id: field
                        objectName: "form-" + cell.modelData.key
                        Layout.fillWidth: true
                        text: logic.text(cell.index)
                        echoMode: cell.modelData.obscure ? TextInput.Password : TextInput.Normal
                        onTextEdited: logic.setText(cell.index, text)
                        onAccepted: logic.submit()
                        onActiveFocusChanged: if (activeFocus) scroll.reveal(cell)
                    }
                    Label {
                        objectName: "form-error-" + cell.modelData.key
                        visible: text !== ""
                        text: logic.errors[cell.index] || ""
                        color: Theme.errorRed
                        font.pixelSize: 12
                    }
                    Label {
                        visible: cell.modelData.helpText !== null && cell.modelData.helpText !== undefined
                        text: cell.modelData.helpText || ""
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "form-cancel"
            text: "Abbrechen"
            onClicked: dialog.close()
        }
        DialogButton {
            objectName: "form-save"
            filled: true
            text: "Speichern"
            onClicked: logic.submit()
        }
    }
}
