import QtQuick

// The scoreboard app's root; the board itself is drawn from `boardJson`.
Rectangle {
    objectName: "scoreboardApp"
    property string boardJson: ""
    color: "#0E1A16"
}
