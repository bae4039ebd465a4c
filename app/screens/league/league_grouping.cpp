/*
 * Sorts a flat list of leagues into named groups for display. groupLeagues picks a group for each
 * league by its external id and its name, orders the groups by rank and then the leagues inside
 * them. The ranks are positions in leagueLevels, so changing that list moves the groups too.
 * compareLeagues gives the order of two leagues, and the sort in groupLeagues follows the same
 * rule over prepared keys, so both must change together.
 */
#include "league_grouping.h"

#include "rules/json_values.h"

#include <algorithm>
#include <limits>

const QString kOtherAssociationLeagues = QStringLiteral("Weitere HRK-Ligen");
const QString kOtherLeagues = QStringLiteral("Weitere Ligen");

namespace {

const QString kAssociationPrefix = QStringLiteral("hrk:");

QString nameOf(const QJsonObject &league) { return jsonText(league.value(QLatin1String("name"))); }

// The levels longest first, so "Kreisoberliga" is found before "Oberliga"
// could be; equal lengths keep their rank order. Each with its lower case.
const QList<std::pair<QString, QString>> &levelsByLength() {
    static const QList<std::pair<QString, QString>> sorted = [] {
        QList<std::pair<QString, QString>> s;
        for (const QString &level : leagueLevels()) s.append({level, level.toLower()});
        std::stable_sort(s.begin(), s.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
        return s;
    }();
    return sorted;
}

// The first run of ASCII digits in the name; 0 without one or when it does not fit 64 bits.
qint64 leagueNumber(const QJsonObject &league) {
    // "Kreisliga 12 Nord 3" gives 12, as the second loop stops at the first character that is no
    // digit. A name without a number gives 0 and so sorts before "Kreisliga 1".
    const QString name = nameOf(league);
    qsizetype i = 0;
    while (i < name.size() && !(name[i] >= QLatin1Char('0') && name[i] <= QLatin1Char('9'))) ++i;
    qint64 n = 0;
    for (; i < name.size() && name[i] >= QLatin1Char('0') && name[i] <= QLatin1Char('9'); ++i) {
        const int digit = name[i].unicode() - '0';
        // Tested before the multiplication, since signed overflow is undefined. With n at
        // 922337203685477580 a further 7 still fits exactly, while an 8 returns 0.
        if (n > (std::numeric_limits<qint64>::max() - digit) / 10) return 0;
        n = n * 10 + digit;
    }
    return n;
}

// The thirteen levels take ranks 0 to 12; 90 and 99 put the two collecting groups behind them in
// this order.
int groupRank(const QString &group) {
    const qsizetype level = leagueLevels().indexOf(group);
    if (level >= 0) return int(level);
    return group == kOtherAssociationLeagues ? 90 : 99;
}

} // namespace

const QStringList &leagueLevels() {
    static const QStringList levels{
        QStringLiteral("Bundesliga"),      QStringLiteral("Oberliga"),    QStringLiteral("Verbandsliga"),
        QStringLiteral("Landesliga"),      QStringLiteral("Bezirksoberliga"), QStringLiteral("Bezirksliga"),
        QStringLiteral("Kreisbezirksliga"), QStringLiteral("Kreisoberliga"), QStringLiteral("Kreisliga"),
        QStringLiteral("Kreisklasse"),     QStringLiteral("A-Klasse"),    QStringLiteral("B-Klasse"),
        QStringLiteral("C-Klasse")};
    return levels;
}

std::optional<QString> levelOf(const QString &name) {
    const QString lower = name.toLower();
    // Case does not matter, but the level comes back in the spelling of the list: "KREISLIGA 2"
    // gives "Kreisliga". Only the start counts, so "Herren Kreisliga" gives none.
    for (const auto &[level, lowerLevel] : levelsByLength())
        if (lower.startsWith(lowerLevel)) return level;
    return std::nullopt;
}

int compareLeagues(const QJsonObject &a, const QJsonObject &b) {
    const qint64 x = leagueNumber(a), y = leagueNumber(b);
    if (x != y) return x < y ? -1 : 1;
    return nameOf(a).toLower().compare(nameOf(b).toLower());
}

QList<LeagueGroup> groupLeagues(const QList<QJsonObject> &leagues) {
    QList<LeagueGroup> groups;
    for (const QJsonObject &league : leagues) {
        // Only a text can start with the association's prefix.
        const QJsonValue external = league.value(QLatin1String("externalId"));
        const bool association = external.isString() && external.toString().startsWith(kAssociationPrefix);
        // The name is looked at only for the association's leagues. A "Kreisliga 2" without the
        // prefix lands in kOtherLeagues.
        const QString group = association ? levelOf(nameOf(league)).value_or(kOtherAssociationLeagues) : kOtherLeagues;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const LeagueGroup &g) { return g.name == group; });
        // The insertion may move the list's storage, so the iterator is replaced by the one that
        // insert returns.
        if (it == groups.end()) it = groups.insert(groups.end(), LeagueGroup{group, {}});
        it->leagues.append(league);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const LeagueGroup &a, const LeagueGroup &b) { return groupRank(a.name) < groupRank(b.name); });
    // In the order of compareLeagues, each league's number and lower-cased
    // name worked out once rather than at every comparison.
    struct Keyed {
        qint64 number;
        QString lower;
        QJsonObject league;
    };
    for (LeagueGroup &g : groups) {
        QList<Keyed> keyed;
        keyed.reserve(g.leagues.size());
        // Braces evaluate from left to right, so the number and the name are read before the
        // league is moved out. Reordering the members of Keyed would break this.
        for (QJsonObject &league : g.leagues) keyed.append(Keyed{leagueNumber(league), nameOf(league).toLower(), std::move(league)});
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
            return a.number != b.number ? a.number < b.number : a.lower.compare(b.lower) < 0;
        });
        // Puts the leagues back into the slots they were moved from; both lists have the same
        // length.
        for (qsizetype i = 0; i < keyed.size(); ++i) g.leagues[i] = std::move(keyed[i].league);
    }
    return groups;
}

QString leagueCountText(qsizetype n) {
    return QString::number(n) + (n == 1 ? QStringLiteral(" Liga") : QStringLiteral(" Ligen"));
}
