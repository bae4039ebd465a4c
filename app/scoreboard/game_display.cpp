/*
 * Publishes a game screen's board with this mixin as owner; once the page is popped, m_left stays
 * true and later boards are dropped.
 */
#include "game_display.h"

#include "external_display.h"

GameDisplay::~GameDisplay() { disposeDisplay(); }

void GameDisplay::showOnBoard(const BoardState &state) {
    if (m_left) return;
    QQuickItem *route = PageWatch::pageOf(m_self);
    // Without a page there is no watch yet: the board is shown all the same, and the next call
    // looks again.
    if (route && route != m_route) {
        m_route = route;
        m_watch = std::make_unique<PageWatch>(route, [this]() {
            m_left = true;
            ExternalDisplay::clear(this);
        });
    }
    ExternalDisplay::show(state, this);
}

void GameDisplay::disposeDisplay() { ExternalDisplay::clear(this); }
