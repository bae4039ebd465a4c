import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// The root view: publishes the session, follows its palette and shows the
// spinner until the preferences are loaded.
Item {
    id: app
    objectName: "pellinorApp"

    required property Session session
    required property Navigator navigator

    Material.theme: session.palette === "light" ? Material.Light : Material.Dark
    Material.primary: session.palette === "light" ? "#178A65" : "#1FA97C"
    Material.accent: session.palette === "light" ? "#178A65" : "#1FA97C"

    function pushPage(url, properties) {
        return stack.push(url, properties)
    }

    function popPage() {
        if (stack.depth > 1)
            stack.pop()
    }

    Rectangle {
        anchors.fill: parent
        color: app.Material.background
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    StackView {
        id: stack
        objectName: "navigator"
        anchors.fill: parent
        initialItem: homeComponent
    }

    Component {
        id: homeComponent
        Loader {
            objectName: "home"
            sourceComponent: app.session.ready ? placeholderHome : spinnerPage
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
        id: placeholderHome
        PlaceholderHome {}
    }
}
