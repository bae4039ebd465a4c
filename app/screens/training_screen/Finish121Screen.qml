import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The 121 finish training: target, lives, rest and path in the main card,
// the records and the closed attempts below, and the pad or the keyboard.
TrainingFrame {
    id: page
    objectName: "finish121Screen"
    logic: logic

    Finish121ScreenState { id: logic; view: page }

    scoreView: Item {
        id: score
        readonly property real mainHeight: (height - 12) * 0.7

        Rectangle {
            id: mainCard
            objectName: "finish121-main"
            width: parent.width
            height: score.mainHeight
            radius: 16
            color: Ui.alpha(Theme.brandGreen, 0.1)
            border.width: 2
            border.color: Theme.brandGreen

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Label {
                        text: "ZIEL"
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        font.letterSpacing: 1.2
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        objectName: "finish121-target"
                        text: logic.target
                        font.pixelSize: 34
                        font.weight: 800
                        color: Theme.brandGreen
                    }
                    Item { Layout.fillWidth: true }
                    Row {
                        objectName: "finish121-lives"
                        spacing: 2
                        Repeater {
                            model: 3
                            MaterialIcon {
                                required property int index
                                objectName: "life-" + index
                                name: index < logic.livesLeft ? "favorite" : "favorite_border"
                                size: 28
                                color: Theme.error
                            }
                        }
                    }
                }

                Item {
                    id: restArea
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    readonly property bool tall: height >= 120

                    ColumnLayout {
                        visible: restArea.tall
                        anchors.fill: parent
                        spacing: 4
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: "REST"
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            font.letterSpacing: 1.2
                            color: Theme.onSurfaceVariant
                        }
                        // Drawn as the X01 panels draw their rest: kept glyph images, no colour fringes.
                        FixedScore {
                            objectName: "finish121-rest"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            text: logic.rest
                            digits: 3
                            weight: 800
                            color: Theme.onSurface
                        }
                        DartDots {
                            Layout.alignment: Qt.AlignHCenter
                            dartsLeft: logic.alive ? logic.dartsLeft : 0
                        }
                        Label {
                            objectName: "finish121-visit"
                            Layout.alignment: Qt.AlignHCenter
                            text: logic.visitLine
                            font.pixelSize: 13
                            color: Theme.onSurfaceVariant
                        }
                    }
                    RowLayout {
                        visible: !restArea.tall
                        anchors.fill: parent
                        spacing: 14
                        Item { Layout.fillWidth: true }
                        Label {
                            text: "REST"
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            font.letterSpacing: 1.2
                            color: Theme.onSurfaceVariant
                        }
                        FixedScore {
                            objectName: "finish121-rest"
                            Layout.fillHeight: true
                            Layout.preferredWidth: 200
                            text: logic.rest
                            digits: 3
                            weight: 800
                            color: Theme.onSurface
                        }
                        DartDots { dartsLeft: logic.alive ? logic.dartsLeft : 0 }
                        Item { Layout.fillWidth: true }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    MaterialIcon {
                        name: "route"
                        size: 20
                        color: logic.path !== "" ? Theme.brandGreen : Theme.onSurfaceVariant
                    }
                    Label {
                        objectName: "finish121-path"
                        Layout.fillWidth: true
                        text: logic.path !== "" ? logic.path : "Mit 3 Darts nicht zu checken – stell dir ein gutes Doppel"
                        color: logic.path !== "" ? Theme.brandGreen : Theme.onSurfaceVariant
                        font.pixelSize: 16
                        font.weight: logic.path !== "" ? Font.Bold : Font.Normal
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }

        RowLayout {
            id: lower
            y: score.mainHeight + 12
            width: parent.width
            height: parent.height - y
            spacing: 12
            readonly property bool wide: width >= 520

            Rectangle {
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                radius: 14
                color: Theme.surfaceContainer
                border.width: 1
                border.color: Theme.outlineVariant
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 8
                    MiniStat { objectName: "stat-today"; label: "Bestes heute"; value: logic.todayBest }
                    MiniStat { objectName: "stat-record"; label: "Rekord"; value: logic.record }
                    MiniStat { objectName: "stat-checked"; label: "Gecheckt"; value: logic.checked }
                }
            }

            Rectangle {
                id: historyCard
                objectName: "finish121-history"
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.preferredWidth: lower.wide ? 4 : 2
                radius: 14
                color: Theme.surfaceContainer
                border.width: 1
                border.color: Theme.outlineVariant
                readonly property bool headed: height >= 110

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 6
                    Label {
                        visible: historyCard.headed
                        text: "Verlauf"
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        visible: logic.history.length === 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: "Noch kein Versuch"
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    FullRows {
                        visible: logic.history.length > 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        compact: !historyCard.headed
                        Flow {
                            width: parent.width
                            spacing: 6
                            Repeater {
                                model: logic.history
                                AttemptChip {
                                    required property var modelData
                                    required property int index
                                    objectName: "attempt-" + index
                                    text: modelData.text
                                    checked: modelData.checked
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    pad: logic.alive ? numPad : null
    kbArea: logic.finished ? null : keyboard

    property Item numPad: NumPad {
        text: logic.typed
        hint: "Aufnahme"
        hasRest: true
        hasCheckout: true
        checkoutMinDarts: logic.checkoutMinDarts > 0 ? logic.checkoutMinDarts : null
        onDigit: (d) => logic.tap(d)
        onBackspace: logic.back()
        onOk: logic.submitInput()
        onCheckout: (n) => logic.checkout(n)
        onRest: logic.submitRest()
    }
    property Item keyboard: KbInputArea {
        box.hint: "Punkte tippen"
        box.label: "Aufnahme"
        box.text: logic.typed
        shortcuts: logic.shortcuts
    }
}
