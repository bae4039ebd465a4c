import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The login form. A long press on the wordmark shows the server field.
// `again`: opened over a page whose login the server refused; server and
// name are filled in, so the password takes the keys.
Page {
    id: page
    objectName: "loginScreen"
    property bool again: false
    background: Rectangle { color: Theme.background }

    LoginScreenState { id: logic; view: page; again: page.again }
    StackView.onActivated: if (page.again) passwordField.input.forceActiveFocus()

    header: PageBar {
        id: bar
        title: "Anmelden"
        visible: bar.canGoBack
    }

    Flickable {
        id: scroller
        objectName: "login-scroll"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, form.implicitHeight + 48)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            width: Math.min(420, scroller.width - 48)
            x: (scroller.width - width) / 2
            y: Math.max(24, (scroller.height - implicitHeight) / 2)
            spacing: 12

            Image {
                objectName: "login-logo"
                Layout.fillWidth: true
                Layout.preferredHeight: 110
                source: "qrc:/Quillon/assets/wordmark.png"
                fillMode: Image.PreserveAspectFit
                Accessible.name: "Quillon"
                TapHandler { onLongPressed: logic.toggleServer() }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Spielbetrieb und Verwaltung"
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
            }

            LabeledField {
                objectName: "login-server"
                visible: logic.showServer
                label: "Server"
                icon: "dns"
                hint: "http://liga-pc.local:8080"
                text: logic.server
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                onEdited: (text) => logic.server = text
            }
            LabeledField {
                objectName: "login-email"
                label: "Benutzername oder E-Mail"
                icon: "person_outline"
                text: logic.email
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhEmailCharactersOnly
                onEdited: (text) => logic.email = text
            }
            LabeledField {
                id: passwordField
                objectName: "login-password"
                label: "Passwort"
                icon: "lock_outline"
                password: true
                text: logic.password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                onEdited: (text) => logic.password = text
                onSubmitted: logic.submit()
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                CheckBox {
                    id: remember
                    objectName: "login-remember"
                    checked: logic.remember
                    enabled: !logic.busy
                    onToggled: logic.remember = checked
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    // The text ticks its box as the box does.
                    TapHandler {
                        enabled: remember.enabled
                        onTapped: {
                            remember.toggle()
                            remember.toggled()
                        }
                    }
                    Label {
                        text: "Anmeldedaten speichern"
                        color: Theme.onSurface
                        font.pixelSize: 16
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Angemeldet bleiben, auch nach dem Schließen der App"
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }
            }

            Label {
                objectName: "login-error"
                visible: logic.error !== ""
                Layout.fillWidth: true
                text: logic.error
                color: Theme.errorRed
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }

            DialogButton {
                objectName: "login-submit"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                filled: true
                text: logic.busy ? "" : "Anmelden"
                busy: logic.busy
                enabled: !logic.busy
                onClicked: logic.submit()
            }
            DialogButton {
                objectName: "login-forgot"
                Layout.alignment: Qt.AlignHCenter
                text: "Passwort vergessen?"
                enabled: !logic.busy
                onClicked: logic.forgot()
            }
        }
    }
}
