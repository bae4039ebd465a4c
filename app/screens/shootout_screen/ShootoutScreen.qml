import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The nine-dart shoot-out at the board: the table of the players' three
// visits and sums, the input of the visit being thrown, and the result panel
// once all visits are in.
Page {
    id: page
    objectName: "shootoutScreen"
    property var task
    property string tournamentName: ""
    property var resultCall

    background: Rectangle { color: Theme.background }
    StackView.onActivated: Ui.takeKeys(keys)

    ShootoutScreenState {
        id: logic
        view: page
        task: page.task
        tournamentName: page.tournamentName
        resultCall: page.resultCall
    }

    header: ScorerToolBar {
        id: bar
        RowLayout {
            anchors.fill: parent
            spacing: 4
            BarButton {
                objectName: "shootout-back"
                focusPolicy: Qt.NoFocus
                enabled: !logic.sending
                // Dimmed while the result is on its way: leaving waits for the answer.
                contentItem: MaterialIcon {
                    objectName: "shootout-back-icon"
                    name: "arrow_back"
                    color: parent.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38)
                }
                onClicked: logic.requestLeave()
                ToolTip.visible: hovered
                ToolTip.text: "Zurück"
            }
            ScorerTitle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: logic.title
            }
            BarButton {
                objectName: "shootout-undo"
                focusPolicy: Qt.NoFocus
                enabled: logic.canUndo
                contentItem: MaterialIcon { name: "undo"; color: parent.enabled ? Theme.onSurface : Ui.alpha(Theme.onSurface, 0.38) }
                onClicked: logic.undoVisit()
                ToolTip.visible: hovered
                ToolTip.text: "Letzte Aufnahme zurück"
            }
        }
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => { event.accepted = logic.key(event.key, event.modifiers, event.text) }
        Keys.onBackPressed: (event) => { event.accepted = true; logic.requestLeave() }

        Item {
            id: body
            anchors.fill: parent
            readonly property bool landscape: width > height && width >= 700
            readonly property bool wide: landscape ? width >= 1100 : width >= 700
            readonly property real inputWidth: Math.min(480, Math.max(320, 0.4 * width))
            readonly property real inputHeight: logic.done ? 300 : Ui.portraitPadHeight(width, height)

            Flickable {
                id: table
                objectName: "shootout-table"
                x: 0
                y: 0
                width: body.landscape ? body.width - body.inputWidth : body.width
                height: body.landscape ? body.height : body.height - body.inputHeight
                contentHeight: tableColumn.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: tableColumn
                    x: 16
                    y: 16
                    width: table.width - 32
                    spacing: body.wide ? 10 : 6
                    Label {
                        Layout.fillWidth: true
                        text: logic.heading
                        color: Theme.onSurfaceVariant
                        font.pixelSize: body.wide ? 16 : 14
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "shootout-status"
                        Layout.fillWidth: true
                        text: logic.status
                        color: logic.done ? Theme.brandGreen : Theme.onSurface
                        font.pixelSize: body.wide ? 20 : 17
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        spacing: 8
                        Item { Layout.fillWidth: true }
                        Repeater {
                            model: ["1.", "2.", "3."]
                            delegate: Label {
                                required property string modelData
                                Layout.preferredWidth: body.wide ? 72 : 52
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData
                                color: Theme.onSurfaceVariant
                            }
                        }
                        Label {
                            Layout.preferredWidth: body.wide ? 96 : 68
                            horizontalAlignment: Text.AlignRight
                            text: "Summe"
                            color: Theme.onSurfaceVariant
                        }
                    }
                    Repeater {
                        model: logic.rows
                        delegate: Rectangle {
                            id: row
                            required property var modelData
                            required property int index
                            objectName: "shootout-row-" + index
                            readonly property color tagColor: modelData.tag === "weiter" ? Theme.brandGreen
                                                            : modelData.tag === "nochmal" ? "#E08A00" : Theme.onSurfaceVariant
                            Layout.fillWidth: true
                            implicitHeight: rowLayout.implicitHeight + 16
                            radius: 10
                            color: modelData.onTurn ? Ui.alpha(Theme.brandGreen, 0.10) : Theme.surfaceContainer
                            border.width: modelData.onTurn ? 2 : 1
                            border.color: modelData.onTurn ? Theme.brandGreen : Theme.outlineVariant
                            RowLayout {
                                id: rowLayout
                                anchors.verticalCenter: parent.verticalCenter
                                x: 12
                                width: parent.width - 24
                                spacing: 8
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label {
                                        Layout.fillWidth: true
                                        text: row.modelData.name
                                        color: row.modelData.onTurn ? Theme.brandGreen : Theme.onSurface
                                        font.pixelSize: body.wide ? 18 : 16
                                        font.weight: Font.Bold
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                    Label {
                                        visible: row.modelData.tag !== ""
                                        text: row.modelData.tag.toUpperCase()
                                        color: row.tagColor
                                        font.pixelSize: 12
                                        font.weight: Font.Bold
                                    }
                                }
                                Repeater {
                                    model: row.modelData.cells
                                    delegate: Rectangle {
                                        required property var modelData
                                        Layout.preferredWidth: body.wide ? 72 : 52
                                        implicitHeight: body.wide ? 44 : 36
                                        radius: 6
                                        color: "transparent"
                                        border.width: modelData.current ? 2 : 0
                                        border.color: Theme.brandGreen
                                        Label {
                                            anchors.centerIn: parent
                                            text: parent.modelData.text
                                            color: parent.modelData.current ? Theme.brandGreen
                                                   : parent.modelData.thrown ? Theme.onSurface : Theme.onSurfaceVariant
                                            font.pixelSize: body.wide ? 20 : 17
                                        }
                                    }
                                }
                                Label {
                                    Layout.preferredWidth: body.wide ? 96 : 68
                                    horizontalAlignment: Text.AlignRight
                                    text: row.modelData.sum
                                    color: row.modelData.tag === "weiter" ? Theme.brandGreen : Theme.onSurface
                                    font.pixelSize: body.wide ? 30 : 24
                                    font.weight: Font.Bold
                                }
                            }
                        }
                    }
                }
            }

            Item {
                id: input
                x: body.landscape ? body.width - body.inputWidth : 0
                y: body.landscape ? 0 : body.height - body.inputHeight
                width: body.landscape ? body.inputWidth : body.width
                height: body.landscape ? body.height : body.inputHeight

                ColumnLayout {
                    objectName: "shootout-result"
                    visible: logic.done
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 12
                    Label {
                        Layout.fillWidth: true
                        text: logic.resultHeading
                        color: Theme.onSurface
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "shootout-error"
                        Layout.fillWidth: true
                        visible: logic.error !== ""
                        text: logic.error
                        color: Theme.error
                        wrapMode: Text.Wrap
                    }
                    BoardActionButton {
                        objectName: "shootout-send"
                        Layout.fillWidth: true
                        iconName: "send"
                        enabled: !logic.sending
                        text: logic.sendLabel
                        onClicked: logic.send()
                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            width: 24
                            height: 24
                            visible: logic.sending
                            running: visible
                        }
                    }
                    BoardActionButton {
                        objectName: "shootout-correct"
                        Layout.fillWidth: true
                        filled: false
                        iconName: "undo"
                        enabled: !logic.sending
                        text: "Letzte Aufnahme korrigieren"
                        onClicked: logic.undo()
                    }
                }

                ColumnLayout {
                    objectName: "shootout-keyboard"
                    visible: !logic.done && logic.keyboardLayout
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 10
                    Label { text: "Punkte der Aufnahme"; color: Theme.onSurfaceVariant; font.pixelSize: 15 }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 120
                        radius: 12
                        color: Theme.surfaceContainer
                        border.width: 2
                        border.color: Theme.brandGreen
                        Label {
                            anchors.centerIn: parent
                            text: logic.input === "" ? "0" : logic.input
                            color: logic.input === "" ? Theme.onSurfaceVariant : Theme.onSurface
                            font.pixelSize: 72
                            font.weight: Font.Bold
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Zahl tippen · Enter übernimmt · Rücktaste löscht · Strg+Z letzte Aufnahme zurück"
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }

                ScorerPad {
                    objectName: "shootout-pad"
                    visible: !logic.done && !logic.keyboardLayout
                    anchors.fill: parent
                    anchors.margins: 8
                    text: logic.input
                    quickScores: logic.quickScores
                    minDarts: null
                    disabled: logic.sending
                    hasRest: false
                    onDigit: (d) => logic.digit(d)
                    onBackspace: logic.undo()
                    onSubmit: (score) => score === undefined || score === null ? logic.submit() : logic.submitScore(score)
                    onFinish: (n) => {}
                }
            }
        }
    }
}
