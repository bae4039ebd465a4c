#pragma once
// The records of the fake league: users, clubs, venues with their boards,
// players, teams, leagues, fixtures and games with their visits. Plain data
// with ids; the JSON the server sends is built from it in one place per
// record (the *Json functions below), so every area shows a record the same way.
//
// A record kind of another area that needs no typed struct goes into a
// generic table (`table("tournaments")`): JSON objects by id, each with "id".
// Typed records carry `extra`, members another area adds to their JSON.

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace league {

struct User {
    int id = 0;
    QString login; // the e-mail address or name typed on the login screen
    QString password;
    QString name;
    QString role; // "admin", "club_admin", "team", "demo"
    std::optional<int> clubId;
    QList<int> teamIds;
    QJsonObject extra;
};

struct Club {
    int id = 0;
    QString name;
    QString shortName;
    QString city;
    QJsonObject extra;
};

struct Venue {
    int id = 0;
    int clubId = 0;
    QString name;
    QString address;
    QJsonObject extra;
};

struct Board {
    int id = 0;
    int venueId = 0;
    int number = 0;
};

struct Player {
    int id = 0;
    int clubId = 0;
    QString firstName;
    QString lastName;
    QString nickname;
    QString passNo;
    bool active = true;
    bool guest = false;
    QJsonObject extra;
};

struct Team {
    int id = 0;
    int clubId = 0;
    std::optional<int> leagueId;
    QString name;
    QString venue; // the venue's name as the app reads it
    int boards = 2;
    QList<int> playerIds; // the roster, in order
    std::optional<int> captainPlayerId;
    QJsonObject extra;
};

struct League {
    int id = 0;
    QString name;
    QString season;
    QJsonObject extra;
};

struct Fixture {
    int id = 0;
    std::optional<int> leagueId;
    int round = 1;
    int homeTeamId = 0;
    int awayTeamId = 0;
    QString status = QStringLiteral("scheduled"); // "scheduled", "live", "finished"; kept in step with the games
    QString scheduledAt; // ISO 8601, may be empty
    QString venue;       // where it is played; the home team's venue when empty
    int boards = 2;
    std::optional<QString> forfeit; // "home" or "away"
    QList<int> gameIds;             // in position order
    QJsonObject extra;
};

struct Visit {
    int seq = 0;
    int legNo = 1;
    QString side; // "home" or "away"
    std::optional<int> playerId;
    int score = 0; // as entered, also for a bust
    int darts = 3;
    bool bust = false;
    bool checkout = false;
    friend bool operator==(const Visit &, const Visit &) = default;
};

struct Game {
    int id = 0;
    std::optional<int> fixtureId;    // league games
    std::optional<int> tournamentId; // tournament games
    std::optional<int> board;
    int position = 1;
    QString type = QStringLiteral("single"); // "single" or "double"
    QList<int> homePlayerIds;
    QList<int> awayPlayerIds;
    int startScore = 501;
    int legsToWin = 2;
    bool doubleOut = true;
    std::optional<QString> firstStarter; // none until the bull-off was taken
    QString status = QStringLiteral("pending"); // "pending", "live", "finished"; derived after every change
    bool manual = false;                        // the result was entered by hand
    int manualHomeLegs = 0, manualAwayLegs = 0;
    QList<Visit> visits; // in seq order; seq = index + 1
    bool listsAllVisits = true; // false: payloads leave out "allVisits", as a server without the queue does
    QJsonObject extra;   // further members of the "game" object
    // Each visit's record as last written, as an object and as text: a long
    // game's payload is written anew on every change, and most of its visits
    // stay as they were.
    struct Record {
        Visit visit;
        QJsonObject json;
        QByteArray text;
    };
    mutable QList<Record> records;

    int lastSeq() const { return visits.isEmpty() ? 0 : visits.last().seq; }
    const QList<int> &ids(const QString &side) const { return side == QLatin1String("away") ? awayPlayerIds : homePlayerIds; }
    int playersPerSide() const { return type == QLatin1String("double") ? 2 : 1; }
    bool lineupComplete() const {
        return homePlayerIds.size() == playersPerSide() && awayPlayerIds.size() == playersPerSide();
    }
};

class LeagueData {
public:
    QMap<int, User> users;
    QMap<int, Club> clubs;
    QMap<int, Venue> venues;
    QMap<int, Board> boards;
    QMap<int, Player> players;
    QMap<int, Team> teams;
    QMap<int, League> leagues;
    QMap<int, Fixture> fixtures;
    QMap<int, Game> games;

    // As a league server written apart from ours: every member is sent, null
    // where it has no value (a league without a season, a team without a
    // league or captain, a club without short name or city, a user without
    // a club), and a club's teams without a league are listed too.
    bool nullMembers = false;
    // A text member: the text, or null (nullMembers) or absent when it is empty.
    void putText(QJsonObject &o, const QString &key, const QString &text) const;

    // One id sequence per kind, so ids stay small and readable in tests.
    int nextId(const QString &kind) { return ++m_lastIds[kind]; }

    // Generic records of other areas, by kind and id.
    QMap<int, QJsonObject> &table(const QString &kind) { return m_tables[kind]; }
    // Adds a record with a fresh id of its kind (written into "id") and returns the id.
    int insert(const QString &kind, QJsonObject record);

    // Builders: each returns the new record's id.
    int addClub(const QString &name, const QString &shortName = {}, const QString &city = {});
    int addVenue(int clubId, const QString &name, int boardCount);
    int addPlayer(int clubId, const QString &firstName, const QString &lastName, const QString &nickname = {});
    int addTeam(int clubId, const QString &name, const QString &venue, const QList<int> &roster, int boards = 2);
    int addLeague(const QString &name, const QString &season = QStringLiteral("2025/26"));
    int addUser(const QString &login, const QString &password, const QString &role, const QString &name,
                std::optional<int> clubId = std::nullopt, const QList<int> &teamIds = {});
    int addFixture(int homeTeamId, int awayTeamId, std::optional<int> leagueId = std::nullopt, int round = 1,
                   const QString &scheduledAt = {});
    // A game of a fixture at the next position; a pending game without a starter.
    int addGame(int fixtureId, const QString &type, std::optional<int> board, const QList<int> &homeIds,
                const QList<int> &awayIds, int legsToWin = 2, int startScore = 501);
    // A game of no fixture (tournament or training), at position 1.
    int addLooseGame(const QString &type, const QList<int> &homeIds, const QList<int> &awayIds, int legsToWin = 2,
                     int startScore = 501);

    // Lookups; nullptr when absent.
    User *user(int id) { return find(users, id); }
    Game *game(int id) { return find(games, id); }
    Fixture *fixture(int id) { return find(fixtures, id); }
    Team *team(int id) { return find(teams, id); }
    const User *userByLogin(const QString &login) const;

    // After a game changed: its status from its visits, and its fixture's status.
    void settle(int gameId);

    // JSON as the server sends it.
    QJsonObject userJson(const User &u) const;   // GET /auth/me
    QJsonObject playerJson(const Player &p) const;
    QJsonObject teamJson(const Team &t) const;
    QJsonObject fixtureSummaryJson(const Fixture &f) const; // list items
    QJsonObject fixtureDetailJson(const Fixture &f) const;  // GET /fixtures/<id>
    QJsonObject fixtureGameJson(const Game &g) const;       // an item of a fixture's "games"
    QJsonObject gameObjectJson(const Game &g) const;        // the "game" member of a payload

    // The fixtures a user plays (admins: all), in schedule order.
    QList<int> fixturesOf(const User &u) const;
    // Whether the user's teams (or club) play the fixture; admins always.
    bool takesPart(const User &u, const Fixture &f) const;

private:
    template <typename T> static T *find(QMap<int, T> &map, int id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : &*it;
    }
    QHash<QString, int> m_lastIds;
    QHash<QString, QMap<int, QJsonObject>> m_tables;
};

// Merges `extra` into `base` (extra wins).
QJsonObject withExtra(QJsonObject base, const QJsonObject &extra);
QJsonArray intArray(const QList<int> &ids);

} // namespace league
