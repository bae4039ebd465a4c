import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillon

// The user's open fixtures. Pulling the list down past its top reloads it.
Item {
    id: page
    objectName: "matchdayPage"

    MatchdayPageState { id: logic; view: page }

    LoadingView {
        anchors.fill: parent
        loader: logic.loader
        content: Component {
            ListView {
                id: list
                objectName: "matchday-list"
                clip: true
                // The list does not stretch past its ends; the pull is measured.
                boundsBehavior: Flickable.DragOverBounds
                boundsMovement: Flickable.StopAtBounds
                onDragEnded: if (verticalOvershoot < -60) logic.reload()
                ScrollBar.vertical: ScrollBar {}
                spacing: 10
                topMargin: 16
                bottomMargin: 24
                leftMargin: 16
                rightMargin: 16
                model: logic.fixtures
                header: Item {
                    width: list.width - 32
                    height: titleRow.implicitHeight + 10
                    SectionTitle {
                        id: titleRow
                        width: parent.width
                        title: logic.title
                        trailing: BarButton {
                            objectName: "matchday-refresh"
                            contentItem: MaterialIcon { name: "refresh" }
                            onClicked: logic.reload()
                            ToolTip.visible: hovered
                            ToolTip.text: "Aktualisieren"
                        }
                    }
                }
                footer: Label {
                    objectName: "matchday-empty"
                    visible: list.count === 0
                    width: list.width - 32
                    height: visible ? 120 : 0
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "Keine anstehenden Heimspiele"
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                }
                delegate: FixtureTile {
                    required property var modelData
                    width: list.width - 32
                    fixture: modelData
                    highlight: true
                    onReportClosed: logic.reload()
                }
            }
        }
    }
}
