#pragma once
// What a game screen's state mixes in to own the scoreboard while it is
// shown: it publishes its board on every rebuild, and withdraws it when its
// page is popped (from the start of the closing animation on) and when the
// state goes. The owner is this mixin inside the state.

#include "board_state.h"
#include "page_watch.h"

#include <QPointer>
#include <memory>

class GameDisplay {
public:
    // `self` is the state object that mixes this in; its page is looked up from it.
    explicit GameDisplay(QObject *self) : m_self(self) {}
    virtual ~GameDisplay();
    GameDisplay(const GameDisplay &) = delete;
    GameDisplay &operator=(const GameDisplay &) = delete;

    // Ignored once the page has been popped.
    void showOnBoard(const BoardState &state);
    // Withdraws this screen's board, unless another owner holds the display.
    void disposeDisplay();

    bool leftPage() const { return m_left; }

private:
    QObject *m_self;
    QPointer<QQuickItem> m_route;
    std::unique_ptr<PageWatch> m_watch;
    bool m_left = false;
};
