import QtQuick
import QtQuick.Controls
import Quillon

// The app's name, version and build, small and muted.
Label {
    objectName: "app-version"
    text: AppInfo.versionText
    horizontalAlignment: Text.AlignHCenter
    color: Theme.onSurfaceVariant
    font.pixelSize: 12
    topPadding: 10
    bottomPadding: 10
}
