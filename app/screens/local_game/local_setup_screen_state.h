#pragma once
// The form that sets up a local X01 game: one to four seats (persons or
// computer opponents), start score, out rule, double in, handicap starts and
// the legs to win, started from the setup used last.

#include "rules/local_game.h"
#include "ui/screen_state.h"
#include "rules/local_setup_entries.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "session/session.h"

// One seat of the form: the person's name, or a bot with its persona name.
// A seat carries its own handicap start, so the two go away together.
class LocalSeat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Plätze entstehen im Formular.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool isBot READ isBot CONSTANT)
    Q_PROPERTY(QString botId READ botIdText CONSTANT)
public:
    LocalSeat(QString name, std::optional<QString> botId, QObject *parent = nullptr)
        : QObject(parent), m_name(std::move(name)), m_botId(std::move(botId)) {}
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool isBot() const { return m_botId.has_value(); }
    const std::optional<QString> &botId() const { return m_botId; }
    std::optional<int> handicapStart;

Q_SIGNALS:
    void changed();

private:
    QString botIdText() const { return m_botId.value_or(QString()); }
    QString m_name;
    std::optional<QString> m_botId;
};

class LocalSetupScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QObject *> seats READ seatObjects NOTIFY seatsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY seatsChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY seatsChanged)
    Q_PROPERTY(int startScore READ startScore WRITE setStartScore NOTIFY changed)
    Q_PROPERTY(QString outMode READ outMode WRITE setOutMode NOTIFY changed)
    Q_PROPERTY(bool doubleIn READ doubleIn WRITE setDoubleIn NOTIFY changed)
    Q_PROPERTY(bool handicap READ handicap WRITE setHandicap NOTIFY changed)
    Q_PROPERTY(int legsToWin READ legsToWin WRITE setLegsToWin NOTIFY changed)
    Q_PROPERTY(QVariantList handicapRows READ handicapRows NOTIFY changed)
    Q_PROPERTY(QList<int> handicapChoices READ handicapChoices CONSTANT)
    Q_PROPERTY(QStringList legsLabels READ legsLabels CONSTANT)
    // The entries the form would store now.
    Q_PROPERTY(QStringList setupEntries READ setupEntries NOTIFY changed)

public:
    explicit LocalSetupScreenState(QObject *parent = nullptr);
    ~LocalSetupScreenState() override;

    const QList<LocalSeat *> &seats() const { return m_seats; }
    QList<QObject *> seatObjects() const { return {m_seats.begin(), m_seats.end()}; }
    bool canAdd() const { return m_seats.size() < 4; }
    bool canRemove() const { return m_seats.size() > 1; }

    int startScore() const { return m_startScore; }
    void setStartScore(int score);
    bool doubleOut() const { return m_doubleOut; }
    bool masterOut() const { return m_masterOut; }
    // "single", "double" or "master".
    QString outMode() const;
    void setOutMode(const QString &mode);
    bool doubleIn() const { return m_doubleIn; }
    void setDoubleIn(bool on);
    bool handicap() const { return m_handicap; }
    void setHandicap(bool on);
    int legsToWin() const { return m_legsToWin; }
    void setLegsToWin(int legs);

    // The seat's start: its handicap start, else the start score.
    Q_INVOKABLE int startFor(int seat) const;
    Q_INVOKABLE void setHandicapStart(int seat, int start);
    // Per seat: {label, start, listed (whether the start is one of the choices)}.
    QVariantList handicapRows() const;
    QList<int> handicapChoices() const;
    // "1 Leg", "First to 2 (Best of 3)" … for 1 to 6.
    QStringList legsLabels() const;
    Q_INVOKABLE static QString legsLabel(int legs);

    void restoreLast();
    QCoro::Task<> addPlayer();
    QCoro::Task<> addBot();
    void appendPerson(const QString &name);
    void appendBot(const QString &levelId);
    Q_INVOKABLE void removeAt(int index);
    Q_INVOKABLE void requestPlayer();
    Q_INVOKABLE void requestBot();

    // The names the game starts with: trimmed, "Spieler <n>" for a blank seat.
    QStringList startNames() const;
    LocalSetupEntries entries() const;
    QStringList setupEntries() const { return entries().write(); }
    LocalGame makeGame() const;
    // Stores the setup, remembers the persons, closes the dialog (`done`) and
    // opens the scorer.
    Q_INVOKABLE void startGame();

Q_SIGNALS:
    void changed();
    void seatsChanged();
    // The game starts: the dialog holding the form closes.
    void done();

protected:
    // The last setup of the Session, once.
    void started() override;

private:
    void setSeats(QList<LocalSeat *> seats);

    bool m_closed = false;
    QList<LocalSeat *> m_seats;
    int m_startScore = 501;
    bool m_doubleOut = true;
    bool m_masterOut = false;
    bool m_doubleIn = false;
    int m_legsToWin = 3;
    bool m_handicap = false;
};
