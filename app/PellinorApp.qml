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

    // A palette chosen in the settings fades in over this time (a view test
    // passes its own). The stored one comes with restore and shows at once:
    // the fade's time is handed on only after the palette of that change.
    property int paletteFadeMs: 200
    Binding {
        target: Theme
        property: "fadeMs"
        value: app.session.ready ? app.paletteFadeMs : 0
        delayed: true
    }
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

    // The window's own colour, not a rectangle over it: clearing costs next to
    // nothing, while a window-sized fill is drawn again in every frame, under
    // everything, which a software renderer pays for pixel by pixel.
    Binding {
        target: app.Window.window
        property: "color"
        value: Theme.background
        when: app.Window.window !== null
    }

    WindowFrame {
        anchors.fill: parent

        StackView {
            id: stack
            objectName: "navigator"
            anchors.fill: parent
            // The store's notice takes a strip of its own above the pages:
            // lying over them it would hide every page's title bar.
            anchors.topMargin: noticeLoader.item && noticeLoader.item.visible ? noticeLoader.item.height : 0
            initialItem: homeComponent
        }

        // The notice bar and the toast load by file name the first time
        // they have something to show, and stay: the first frame needs
        // neither.
        Loader {
            id: noticeLoader
            objectName: "storeNoticeLoader"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            active: app.session.storeNotice !== "" || status !== Loader.Null
            source: "StoreNoticeBar.qml"
        }

        Loader {
            objectName: "toastLoader"
            anchors.fill: parent
            active: ToastHost.shown || status !== Loader.Null
            source: "ToastView.qml"
        }
    }

    // By file name, so that the start screen and the views it uses are
    // compiled only once restore has finished: the first frame needs the
    // spinner alone.
    Component {
        id: homeComponent
        Loader {
            objectName: "home"
            source: app.session.ready ? "StartScreen.qml" : "SpinnerPage.qml"
        }
    }
}
