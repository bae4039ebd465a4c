#pragma once
// The nine-dart shoot-out at the board: the visits typed in throwing order,
// the outcome once all are in, and the result sent through the tournament
// board's call. Its board state is on the scoreboard while it is open.
// The page closes with "true" once the result was taken, "false" when the
// user chose to leave, and "" when it was left without a question.

#include "shootout_send.h"

#include "scoreboard/game_display.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ShootoutScreenState : public ScreenState, public GameDisplay {
    Q_OBJECT
    QML_ELEMENT
    // A ShootoutTask and a ShootoutSend, as the tournament board hands them.
    Q_PROPERTY(QVariant task READ taskValue WRITE setTask NOTIFY taskChanged)
    Q_PROPERTY(QVariant resultCall READ sendValue WRITE setOnSend NOTIFY taskChanged)
    Q_PROPERTY(QString tournamentName READ tournamentName WRITE setTournamentName NOTIFY taskChanged)
    Q_PROPERTY(QString title READ title NOTIFY taskChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY taskChanged)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString input READ input NOTIFY changed)
    // Per player in task order: {"name", "onTurn", "tag", "sum", "cells": [{"text", "current", "thrown"}]};
    // kept, and a typed digit changes only its player's row (see RowList).
    Q_PROPERTY(RowList *rows READ rowList CONSTANT)
    Q_PROPERTY(QString resultHeading READ resultHeading NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(bool keyboardLayout READ keyboardLayout NOTIFY changed)
    Q_PROPERTY(QList<int> quickScores READ quickScores NOTIFY changed)
public:
    explicit ShootoutScreenState(QObject *parent = nullptr);

    QVariant taskValue() const { return QVariant::fromValue(m_game.task()); }
    void setTask(const QVariant &task);
    QVariant sendValue() const { return QVariant::fromValue(m_send); }
    void setOnSend(const QVariant &send);
    QString tournamentName() const { return m_tournamentName; }
    void setTournamentName(const QString &name);

    const ShootoutGame &game() const { return m_game; }
    QString title() const;
    QString heading() const;
    QString status() const;
    bool done() const { return m_game.done(); }
    bool canUndo() const { return m_game.count() > 0 && !m_sending; }
    bool sending() const { return m_sending; }
    QString error() const { return m_error.value_or(QString()); }
    QString input() const { return m_input; }
    RowList *rowList() const { return m_rows; }
    const QVariantList &rows() const { return m_rows->rows(); }
    QString resultHeading() const;
    QString sendLabel() const;
    bool keyboardLayout() const;
    QList<int> quickScores() const;
    // "weiter", "nochmal" or "raus" once the outcome is known.
    std::optional<QString> tagOf(int id) const;
    BoardState board() const;

    // The typed visit, or the given one (a quick score).
    Q_INVOKABLE void submit();
    Q_INVOKABLE void submitScore(int score);
    Q_INVOKABLE void digit(const QString &d);
    // The pad's delete and Backspace: a typed digit first, else the last visit.
    Q_INVOKABLE void undo();
    // The toolbar's undo and Ctrl+Z: the last visit, the typed digits stay.
    Q_INVOKABLE void undoVisit();
    Q_INVOKABLE void send();
    // Back: at once without visits, a question with them; never while the result is on its way.
    Q_INVOKABLE void requestLeave();
    // A key press or repeat; whether it was handled.
    Q_INVOKABLE bool key(int key, int modifiers, const QString &text);

Q_SIGNALS:
    void taskChanged();

protected:
    void started() override;

private:
    void update();
    QCoro::Task<> sendResult();
    QCoro::Task<> leave();

    RowList *m_rows;
    ShootoutGame m_game{ShootoutTask()};
    ShootoutSend m_send;
    QString m_tournamentName;
    QString m_input;
    bool m_sending = false;
    bool m_asking = false;
    std::optional<QString> m_error;
};
