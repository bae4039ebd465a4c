#pragma once
// Kratzer heats of a tournament: several players throw one leg on one board;
// the first to check out wins, and the players left with the highest rest
// take a "Kratzer". The heat is played in the local scorer on a LocalGame of
// one leg; this holds what it needs beside that game. QtCore only.

#include "json_writer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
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

// The request bodies keep their members in this order, and the rests in seat order.
// [{"score", "darts"}] of (darts, score) pairs, in order; busts keep their entered score.
OrderedJson kratzerVisitsBody(const QList<QPair<int, int>> &visits);
// {"winner": id, "rests": {"<id>": rest} for every other player}. Seat i is players[i].
OrderedJson kratzerFinishBody(const KratzerHeat &heat, const QList<int> &rests, int winner);
// The other seats with the highest rest among them, in seat order.
QList<int> kratzerLosers(const QList<int> &rests, int winner);
// "A checkt · Kratzer für B, C (Rest 40)"; just "A checkt" when nobody else plays.
QString kratzerResultLine(const QStringList &names, const QList<int> &rests, int winner);
