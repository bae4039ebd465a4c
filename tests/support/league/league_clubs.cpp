// The clubs: the list, a new club, a club's players (new, edited, active or
// not) and its teams in running leagues with their rosters, captains and
// board counts.
//
// Who may change what, as a league server decides it:
// - a new club: the league's own administration ("admin");
// - players of a club, board counts of its teams (those of one venue at once): "admin", or a
//   "club_admin" of that club;
// - a team's roster and captain: those, and a "team" user of that club for its own teams.
// Everyone else gets 403 with a German message; "demo" never changes anything.

#include "fake_league.h"
#include "league_areas.h"
#include "league_leagues.h"

#include <QJsonArray>
#include <cmath>

namespace {

using Call = FakeLeague::Call;
using Reply = FakeLeague::Reply;
using league::Player;
using league::Team;
using league::User;

// An "admin" passes for any club, a "club_admin" of club 3 for club 3 but not for club 4.
bool managesClub(const User &u, int clubId) {
    return u.role == QLatin1String("admin") || (u.role == QLatin1String("club_admin") && u.clubId == clubId);
}

// Wider than managesClub(): a "team" user passes too, but only if both the club and the team id
// match.
bool rostersTeam(const User &u, const Team &t) {
    if (managesClub(u, t.clubId)) return true;
    return u.role == QLatin1String("team") && u.clubId == t.clubId && u.teamIds.contains(t.id);
}

Reply refusedPlayers() {
    return FakeLeague::refuse(403, QStringLiteral("Spieler legt nur die Vereinsverwaltung an und bearbeitet sie."));
}
Reply refusedRoster() { return FakeLeague::refuse(403, QStringLiteral("Diese Mannschaft darfst du nicht bearbeiten.")); }
Reply invalid(const QString &message) { return FakeLeague::refuse(422, message); }

// A text member: none when absent or null, the trimmed text, or a refusal for another type.
struct Text {
    // None together with wrongType false means absent or null; callers that must tell these two
    // apart ask body.contains().
    std::optional<QString> value;
    bool wrongType = false;
};
// Text of blanks alone comes back as a present but empty value, so callers that require a text
// also test isEmpty().
Text textOf(const QJsonObject &body, const QString &key) {
    const QJsonValue v = body.value(key);
    if (v.isUndefined() || v.isNull()) return {};
    if (!v.isString()) return {std::nullopt, true};
    return {v.toString().trimmed(), false};
}

// Counted afresh on each call, so playerCount follows a player being added or deactivated without
// a stored total to keep in step.
int activePlayers(const league::LeagueData &data, int clubId) {
    int n = 0;
    for (const Player &p : data.players) n += p.clubId == clubId && p.active && !p.guest ? 1 : 0;
    return n;
}

QJsonObject clubSummaryJson(const league::LeagueData &data, const league::Club &c) {
    QJsonObject o{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}, {QStringLiteral("playerCount"), activePlayers(data, c.id)}};
    data.putText(o, QStringLiteral("shortName"), c.shortName);
    data.putText(o, QStringLiteral("city"), c.city);
    return league::withExtra(o, c.extra);
}

// Sets the name fields present in the body; the refusal, or none.
std::optional<Reply> applyNames(Player &p, const QJsonObject &body, bool creating) {
    // Both names are required when creating. In an edit an absent name is left as it is, but a
    // name sent as null, blank or another type is refused. These checks and the next loop finish
    // before the first assignment, so a refusal leaves p unchanged.
    for (const QString &key : {QStringLiteral("firstName"), QStringLiteral("lastName")}) {
        const Text t = textOf(body, key);
        if (t.wrongType || (t.value && t.value->isEmpty()) || (!t.value && (creating || body.contains(key))))
            return invalid(key == QLatin1String("firstName") ? QStringLiteral("Vorname fehlt") : QStringLiteral("Nachname fehlt"));
    }
    // Null is allowed for these two, unlike for the names.
    for (const QString &key : {QStringLiteral("nickname"), QStringLiteral("passNo")})
        if (textOf(body, key).wrongType) return invalid(QStringLiteral("Ungültiger Wert für ") + key);
    // The dereference relies on the first loop, which has refused a name that is present without a
    // value.
    if (body.contains(QStringLiteral("firstName"))) p.firstName = *textOf(body, QStringLiteral("firstName")).value;
    if (body.contains(QStringLiteral("lastName"))) p.lastName = *textOf(body, QStringLiteral("lastName")).value;
    // Null clears the field to an empty text, while an absent key keeps the old one.
    if (body.contains(QStringLiteral("nickname"))) p.nickname = textOf(body, QStringLiteral("nickname")).value.value_or(QString());
    if (body.contains(QStringLiteral("passNo"))) p.passNo = textOf(body, QStringLiteral("passNo")).value.value_or(QString());
    return std::nullopt;
}

} // namespace

// Handlers that change an existing club's players or a team look up the record first (404), then
// the caller's rights (403), then the body (422), and write last. Access::Writer turns "demo" away
// in handle() before any of this.
void registerClubsArea(FakeLeague &league) {
    using Access = FakeLeague::Access;

    league.route("GET", QStringLiteral("/clubs"), [](Call &call) {
        // Pointers into the records are sorted instead of copies; they hold because nothing is
        // added or removed while the handler runs.
        QList<const league::Club *> clubs;
        for (const league::Club &c : call.data.clubs) clubs.append(&c);
        // Stable, so clubs whose names compare equal keep the order of the records.
        std::stable_sort(clubs.begin(), clubs.end(), [](auto *a, auto *b) { return a->name.localeAwareCompare(b->name) < 0; });
        QJsonArray list;
        for (const league::Club *c : clubs) list.append(clubSummaryJson(call.data, *c));
        return FakeLeague::ok(list);
    });

    league.route("POST", QStringLiteral("/clubs"), [](Call &call) {
        if (!call.is("admin")) return FakeLeague::refuse(403, QStringLiteral("Vereine legt nur die Ligaleitung an."));
        const QJsonObject body = call.body();
        const Text name = textOf(body, QStringLiteral("name"));
        if (!name.value || name.value->isEmpty()) return invalid(QStringLiteral("Name fehlt"));
        // Compares the trimmed name without regard to case, so " DC Nord " collides with "dc
        // nord". This comes before the check of the other fields, so a duplicate name with a bad
        // city gets 409 and not 422.
        for (const league::Club &c : call.data.clubs)
            if (c.name.compare(*name.value, Qt::CaseInsensitive) == 0)
                return FakeLeague::refuse(409, QStringLiteral("Einen Verein dieses Namens gibt es schon."));
        const Text shortName = textOf(body, QStringLiteral("shortName")), city = textOf(body, QStringLiteral("city"));
        if (shortName.wrongType || city.wrongType) return invalid(QStringLiteral("Ungültige Angaben zum Verein"));
        // Reached only once every field has passed, so a refused request leaves no half-made club
        // behind.
        const int id = call.data.addClub(*name.value, shortName.value.value_or(QString()), city.value.value_or(QString()));
        return FakeLeague::ok(clubSummaryJson(call.data, call.data.clubs[id]), 201);
    }, Access::Writer);

    league.route("GET", QStringLiteral("/clubs/{id}/players"), [](Call &call) {
        if (!call.data.clubs.contains(call.arg(0))) return FakeLeague::notFound(QStringLiteral("Verein"));
        // Only the exact value "1" adds inactive players; guests are left out either way.
        const bool all = call.request.query().queryItemValue(QStringLiteral("all")) == QLatin1String("1");
        QList<const Player *> players;
        for (const Player &p : call.data.players)
            if (p.clubId == call.arg(0) && !p.guest && (all || p.active)) players.append(&p);
        // By last name, then by first name where the last names compare equal.
        std::stable_sort(players.begin(), players.end(), [](auto *a, auto *b) {
            const int byLast = a->lastName.localeAwareCompare(b->lastName);
            return byLast != 0 ? byLast < 0 : a->firstName.localeAwareCompare(b->firstName) < 0;
        });
        QJsonArray list;
        for (const Player *p : players) list.append(call.data.playerJson(*p));
        return FakeLeague::ok(list);
    });

    league.route("GET", QStringLiteral("/clubs/{id}/teams"), [](Call &call) {
        if (!call.data.clubs.contains(call.arg(0))) return FakeLeague::notFound(QStringLiteral("Verein"));
        QJsonArray list;
        // A team without a league is listed only when nullMembers is set; otherwise its league has
        // to be running.
        for (const Team &t : call.data.teams)
            if (t.clubId == call.arg(0) && (league::leagueRunning(call.data, t.leagueId) || (call.data.nullMembers && !t.leagueId)))
                list.append(call.data.teamJson(t));
        return FakeLeague::ok(list);
    });

    league.route("POST", QStringLiteral("/clubs/{id}/players"), [](Call &call) {
        if (!call.data.clubs.contains(call.arg(0))) return FakeLeague::notFound(QStringLiteral("Verein"));
        if (!managesClub(*call.user, call.arg(0))) return refusedPlayers();
        // A scratch record that takes the checked names, so a refusal happens before addPlayer()
        // creates anything.
        Player p;
        if (auto refused = applyNames(p, call.body(), true)) return *refused;
        const int id = call.data.addPlayer(call.arg(0), p.firstName, p.lastName, p.nickname);
        // addPlayer() is not given the pass number, so it is set on the stored record, before the
        // reply is built from it.
        call.data.players[id].passNo = p.passNo;
        return FakeLeague::ok(call.data.playerJson(call.data.players[id]), 201);
    }, Access::Writer);

    league.route("PATCH", QStringLiteral("/players/{id}"), [](Call &call) {
        const auto it = call.data.players.find(call.arg(0));
        if (it == call.data.players.end()) return FakeLeague::notFound(QStringLiteral("Spieler"));
        // The path names no club, so the right to edit follows from the club in the player's own
        // record.
        if (!managesClub(*call.user, it->clubId)) return refusedPlayers();
        const QJsonObject body = call.body();
        // Edits go to a copy and are stored at the end. Otherwise a valid new name followed by a
        // bad "active" would be refused with the name already changed.
        Player changed = *it;
        if (auto refused = applyNames(changed, body, false)) return *refused;
        if (body.contains(QStringLiteral("active"))) {
            // Strict about the type: 1 or "true" is refused and not converted.
            if (!body.value(QStringLiteral("active")).isBool()) return invalid(QStringLiteral("„active“ muss wahr oder falsch sein."));
            changed.active = body.value(QStringLiteral("active")).toBool();
        }
        *it = changed;
        return FakeLeague::ok(call.data.playerJson(changed));
    }, Access::Writer);

    league.route("PUT", QStringLiteral("/teams/{id}/players"), [](Call &call) {
        Team *t = call.data.team(call.arg(0));
        if (!t) return FakeLeague::notFound(QStringLiteral("Mannschaft"));
        if (!rostersTeam(*call.user, *t)) return refusedRoster();
        const QJsonValue ids = call.body().value(QStringLiteral("playerIds"));
        if (!ids.isArray()) return invalid(QStringLiteral("playerIds fehlt"));
        // Replaces the whole roster and is built aside, so one bad id leaves the old roster in
        // place. An empty list is accepted and empties the team.
        QList<int> roster;
        for (const QJsonValue &v : ids.toArray()) {
            const double d = v.toDouble(-1);
            // Checked before the cast to int; a fraction, a string or a number out of range is
            // treated like an unknown player.
            const bool whole = v.isDouble() && d == std::floor(d) && std::abs(d) < 1e9;
            const auto p = whole ? call.data.players.constFind(int(d)) : call.data.players.cend();
            if (p == call.data.players.cend() || p->clubId != t->clubId)
                return invalid(QStringLiteral("Nur Spieler des eigenen Vereins kommen in den Kader."));
            // Duplicates are dropped and the order of first mention is kept: 5, 7, 5 gives 5, 7.
            if (!roster.contains(p->id)) roster.append(p->id);
        }
        t->playerIds = roster;
        // Keeps the rule that a captain is on the roster, which the captain route checks from its
        // side.
        if (t->captainPlayerId && !roster.contains(*t->captainPlayerId)) t->captainPlayerId.reset();
        return FakeLeague::ok(call.data.teamJson(*t));
    }, Access::Writer);

    league.route("PUT", QStringLiteral("/teams/{id}/captain"), [](Call &call) {
        Team *t = call.data.team(call.arg(0));
        if (!t) return FakeLeague::notFound(QStringLiteral("Mannschaft"));
        if (!rostersTeam(*call.user, *t)) return refusedRoster();
        const std::optional<int> player = call.integer(QStringLiteral("playerId"));
        // An absent or null playerId is refused as well, so this route can change a captain but
        // not remove one; dropping the player from the roster does that.
        if (!player || !t->playerIds.contains(*player)) return invalid(QStringLiteral("Der Kapitän muss im Kader stehen."));
        t->captainPlayerId = player;
        return FakeLeague::ok(call.data.teamJson(*t));
    }, Access::Writer);

    league.route("PATCH", QStringLiteral("/teams/{id}"), [](Call &call) {
        Team *t = call.data.team(call.arg(0));
        if (!t) return FakeLeague::notFound(QStringLiteral("Mannschaft"));
        if (!managesClub(*call.user, t->clubId))
            return FakeLeague::refuse(403, QStringLiteral("Boards legt nur die Vereinsverwaltung fest."));
        const std::optional<int> boards = call.integer(QStringLiteral("boards"));
        // Both ends are allowed: 1 and 50 pass, 0 and 51 are refused, as is a missing or
        // fractional number.
        if (!boards || *boards < 1 || *boards > 50) return invalid(QStringLiteral("Boards: 1 bis 50"));
        // Anything but a JSON true counts as false here, so a wrong type narrows the change to the
        // one team.
        const bool forVenue = call.body().value(QStringLiteral("boardsForVenue")).toBool(false);
        const QString venue = t->venue.trimmed();
        QJsonArray updated;
        for (Team &each : call.data.teams) {
            // The named team matches by id even without a venue. Others need the flag, the same
            // club and the same trimmed venue. The test for an empty venue keeps a team without
            // one from pulling in all the club's other teams without one.
            const bool same = each.id == t->id ||
                              (forVenue && !venue.isEmpty() && each.clubId == t->clubId && each.venue.trimmed() == venue);
            if (!same) continue;
            each.boards = *boards;
            // The reply lists the id of each team changed, so the caller learns which others were
            // changed along with the named one.
            updated.append(each.id);
        }
        return FakeLeague::ok(QJsonObject{{QStringLiteral("updated"), updated}});
    }, Access::Writer);
}
