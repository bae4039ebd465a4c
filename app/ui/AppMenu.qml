import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillon

// A menu of choices on the theme's own surface: the style's shadow layer
// paints a white sheet without a GPU, and its check boxes come in the
// style's pink. `entries` hold a key, a text and, for a choice among them,
// whether it is `checked`; an entry is named `namePrefix` and its key.
// Choosing one closes the menu and reports its index.
Menu {
    id: appMenu
    property var entries: []
    property string keyRole: "key"
    property string namePrefix: ""
    property real entryHeight: 48
    signal chosen(int index)

    // As wide as its longest entry, so that no entry is cut.
    width: {
        let widest = 200
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry) widest = Math.max(widest, entry.implicitWidth)
        }
        return widest + leftPadding + rightPadding
    }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.foreground: Theme.onSurface

    background: Rectangle {
        objectName: "appMenu-sheet"
        implicitWidth: 200
        radius: 8
        color: Theme.surfaceContainerHigh
        border.color: Theme.outlineVariant
    }

    // (`appMenu`: inside an entry `menu` is the entry's own property.)
    // By count, not by the list itself: a list that is built anew with every
    // change of its screen would make every entry anew each time.
    Instantiator {
        model: appMenu.entries.length
        delegate: MenuItem {
            id: entry
            required property int index
            readonly property var modelData: appMenu.entries[index] || ({})
            readonly property bool marked: modelData.checked === true
            objectName: appMenu.namePrefix + modelData[appMenu.keyRole]
            height: appMenu.entryHeight
            text: modelData.text || ""
            leftPadding: 16 + (appMenu.marks ? 32 : 0)
            indicator: MaterialIcon {
                objectName: entry.objectName + "-check"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: entry.marked
                name: "check"
                size: 20
                color: Theme.primary
            }
            contentItem: Label {
                text: entry.text
                color: Theme.onSurface
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                color: entry.highlighted || entry.down ? Ui.alpha(Theme.primary, 0.14) : "transparent"
            }
            // After this handler: a choice may change the entries, and with
            // them this one.
            onTriggered: {
                const chosen = entry.index
                appMenu.close()
                Qt.callLater(() => appMenu.chosen(chosen))
            }
        }
        onObjectAdded: (index, object) => appMenu.insertItem(index, object)
        onObjectRemoved: (index, object) => appMenu.removeItem(object)
    }

    // Room for the check mark in front of every entry once any entry has one.
    readonly property bool marks: {
        for (let i = 0; i < entries.length; ++i)
            if (entries[i].checked !== undefined) return true
        return false
    }
}
