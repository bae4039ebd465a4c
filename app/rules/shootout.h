#pragma once
// The nine-dart shoot-out among players level after a Kratzer round: each
// throws three visits, round by round, and the sums decide who goes through.
// The device shows the outcome; the server decides what follows. QtCore only.

#include "json_writer.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <stdexcept>

// A task whose JSON cannot be played. The message is German.
class ShootoutFormatError : public std::runtime_error {
public:
    explicit ShootoutFormatError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct ShootoutPlayer {
    int id = 0;
    QString name;
};

struct ShootoutTask {
    int phaseId = 0;
    int round = 0;
    int attempt = 1;
    int need = 1;
    QList<ShootoutPlayer> players; // throwing order

    // "um den letzten Platz im K.-o." or "um <need> Plätze im K.-o.".
    QString title() const;
    // Throws ShootoutFormatError, also for a task nobody can resolve (no
    // players, or `need` outside 1 .. number of players).
    static ShootoutTask fromJson(const QJsonObject &json);
};

struct ShootoutOutcome {
    QList<int> advance; // ids that go through
    QList<int> again;   // ids level at the cut that throw again
    bool operator==(const ShootoutOutcome &) const = default;
};

// (player id, sum) in task order.
using ShootoutScores = QList<QPair<int, int>>;

// `need` is taken within 1 .. ids.size().
ShootoutOutcome resolveShootout(const QList<int> &ids, int need, const ShootoutScores &scores);

class ShootoutGame {
public:
    explicit ShootoutGame(ShootoutTask task);

    const ShootoutTask &task() const { return m_task; }
    const QList<QList<int>> &visits() const { return m_visits; }

    int count() const;
    bool done() const;
    // The index of the player to throw next; none when done.
    std::optional<int> turn() const;
    // 1 .. 3: the visit being thrown.
    int visitNo() const;
    int sum(int index) const;
    ShootoutScores scores() const;

    // False when done or for a visit three darts cannot make.
    bool add(int score);
    // Takes back the visit entered last; false when there is none.
    bool undo();

    std::optional<ShootoutOutcome> outcome() const;
    // {"attempt", "scores": {"<id>": sum}} in task order.
    OrderedJson body() const;
    QString nameOf(int id) const;

private:
    ShootoutTask m_task;
    QList<QList<int>> m_visits;
};
