import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// After a checkout: how many darts it took. Buttons below the fewest darts
// that can finish the rest are disabled; the keys 1 to 3 answer as well.
AppDialog {
    id: dialog
    objectName: "checkoutDartsDialog"
    property int minimum: 1

    title: "Checkout! Mit wie vielen Darts?"
    keysTo: keys

    FocusScope {
        id: keys
        focus: true
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Keys.onPressed: (event) => {
            const n = event.key - Qt.Key_0
            if (n >= 1 && n <= 3) {
                event.accepted = true
                if (n >= dialog.minimum)
                    dialog.answer(n)
            }
        }
        RowLayout {
            id: row
            spacing: 12
            Repeater {
                model: 3
                Button {
                    required property int index
                    objectName: "darts-" + (index + 1)
                    implicitWidth: 96
                    implicitHeight: 80
                    enabled: index + 1 >= dialog.minimum
                    focusPolicy: Qt.NoFocus
                    text: String(index + 1)
                    font.pixelSize: 32
                    font.weight: Font.Bold
                    onClicked: dialog.answer(index + 1)
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        DialogButton {
            objectName: "darts-cancel"
            text: "Abbrechen"
            focusPolicy: Qt.NoFocus
            onClicked: dialog.close()
        }
    }
}
