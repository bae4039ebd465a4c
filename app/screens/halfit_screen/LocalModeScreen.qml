import QtQuick
import Quillon

// "Lokales Spiel": local X01 and the training games on this device.
AreaScaffold {
    id: page
    objectName: "localModeScreen"
    title: "Lokales Spiel"
    showSettings: false
    // The page the "X01" card opens (a file of the module, e.g. its setup).
    property alias x01Page: logic.x01Page
    cards: logic.cards
    onCardTapped: (key) => logic.tap(key)

    LocalModeScreenState { id: logic; view: page }
}
