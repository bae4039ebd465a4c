#pragma once
// Kratzer heats of a tournament: several players throw one leg on one board;
// the first to check out wins, and the players left with the highest rest
// take a "Kratzer". The heat is played in the local scorer on a LocalGame of
// one leg; this holds what it needs beside that game.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

// A heat whose JSON cannot be read. The message is German.
class KratzerFormatError : public std::runtime_error {
public:
    explicit KratzerFormatError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct KratzerPlayer {
    int id = 0;
    QString name;
    // Throws KratzerFormatError.
    static KratzerPlayer fromJson(const QJsonObject &json);
};

struct KratzerHeat {
    int id = 0;
    int round = 0;
    std::optional<int> board;
    int startScore = 501;
    bool doubleOut = true;
    QList<KratzerPlayer> players; // throwing order
    // Throws KratzerFormatError.
    static KratzerHeat fromJson(const QJsonObject &json);
};

// What the tournament board hands the local scorer for one heat. onFinish
// yields an error text, or none when the server took the result; onVisits is
// optional and fails (with an ApiException) when the list was not taken.
struct KratzerMode {
    using FinishCall = std::function<QCoro::Task<std::optional<QString>>(QJsonObject result)>;
    using VisitsCall = std::function<QCoro::Task<>(QJsonArray visits)>;
    KratzerHeat heat;
    QString tournamentName;
    FinishCall onFinish;
    VisitsCall onVisits;
};

// [{"score", "darts"}] of (darts, score) pairs, in order; busts keep their entered score.
QJsonArray kratzerVisitsBody(const QList<QPair<int, int>> &visits);
// {"winner": id, "rests": {"<id>": rest} for every other player}. Seat i is players[i].
QJsonObject kratzerFinishBody(const KratzerHeat &heat, const QList<int> &rests, int winner);
// The other seats with the highest rest among them, in seat order.
QList<int> kratzerLosers(const QList<int> &rests, int winner);
// "A checkt · Kratzer für B, C (Rest 40)"; just "A checkt" when nobody else plays.
QString kratzerResultLine(const QStringList &names, const QList<int> &rests, int winner);

// Mirrors a heat's visit list to the server in the background: one send at a
// time, always the newest list, a failed send retried after a pause.
class KratzerSync : public QObject {
    Q_OBJECT
public:
    explicit KratzerSync(KratzerMode::VisitsCall send, int retryMs = 5000, QObject *parent = nullptr);

    void update(const QJsonArray &list);
    void stop();

    const std::optional<QJsonArray> &lastSent() const { return m_lastSent; }
    const std::optional<QJsonArray> &pending() const { return m_pending; }
    bool inFlight() const { return m_inFlight; }
    bool stopped() const { return m_stopped; }
    bool retryArmed() const { return m_retryTimer.isActive(); }

private:
    void pump();
    QCoro::Task<> sendOne(QJsonArray list);

    KratzerMode::VisitsCall m_send;
    std::optional<QJsonArray> m_lastSent;
    std::optional<QJsonArray> m_pending;
    bool m_inFlight = false;
    bool m_stopped = false;
    QTimer m_retryTimer;
};
