#pragma once
// The Half-It setup inside the local-mode page's dialog: one to four player
// names, started from the last local players; "Spiel starten" remembers the
// names, closes the dialog and opens the game.

#include "screens/local_game/local_setup_screen_state.h"
#include "ui/screen_state.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The seats change on their own signal: a change of the Session must not
// rebuild the name fields while a name is typed.
class HalfItSetupScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QObject *> seats READ seatObjects NOTIFY seatsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY seatsChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY seatsChanged)
    Q_PROPERTY(QStringList rules READ rules CONSTANT)
    // The seats' names as the game would start now (the typed ones are read
    // when the seats change).
    Q_PROPERTY(QStringList names READ startNames NOTIFY seatsChanged)
public:
    explicit HalfItSetupScreenState(QObject *parent = nullptr);
    ~HalfItSetupScreenState() override;

    const QList<LocalSeat *> &seats() const { return m_seats; }
    QList<QObject *> seatObjects() const { return {m_seats.begin(), m_seats.end()}; }
    bool canAdd() const { return m_seats.size() < 4; }
    bool canRemove() const { return m_seats.size() > 1; }
    static QStringList rules();

    // A name from the player list sheet joins as the next seat.
    QCoro::Task<> addPlayer();
    Q_INVOKABLE void requestPlayer();
    Q_INVOKABLE void removeAt(int index);
    // Trimmed names, "Spieler <n>" for an empty seat.
    QStringList startNames() const;
    // Remembers the names, closes the dialog (`done`) and opens "HalfItScreen.qml".
    Q_INVOKABLE void startGame();

Q_SIGNALS:
    void seatsChanged();
    // The game starts: the dialog holding the setup closes.
    void done();

protected:
    // Takes the last local players, up to four.
    void started() override;

private:
    void append(const QString &name);

    bool m_closed = false;
    QList<LocalSeat *> m_seats;
};
