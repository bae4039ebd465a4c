import QtQuick
import Quillon

// "Lokales Spiel": local X01 and the training games on this device.
AreaScaffold {
    id: page
    objectName: "localModeScreen"
    title: "Lokales Spiel"
    showSettings: false
    cards: logic.cards
    onCardTapped: (key) => logic.tap(key)

    LocalModeScreenState { id: logic; view: page }
}
