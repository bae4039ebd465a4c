import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The two sides of a game, "vs" between them: each side's names take half
// the row and at most two lines, cut with "…", so that what follows them
// (the bull-off, its question) stays in sight whatever the names are.
RowLayout {
    id: row
    property string homeName: ""
    property string awayName: ""
    property string homeObjectName: ""
    property string awayObjectName: ""
    property int nameSize: 26
    spacing: 16

    component SideName: Label {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        color: Theme.onSurface
        font.pixelSize: row.nameSize
        font.weight: Font.Bold
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    SideName {
        objectName: row.homeObjectName
        horizontalAlignment: Text.AlignRight
        text: row.homeName
    }
    Label { objectName: "matchup-vs"; text: "vs"; color: Theme.onSurfaceVariant; font.pixelSize: 18 }
    SideName {
        objectName: row.awayObjectName
        text: row.awayName
    }
}
