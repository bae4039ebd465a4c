import QtQuick
import QtQuick.Layouts
import Quillon

// One board as the oche sees it: the summary page when the board has a
// summary, else the waiting page when it has a message, else the live cards.
// Every size follows one scale of the space it is given.
Item {
    id: root
    objectName: "scoreboardView"

    // A BoardState.
    property var board

    ScoreboardViewState {
        id: logic
        board: root.board
    }

    readonly property real s: logic.scaleFor(width, height)

    Loader {
        anchors.fill: parent
        sourceComponent: logic.page === "summary" ? summaryPage : logic.page === "waiting" ? waitingPage : livePage
    }

    Component {
        id: summaryPage
        BoardSummaryPage { view: logic; s: root.s }
    }

    Component {
        id: waitingPage
        BoardWaiting { view: logic; s: root.s }
    }

    Component {
        id: livePage

        ColumnLayout {
            objectName: "board-live"
            spacing: 16 * root.s

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 32 * root.s
                Layout.rightMargin: 32 * root.s
                Layout.topMargin: 20 * root.s
                spacing: 20 * root.s

                Image {
                    objectName: "board-icon"
                    source: BoardAssets.url("assets/icon.png")
                    visible: status === Image.Ready
                    Layout.preferredHeight: 64 * root.s
                    Layout.preferredWidth: visible ? 64 * root.s * sourceSize.width / Math.max(1, sourceSize.height) : 0
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                }
                Text {
                    objectName: "board-title"
                    Layout.fillWidth: true
                    text: logic.title
                    font.pixelSize: 44 * root.s
                    font.weight: 700
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "board-info"
                    visible: logic.info !== ""
                    text: logic.info
                    font.pixelSize: 40 * root.s
                    font.weight: 600
                    color: Theme.onSurfaceVariant
                }
            }

            BoardLiveBody {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 24 * root.s
                Layout.rightMargin: 24 * root.s
                Layout.bottomMargin: logic.hasFooter ? 0 : 24 * root.s
                view: logic
                s: root.s
            }

            Item {
                visible: logic.hasFooter
                Layout.fillWidth: true
                Layout.preferredHeight: 96 * root.s
                Text {
                    objectName: "board-footer"
                    anchors.fill: parent
                    anchors.leftMargin: 32 * root.s
                    anchors.rightMargin: 32 * root.s
                    text: logic.footer
                    font.pixelSize: 48 * root.s
                    font.weight: 800
                    color: logic.footerHighlight ? Theme.brandGreen : Theme.onSurface
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    maximumLineCount: 1
                }
            }
        }
    }
}
