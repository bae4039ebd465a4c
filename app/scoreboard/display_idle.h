#pragma once
// Wraps a waiting screen and keeps its idle board registered while it is
// shown: the newest idle board is on the scoreboard whenever no game screen
// holds it. A rebuilt board registers again only when its JSON differs.
//   DisplayIdle { anchors.fill: parent; idle: state.idleBoard; … content … }

#include "board_state.h"
#include "page_watch.h"

#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class DisplayIdle : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A BoardState (BoardState::toVariant); anything else registers nothing.
    Q_PROPERTY(QVariant idle READ idle WRITE setIdle NOTIFY idleChanged)
public:
    explicit DisplayIdle(QQuickItem *parent = nullptr);
    ~DisplayIdle() override;

    QVariant idle() const { return m_idle; }
    void setIdle(const QVariant &idle);

Q_SIGNALS:
    void idleChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void registerBoard();
    void watchPage();

    QVariant m_idle;
    QByteArray m_json; // the encoded idle board, empty for none
    std::unique_ptr<PageWatch> m_watch;
    bool m_left = false;
};
