import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The settings: every control stores its value at once.
Page {
    id: page
    objectName: "settingsScreen"
    property bool openPaletteTab: false
    property bool openInputTab: false
    // The tab shown; -1 until the page opens on its first tab.
    property int current: -1
    background: Rectangle { color: Theme.background }

    SettingsScreenState {
        id: logic
        view: page
        openPaletteTab: page.openPaletteTab
        openInputTab: page.openInputTab
        Component.onCompleted: if (page.current < 0) page.current = logic.initialTab
    }
    readonly property string currentKey: current >= 0 && current < logic.tabs.length ? logic.tabs[current].key : ""

    header: ColumnLayout {
        spacing: 0
        PageBar { Layout.fillWidth: true; title: "Einstellungen" }
        Flickable {
            id: tabScroll
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            contentWidth: tabRow.width
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Rectangle { width: Math.max(tabScroll.width, tabRow.width); height: tabScroll.height; color: Theme.surface; z: -1 }
            Row {
                id: tabRow
                x: Math.max(0, (tabScroll.width - width) / 2)
                height: parent.height
                Repeater {
                    model: logic.tabs
                    delegate: AbstractButton {
                        id: tabButton
                        required property var modelData
                        required property int index
                        readonly property bool selected: page.current === index
                        objectName: "settings-tab-" + modelData.key
                        height: tabRow.height
                        leftPadding: 16
                        rightPadding: 16
                        hoverEnabled: true
                        onClicked: page.current = index
                        background: Rectangle {
                            color: tabButton.hovered ? Ui.alpha(Theme.onSurface, 0.05) : "transparent"
                            Rectangle {
                                anchors.bottom: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: parent.width - 16
                                height: 3
                                radius: 1.5
                                visible: tabButton.selected
                                color: Theme.primary
                            }
                        }
                        contentItem: Row {
                            spacing: 8
                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: tabButton.modelData.icon
                                size: 20
                                color: tabButton.selected ? Theme.primary : Theme.onSurfaceVariant
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: tabButton.modelData.label
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                color: tabButton.selected ? Theme.primary : Theme.onSurfaceVariant
                            }
                        }
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariant }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            id: scroller
            objectName: "settings-scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: tabBody.implicitHeight + 8 + 32
            clip: true
            ScrollBar.vertical: ScrollBar {}
            Loader {
                id: tabBody
                objectName: "settings-body-" + page.currentKey
                x: Math.max(16, (scroller.width - width) / 2)
                y: 8
                width: Math.min(720, scroller.width - 32)
                sourceComponent: page.currentKey === "device" ? deviceTab
                               : page.currentKey === "palette" ? paletteTab
                               : page.currentKey === "input" ? inputTab
                               : page.currentKey === "quick" ? quickTab
                               : page.currentKey === "keys" ? keysTab
                               : page.currentKey === "bot" ? botTab : null
            }
        }
        AppVersionText { Layout.fillWidth: true }
    }

    Component {
        id: deviceTab
        ColumnLayout {
            spacing: 10
            ColumnLayout {
                objectName: "settings-venues"
                visible: logic.venues.length >= 2
                Layout.fillWidth: true
                spacing: 10
                SettingsHeading { heading: "Spielort dieses Geräts" }
                SettingsText { text: "Deine Mannschaften spielen an mehreren Spielorten. Im Boardbereich erscheinen nur die Heimspiele am gewählten Spielort." }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: logic.venues
                        delegate: ChoiceChip {
                            required property string modelData
                            required property int index
                            objectName: "venue-chip-" + index
                            text: Ui.shown(modelData)
                            selected: modelData === logic.activeVenue
                            onClicked: logic.chooseVenue(modelData)
                        }
                    }
                }
            }
            SettingsHeading { heading: "Board dieses Geräts" }
            SettingsText { text: "Im Boardbereich spielt dieses Gerät die Spiele, die diesem Board zugewiesen sind." }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                ChoiceChip {
                    objectName: "board-chip-none"
                    text: "kein Board"
                    selected: logic.board === 0
                    onClicked: logic.chooseBoard(0)
                }
                Repeater {
                    model: logic.boardCount
                    delegate: ChoiceChip {
                        required property int index
                        objectName: "board-chip-" + (index + 1)
                        text: "Board " + (index + 1)
                        selected: logic.board === index + 1
                        onClicked: logic.chooseBoard(index + 1)
                    }
                }
            }
        }
    }

    Component {
        id: paletteTab
        ColumnLayout {
            spacing: 10
            SettingsHeading { heading: "Farben" }
            SegmentedChoice {
                objectName: "palette"
                options: [{"value": "dark", "label": "Dunkel"}, {"value": "blue", "label": "Blau"}, {"value": "light", "label": "Hell"}]
                value: logic.palette
                onChosen: (value) => logic.setPalette(value)
            }
        }
    }

    Component {
        id: inputTab
        ColumnLayout {
            spacing: 10
            SettingsHeading { heading: "Eingabe im Scorer" }
            SettingsText { text: "Klassisch tippst du die geworfene Punktzahl der Aufnahme ein. Bei „Einzelne Darts“ tippst du jeden Dart: erst Double oder Triple wählen (Standard ist Single), dann das Feld 0–20 oder 25 (Double + 25 = Bull)." }
            SegmentedChoice {
                objectName: "input-mode"
                options: [{"value": "total", "label": "Klassisch"}, {"value": "darts", "label": "Einzelne Darts"}]
                value: logic.inputMode
                onChosen: (value) => logic.setInputMode(value)
            }
            Label {
                objectName: "input-example"
                Layout.fillWidth: true
                text: logic.inputExample
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            ColumnLayout {
                visible: logic.desktop
                Layout.fillWidth: true
                spacing: 10
                SettingsHeading { heading: "Ziffernblock am PC" }
                SwitchRow {
                    objectName: "show-pad"
                    title: "Ziffernblock auf dem Bildschirm"
                    subtitle: "Aus: Eingabe über die Tastatur, der Scorer nutzt die ganze Breite. An: für Touchscreens."
                    checked: logic.showPad
                    onToggled: (on) => logic.setShowPad(on)
                }
                SwitchRow {
                    objectName: "minus-undo"
                    title: "Minus (Nummernblock) = Rückgängig"
                    subtitle: "Löscht erst die Eingabe, dann den letzten Wurf."
                    checked: logic.minusUndo
                    onToggled: (on) => logic.setMinusUndo(on)
                }
            }
            SettingsHeading { heading: "Hilfe beim Checkout" }
            SwitchRow {
                objectName: "show-checkout"
                title: "Checkout-Weg anzeigen"
                subtitle: "Nur bei lokalen Spielen: zeigt über dem Ziffernblock, wie der Rest zu checken ist, z. B. „T20 · D20“."
                checked: logic.showCheckout
                onToggled: (on) => logic.setShowCheckout(on)
            }
            SettingsHeading { heading: "Caller" }
            SwitchRow {
                objectName: "caller"
                title: "Ansagen"
                subtitle: "Nur bei lokalen Spielen: „Game on“, Punktzahl, Rest und „Game Shot“."
                checked: logic.caller
                onToggled: (on) => logic.setCaller(on)
            }
        }
    }

    Component {
        id: quickTab
        ColumnLayout {
            spacing: 10
            SettingsHeading { heading: "Schnellwahl im Scorer" }
            SettingsText { objectName: "quick-text"; text: logic.quickText }
            SegmentedChoice {
                objectName: "quick-mode"
                options: [{"value": "20", "label": "20er"}, {"value": "19", "label": "19er"}, {"value": "custom", "label": "Custom"}]
                value: logic.quickMode
                onChosen: (value) => logic.setQuickMode(value)
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: logic.quickScores
                    delegate: AbstractButton {
                        id: scoreButton
                        required property var modelData
                        required property int index
                        objectName: "quick-" + index
                        width: 76
                        height: 52
                        enabled: logic.quickMode === "custom"
                        hoverEnabled: true
                        onClicked: logic.editQuickScore(index)
                        background: Rectangle {
                            radius: 10
                            color: scoreButton.enabled ? (scoreButton.hovered ? Theme.surfaceContainerHighest : Theme.surfaceContainerHigh) : Theme.surfaceContainerLow
                            border.width: 1
                            border.color: Theme.outlineVariant
                        }
                        contentItem: Label {
                            text: scoreButton.modelData
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 20
                            font.bold: true
                            color: scoreButton.enabled ? Theme.onSurface : Theme.onSurfaceVariant
                        }
                    }
                }
            }
            DialogButton {
                objectName: "quick-reset"
                visible: logic.quickMode === "custom"
                Layout.alignment: Qt.AlignRight
                text: "Standard wiederherstellen"
                onClicked: logic.resetQuickScores()
            }
        }
    }

    Component {
        id: keysTab
        ColumnLayout {
            spacing: 10
            SettingsHeading { heading: "Tastenbelegung im Scorer" }
            SettingsText { text: "Ziffern, Enter und Rücktaste sind fest belegt. Zum Ändern eine Zeile antippen und die neue Taste drücken." }
            SettingsCard {
                Repeater {
                    model: logic.actionRows
                    delegate: ItemDelegate {
                        id: actionRow
                        required property var modelData
                        objectName: "action-" + modelData.action
                        Layout.fillWidth: true
                        onClicked: logic.captureAction(modelData.action)
                        contentItem: RowLayout {
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label { text: actionRow.modelData.label; color: Theme.onSurface; font.pixelSize: 16; Layout.fillWidth: true; wrapMode: Text.Wrap }
                                Label { text: actionRow.modelData.description; color: Theme.onSurfaceVariant; font.pixelSize: 13; Layout.fillWidth: true; wrapMode: Text.Wrap }
                            }
                            KeyCap { objectName: "action-" + actionRow.modelData.action + "-key"; label: actionRow.modelData.key }
                        }
                    }
                }
            }
            DialogButton {
                objectName: "keys-reset"
                Layout.alignment: Qt.AlignRight
                text: "Standard wiederherstellen"
                onClicked: logic.resetKeys()
            }
            SettingsHeading { heading: "Tasten für Punktzahlen" }
            SettingsText { text: "Eine Taste trägt sofort die Punktzahl ein, z. B. F1 = 26. Die Tasten stehen im Scorer unten in der Leiste." }
            SettingsCard {
                objectName: "score-keys"
                visible: logic.scoreKeyRows.length > 0
                Repeater {
                    model: logic.scoreKeyRows
                    delegate: ItemDelegate {
                        id: scoreRow
                        required property var modelData
                        required property int index
                        objectName: "score-key-" + index
                        Layout.fillWidth: true
                        onClicked: logic.editScoreKey(modelData.keyId)
                        contentItem: RowLayout {
                            spacing: 12
                            Label {
                                Layout.fillWidth: true
                                text: scoreRow.modelData.score
                                color: Theme.onSurface
                                font.pixelSize: 20
                                font.bold: true
                            }
                            KeyCap { label: scoreRow.modelData.key }
                            BarButton {
                                objectName: "score-key-" + scoreRow.index + "-remove"
                                contentItem: MaterialIcon { name: "delete_outline"; color: Theme.onSurfaceVariant }
                                onClicked: logic.removeScoreKey(scoreRow.modelData.keyId)
                                ToolTip.visible: hovered
                                ToolTip.text: "Entfernen"
                            }
                        }
                    }
                }
            }
            DialogButton {
                objectName: "add-score-key"
                Layout.alignment: Qt.AlignLeft
                glyph: ""
                text: "Taste für Punktzahl hinzufügen"
                onClicked: logic.editScoreKey(null)
            }
        }
    }

    Component {
        id: botTab
        ColumnLayout {
            spacing: 10
            SettingsHeading { heading: "Tempo des Computers" }
            SettingsText { text: "Wie schnell der Computer-Gegner seine Darts wirft. Jeder Dart wird einzeln angezeigt und vom Rest abgezogen." }
            SegmentedChoice {
                objectName: "bot-speed"
                options: [{"value": "fast", "label": "Schnell"}, {"value": "normal", "label": "Normal"}, {"value": "slow", "label": "Langsam"}]
                value: logic.botSpeed
                onChosen: (value) => logic.setBotSpeed(value)
            }
            Label {
                objectName: "bot-delay"
                text: logic.botDelay
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
            }
        }
    }
}
