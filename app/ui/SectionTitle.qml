import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The heading of a list section, in capitals, with an optional view at its end.
RowLayout {
    id: row
    objectName: "sectionTitle"
    property string title
    property Item trailing: null
    // Text.QtRendering where the heading is shown scaled: the platform's
    // glyph images lose their thin strokes when drawn smaller.
    property alias renderType: label.renderType

    Label {
        id: label
        objectName: "sectionTitle-label"
        Layout.fillWidth: true
        text: Ui.upper(row.title)
        font.pixelSize: 12
        font.weight: Font.Medium
        font.letterSpacing: 1.2
        color: Theme.onSurfaceVariant
        elide: Text.ElideRight
    }
    Item {
        implicitWidth: row.trailing ? row.trailing.implicitWidth : 0
        implicitHeight: row.trailing ? row.trailing.implicitHeight : 0
        visible: row.trailing !== null
        children: row.trailing ? [row.trailing] : []
    }
}
