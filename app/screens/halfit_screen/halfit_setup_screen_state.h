#pragma once
// The Half-It setup inside the local-mode page's dialog: one to four player
// names, started from the last local players; "Spiel starten" remembers the
// names, closes the dialog and opens the game.

#include "screens/local_game/local_setup_screen_state.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class Session;

class HalfItSetupScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY changed)
    Q_PROPERTY(QList<QObject *> seats READ seatObjects NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(QStringList rules READ rules CONSTANT)
public:
    explicit HalfItSetupScreenState(QObject *parent = nullptr);
    ~HalfItSetupScreenState() override;

    // The Session; setting it takes the last local players once.
    Session *session() const { return m_session; }
    void setSession(Session *session);

    const QList<LocalSeat *> &seats() const { return m_seats; }
    QList<QObject *> seatObjects() const { return {m_seats.begin(), m_seats.end()}; }
    bool canAdd() const { return m_seats.size() < 4; }
    bool canRemove() const { return m_seats.size() > 1; }
    static QStringList rules();

    QCoro::Task<> addPlayer();
    Q_INVOKABLE void requestPlayer();
    Q_INVOKABLE void removeAt(int index);
    // Trimmed names, "Spieler <n>" for an empty seat.
    QStringList startNames() const;
    Q_INVOKABLE void start();

    // Test seams: the player sheet and the opening of the game page.
    std::function<QCoro::Task<std::optional<QString>>(QSet<QString> exclude, QString unnamed)> pickPlayer;
    std::function<void(QStringList players)> openGame;

Q_SIGNALS:
    void changed();
    // The game starts: the dialog holding the setup closes.
    void done();

private:
    void append(const QString &name);

    QPointer<Session> m_session;
    bool m_restored = false;
    bool m_closed = false;
    QList<LocalSeat *> m_seats;
};
