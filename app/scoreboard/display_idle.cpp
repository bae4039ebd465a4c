/*
 * Registers an item's idle board with ExternalDisplay under its own pointer and withdraws it when
 * the item is destroyed or PageWatch calls back. Boards are compared by their encoded text.
 */
#include "display_idle.h"

#include "external_display.h"

DisplayIdle::DisplayIdle(QQuickItem *parent) : QQuickItem(parent) {}

DisplayIdle::~DisplayIdle() { ExternalDisplay::removeIdle(this); }

void DisplayIdle::setIdle(const QVariant &idle) {
    const std::optional<BoardState> board = BoardState::fromVariant(idle);
    const QByteArray json = board ? board->encode() : QByteArray();
    m_idle = idle;
    emit idleChanged();
    // An equal board in a new object changes nothing.
    if (json == m_json) return;
    m_json = json;
    // Before completion the board is only stored; componentComplete() registers it.
    if (isComponentComplete()) registerBoard();
}

void DisplayIdle::componentComplete() {
    QQuickItem::componentComplete();
    registerBoard();
    watchPage();
}

void DisplayIdle::itemChange(ItemChange change, const ItemChangeData &data) {
    QQuickItem::itemChange(change, data);
    // The navigator places the page in its stack after the view was built.
    if (change == ItemSceneChange && data.window && isComponentComplete()) watchPage();
}

void DisplayIdle::registerBoard() {
    // Nothing resets this flag, so later changes to idle cannot bring the board back.
    if (m_left) return;
    const std::optional<BoardState> board = BoardState::fromVariant(m_idle);
    if (board)
        ExternalDisplay::setIdle(this, *board);
    else
        ExternalDisplay::removeIdle(this);
}

void DisplayIdle::watchPage() {
    QQuickItem *page = PageWatch::pageOf(this);
    // The same page keeps its watch; a different one replaces it.
    if (!page || (m_watch && m_watch->page() == page)) return;
    m_watch = std::make_unique<PageWatch>(page, [this]() {
        m_left = true;
        ExternalDisplay::removeIdle(this);
    });
}
