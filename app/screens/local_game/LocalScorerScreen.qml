import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The local X01 scorer: top bar, score panels and input, and the banners of
// a won game or a finished Kratzer heat.
Page {
    id: page
    objectName: "localScorerScreen"
    required property LocalScorerScreenState state
    readonly property LocalScorerScreenState s: state

    background: null
    focus: true
    Component.onCompleted: s.attachView(page)
    StackView.onActivated: keys.forceActiveFocus()

    header: ToolBar {
        height: Ui.scorerToolbarHeight(page.width, page.height) || implicitHeight
        background: Rectangle {
            color: Theme.surface
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.outlineVariant }
        }
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "scorer-back"
                focusPolicy: Qt.NoFocus
                text: "‹"
                font.pixelSize: 28
                onClicked: page.s.requestLeave()
            }
            ScorerTitle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: page.s.kratzerMode ? page.s.title : page.s.title + " · Leg " + page.s.legNo
            }
            ScorerSwapButton {
                visible: page.s.canSwap
                label: page.s.swapLabel
                onActivated: page.s.swapStarter()
            }
            ToolButton {
                objectName: "scorer-undo"
                focusPolicy: Qt.NoFocus
                enabled: page.s.canUndo
                ToolTip.visible: hovered
                ToolTip.text: page.s.undoTooltip
                contentItem: GlyphIcon {
                    implicitWidth: 24
                    implicitHeight: 24
                    name: "undo"
                    color: parent.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38)
                }
                onClicked: page.s.requestUndo()
            }
        }
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => {
            event.accepted = page.s.key(Hotkeys.keyId(event.key, event.modifiers, event.nativeScanCode), event.isAutoRepeat)
        }

        ScorerBody {
            anchors.fill: parent

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 10
                    Repeater {
                        model: page.s.seats
                        Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "seat-" + index
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            radius: 12
                            color: modelData.active ? Ui.alpha(Theme.brandGreen, 0.14) : Theme.surfaceContainerLow
                            border.width: modelData.active ? 2 : 1
                            border.color: modelData.active ? Theme.brandGreen : Theme.outlineVariant
                            ColumnLayout {
                                anchors.centerIn: parent
                                spacing: 4
                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    text: modelData.name + (modelData.startsLeg ? " ●" : "")
                                    font.pixelSize: 20
                                    font.weight: Font.Bold
                                    color: Theme.onSurface
                                }
                                Label {
                                    objectName: "seat-rest-" + index
                                    Layout.alignment: Qt.AlignHCenter
                                    text: String(modelData.rest)
                                    font.pixelSize: 72
                                    font.weight: 800
                                    color: Ui.restColor(modelData.mark, Theme.onSurface, modelData.won)
                                }
                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    text: "Legs " + modelData.legs + " · Letzte " + modelData.lastVisit + " · Darts " + modelData.legDarts + " · Ø " + modelData.average
                                    color: Theme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "suggestion-bar"
                    Layout.fillWidth: true
                    implicitHeight: 44
                    radius: 10
                    visible: page.s.suggestionLine !== ""
                    color: page.s.revealing ? Ui.alpha(Theme.brandGreen, 30 / 255) : Theme.surfaceContainerHigh
                    Label {
                        anchors.centerIn: parent
                        text: page.s.suggestionLine
                        font.weight: Font.Bold
                        font.pixelSize: 18
                        color: Theme.brandGreen
                    }
                }

                Rectangle {
                    objectName: "kb-input"
                    Layout.fillWidth: true
                    implicitHeight: 64
                    radius: 10
                    color: Theme.surfaceContainerLow
                    border.width: 2
                    border.color: page.s.locked ? Theme.outline : Theme.brandGreen
                    Label {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.s.thrower !== "" ? page.s.thrower + " wirft" : "Eingabe"
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        anchors.centerIn: parent
                        text: page.s.input !== "" ? page.s.input : "Punkte tippen"
                        font.pixelSize: 32
                        font.weight: Font.Bold
                        color: page.s.input !== "" ? Theme.onSurface : Theme.onSurfaceVariant
                    }
                }
            }

            WinBanner {
                visible: page.s.countdownRunning && page.s.winnerName !== ""
                winner: page.s.winnerName
                subtitle: page.s.winSubtitle
                secondsLeft: page.s.winSeconds
                onShow: page.s.showSummaryNow()
                onUndo: page.s.undo()
            }
            KratzerBanner {
                visible: page.s.kratzerFinished
                name: page.s.winnerName
                result: page.s.kratzerResult
                sending: page.s.sending
                onSend: page.s.sendResult()
                onUndo: page.s.undo()
            }
        }
    }
}
