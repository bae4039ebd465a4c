import QtQuick
import QtQuick.Controls
import Quillon

// A tool button of a page's bar or of a card. A tap never takes the keys from
// the page (a game's key handler, a bull-off's 1 and 2 keep them); Tab still
// reaches it.
ToolButton {
    focusPolicy: Ui.tabFocus
}
