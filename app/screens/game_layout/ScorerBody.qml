import QtQuick

// The body of a scorer screen: its content gets the whole size below the top
// bar and arranges its panels and pad by it. The desktop has no system insets
// to keep clear of.
Item {
    objectName: "scorerBody"
    default property alias content: inner.data
    Item {
        id: inner
        anchors.fill: parent
    }
}
