import QtQuick
import QtQuick.Layouts
import Quillon

// A card of rows in the settings.
Rectangle {
    id: card
    default property alias rows: column.data
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 8
    radius: 12
    color: Theme.surfaceContainer
    border.width: 1
    border.color: Theme.outlineVariant
    ColumnLayout {
        id: column
        x: 4
        y: 4
        width: card.width - 8
        spacing: 0
    }
}
