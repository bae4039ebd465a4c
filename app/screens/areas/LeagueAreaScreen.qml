import QtQuick
import Quillon

// The league area: this device's board area, the admin area and the clubs.
AreaScaffold {
    id: page
    objectName: "leagueAreaScreen"
    title: "Liga"
    cards: logic.cards
    onCardTapped: (key) => logic.tap(key)

    LeagueAreaScreenState { id: logic; view: page }
}
