import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// Bob's 27: target, score and round on top, hit rate, record and the last
// rounds below, and the hit pad or the number keys.
TrainingFrame {
    id: page
    objectName: "bobs27Screen"
    logic: logic

    Bobs27ScreenState { id: logic; view: page }

    scoreView: Item {
        id: score
        readonly property real topHeight: (height - 12) * 5 / 9
        readonly property int shown: Window.width >= 520 ? 6 : 4

        RowLayout {
            width: parent.width
            height: score.topHeight
            spacing: 12
            StatTile {
                objectName: "bobs27-target"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                label: "Ziel"
                value: logic.targetLabel
                highlight: true
                valueColor: Theme.brandGreen
                caption: logic.change
            }
            StatTile {
                objectName: "bobs27-score"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                label: "Punkte"
                value: logic.score
                valueColor: logic.scoreLow ? Theme.error : null
            }
            StatTile {
                objectName: "bobs27-round"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                label: "Runde"
                value: logic.round
            }
        }

        RowLayout {
            y: score.topHeight + 12
            width: parent.width
            height: parent.height - y
            spacing: 12
            StatTile {
                objectName: "bobs27-rate"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                label: "Trefferquote"
                value: logic.hitRate
                caption: logic.hitCaption
            }
            StatTile {
                objectName: "bobs27-record"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                label: "Rekord"
                value: logic.record
            }
            Rectangle {
                objectName: "bobs27-last"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 2
                radius: 14
                color: Theme.surfaceContainer
                border.width: 1
                border.color: Theme.outlineVariant

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        text: "Letzte Runden"
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Label {
                        visible: logic.roundsPlayed === 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: "Noch keine Runde"
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    RowLayout {
                        visible: logic.roundsPlayed > 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        spacing: 4
                        Repeater {
                            // Read again on every round: the call alone would not be.
                            model: logic.roundsPlayed >= 0 ? logic.lastRounds(score.shown) : []
                            ColumnLayout {
                                required property var modelData
                                required property int index
                                objectName: "last-round-" + index
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredWidth: 1
                                spacing: 0
                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.label
                                    font.pixelSize: 12
                                    color: Theme.onSurfaceVariant
                                    horizontalAlignment: Text.AlignHCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 7
                                }
                                Text {
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    text: modelData.change
                                    font.pixelSize: 30
                                    font.weight: Font.Bold
                                    color: modelData.hit ? Theme.brandGreen : Theme.error
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    fontSizeMode: Text.Fit
                                    minimumPixelSize: 8
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.score
                                    font.pixelSize: 12
                                    color: Theme.onSurfaceVariant
                                    horizontalAlignment: Text.AlignHCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 7
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    pad: logic.finished ? null : hitPad
    kbArea: logic.finished ? null : keyboard

    property Item hitPad: HitPad {
        value: logic.value
        onHits: (n) => logic.submit(n)
    }
    property Item keyboard: KbInputArea {
        box.hint: "0, 1, 2 oder 3 tippen"
        box.label: "Treffer in dieser Runde"
        shortcuts: logic.shortcuts
    }
}
