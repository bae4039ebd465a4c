import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The areas after login: training, league and tournament.
AreaScaffold {
    id: page
    objectName: "areaScreen"
    title: logic.title
    showLogout: true
    cards: logic.cards
    onCardTapped: (key) => logic.tap(key)

    AreaScreenState { id: logic; view: page }

    Label {
        objectName: "area-club"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: logic.clubLine
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    Item { Layout.preferredHeight: 16 }
}
