import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// The scoreboard app's one page: the idle logo until a board arrives, then
// the board, in the palette the boards carry.
Rectangle {
    id: app
    objectName: "scoreboardApp"

    required property ScoreboardAppState appState

    // This window's own theme. The first palette shows at once; each later
    // one fades in over this time (a test passes its own).
    property int paletteFadeMs: 200
    Binding { target: Theme; property: "fadeMs"; value: app.paletteFadeMs; delayed: true }
    Binding { target: Theme; property: "palette"; value: app.appState.palette }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface

    color: Theme.background

    ScoreboardIdle {
        visible: app.appState.idle
        anchors.fill: parent
    }

    ScoreboardView {
        visible: !app.appState.idle
        anchors.fill: parent
        board: app.appState.board
    }
}
