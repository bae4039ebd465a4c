import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The card of one fixture. A tap opens its report, unless `ownTap` is set:
// then `tapped` goes to the owner and the league name shows.
AbstractButton {
    id: tile
    objectName: "fixtureTile"
    property alias fixture: logic.fixture
    property alias ownTap: logic.ownTap
    property bool highlight: false
    signal tapped()
    signal reportClosed()

    FixtureTileState {
        id: logic
        view: tile
        onTapped: tile.tapped()
        onReportClosed: tile.reportClosed()
    }
    onClicked: logic.tap()

    hoverEnabled: true
    padding: 14
    implicitHeight: content.implicitHeight + topPadding + bottomPadding

    background: Rectangle {
        objectName: "fixtureTile-frame"
        radius: 12
        color: tile.highlight ? Ui.alpha(Theme.brandGreen, 18 / 255) : Theme.surfaceContainer
        border.width: 1
        border.color: logic.status === "live" ? Theme.liveAmber
                    : (tile.highlight ? Ui.alpha(Theme.brandGreen, 120 / 255) : Theme.outlineVariant)
        PressWash {
            anchors.fill: parent
            radius: parent.radius
            control: tile
        }
    }

    contentItem: ColumnLayout {
        id: content
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "fixtureTile-facts"
                Layout.fillWidth: true
                text: logic.facts
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StatusChip { status: logic.status }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "fixtureTile-home"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: logic.homeName
                color: Theme.onSurface
                font.pixelSize: 18
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                objectName: "fixtureTile-score"
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                text: logic.score
                color: Theme.onSurface
                font.pixelSize: 24
                font.weight: Font.ExtraBold
            }
            Label {
                objectName: "fixtureTile-away"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignRight
                text: logic.awayName
                color: Theme.onSurface
                font.pixelSize: 18
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }
}
