import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// The root view: follows the session's palette, puts the window frame above
// every page and shows the spinner until the preferences are loaded.
Item {
    id: app
    objectName: "pellinorApp"

    required property Session session
    required property Navigator navigator

    // The theme fades to a new palette over 200 ms.
    Binding {
        target: Theme
        property: "palette"
        value: app.session.palette
    }
    // The scoreboard follows the palette.
    Binding { target: ExternalDisplay; property: "palette"; value: app.session.palette }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface

    function pushPage(url, properties) {
        return stack.push(url, properties)
    }

    function replacePage(url, properties) {
        return stack.replace(url, properties)
    }

    function popPage() {
        if (stack.depth > 1)
            stack.pop()
    }

    function popTo(item) {
        stack.pop(item)
    }

    function popToFirst() {
        if (stack.depth > 1)
            stack.pop(null)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    WindowFrame {
        anchors.fill: parent

        StackView {
            id: stack
            objectName: "navigator"
            anchors.fill: parent
            initialItem: homeComponent
        }

        StoreNoticeBar { session: app.session }

        ToastView {}
    }

    Component {
        id: homeComponent
        Loader {
            objectName: "home"
            sourceComponent: app.session.ready ? startScreen : spinnerPage
        }
    }

    Component {
        id: spinnerPage
        Page {
            objectName: "spinnerPage"
            background: null
            BusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }
    }

    Component {
        id: startScreen
        StartScreen {}
    }
}
