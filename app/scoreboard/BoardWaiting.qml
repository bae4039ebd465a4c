import QtQuick
import QtQuick.Layouts
import Quillon

// The waiting page: heading, wordmark, board badge, the big message with its
// hint and dots, the coming game's names, and the site's QR code in the corner.
Item {
    id: page
    objectName: "board-waiting"

    required property ScoreboardViewState view
    required property real s

    readonly property bool hasBoard: view.boardNumber >= 0
    readonly property bool hasMatchup: view.matchup.length === 2

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 40 * page.s
        spacing: 16 * page.s

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            spacing: 20 * page.s
            Text {
                objectName: "board-title"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: page.view.title
                font.pixelSize: 44 * page.s
                font.weight: 700
                color: Theme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "board-info"
                visible: page.view.info !== ""
                text: page.view.info
                font.pixelSize: 40 * page.s
                font.weight: 600
                color: Theme.onSurfaceVariant
            }
        }

        Item { Layout.fillHeight: true }

        Item {
            id: mark
            readonly property real h: (page.hasBoard ? 110 : 150) * page.s
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: h
            Layout.preferredWidth: wordmark.visible ? h * wordmark.implicitWidth / Math.max(1, wordmark.implicitHeight) : fallback.implicitWidth
            Image {
                id: wordmark
                objectName: "board-wordmark"
                anchors.fill: parent
                source: BoardAssets.url(Theme.wordmark)
                visible: status === Image.Ready
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
            Text {
                id: fallback
                objectName: "board-wordmark-text"
                anchors.centerIn: parent
                visible: !wordmark.visible
                text: "QUILLON"
                font.pixelSize: 96 * page.s
                font.weight: 900
                color: Theme.onSurface
            }
        }

        Rectangle {
            objectName: "board-badge"
            visible: page.hasBoard
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: badgeText.implicitWidth + 64 * page.s
            Layout.preferredHeight: badgeText.implicitHeight + 16 * page.s
            radius: 20 * page.s
            color: Ui.alpha(Theme.brandGreen, 36 / 255)
            border.color: Theme.brandGreen
            border.width: 3 * page.s
            Text {
                id: badgeText
                objectName: "board-badge-text"
                anchors.centerIn: parent
                text: "BOARD " + page.view.boardNumber
                font.pixelSize: 120 * page.s
                font.weight: 900
                font.letterSpacing: 4 * page.s
                lineHeight: 1.1
                color: Theme.brandGreen
            }
        }

        Text {
            objectName: "board-message"
            Layout.fillWidth: true
            text: page.view.message
            font.pixelSize: 72 * page.s
            font.weight: 800
            color: Theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            maximumLineCount: 1
        }

        Text {
            objectName: "board-hint"
            visible: page.view.hint !== ""
            Layout.fillWidth: true
            text: page.view.hint
            font.pixelSize: 44 * page.s
            font.weight: 600
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            maximumLineCount: 1
        }

        WaitingDots {
            objectName: "board-dots"
            visible: page.view.dots
            Layout.alignment: Qt.AlignHCenter
            size: 22 * page.s
        }

        RowLayout {
            objectName: "board-matchup"
            visible: page.hasMatchup
            Layout.fillWidth: true
            spacing: 24 * page.s
            Text {
                objectName: "board-matchup-0"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: page.view.matchup[0] ?? ""
                font.pixelSize: 60 * page.s
                font.weight: 700
                color: Theme.onSurface
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                text: "vs"
                font.pixelSize: 44 * page.s
                color: Theme.onSurfaceVariant
            }
            Text {
                objectName: "board-matchup-1"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: page.view.matchup[1] ?? ""
                font.pixelSize: 60 * page.s
                font.weight: 700
                color: Theme.onSurface
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Item { Layout.fillHeight: true }

        SiteQr {
            Layout.alignment: Qt.AlignRight | Qt.AlignBottom
            size: (page.hasMatchup ? 150 : 190) * page.s
        }
    }
}
