#pragma once
// The order of the leagues page: the association's leagues by playing level,
// then those of no known level, then every league outside the association;
// inside a group by the league's number, then by name. Pure functions of
// the league list.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct LeagueGroup {
    QString name;
    QList<QJsonObject> leagues;
};

// The level names, highest first; a level's rank is its position.
const QStringList &leagueLevels();
extern const QString kOtherAssociationLeagues; // "Weitere HRK-Ligen"
extern const QString kOtherLeagues;            // "Weitere Ligen"

// The level the name starts with (the longest that fits), or none.
std::optional<QString> levelOf(const QString &name);
// Negative, zero or positive: by the first number in the name, then by the lower-cased name.
int compareLeagues(const QJsonObject &a, const QJsonObject &b);
// The groups in display order, each sorted.
QList<LeagueGroup> groupLeagues(const QList<QJsonObject> &leagues);
// "1 Liga", "3 Ligen".
QString leagueCountText(qsizetype n);
