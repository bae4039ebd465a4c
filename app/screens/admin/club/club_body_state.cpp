/*
 * Loads a club's players and teams, turns them into the rows of the club page and carries out the
 * changes made there. reload fetches both lists, show keeps the records and builds team cards and
 * player tiles, and filter picks the tiles that match the search and the inactive switch. A change
 * runs as a detached coroutine: it finds the record, asks in a dialog where needed, sends one
 * request and reloads, so the page is redrawn from what the server holds and not from a local
 * edit. Which teams and buttons appear follows from ClubViewer.
 */
#include "club_body_state.h"

#include "club_requests.h"
#include "player_search.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "session/session.h"
#include "ui/row_column.h"
#include "ui/shown_text.h"

#include <QJsonArray>
#include <QPointer>
#include <algorithm>

namespace {


// Both lists at once; the load fails when either fails.
QCoro::Task<ClubRecords> fetchClub(QPointer<Api> api, int clubId) {
    requireApi(api);
    // Both requests start before the first co_await; awaiting inside the calls would send the
    // second only after the first had been answered.
    auto players = api->list(idPath(QStringLiteral("clubs"), clubId, QStringLiteral("players?all=1")));
    auto teams = api->list(idPath(QStringLiteral("clubs"), clubId, QStringLiteral("teams")));
    ClubRecords r;
    r.players = (co_await std::move(players)).objects();
    r.teams = (co_await std::move(teams)).objects();
    co_return r;
}

std::optional<int> idOf(const QJsonObject &o) { return jsonInt(o.value(QLatin1String("id"))); }

bool isActive(const QJsonObject &player) { return player.value(QLatin1String("active")).toBool(false); }

QString firstLetter(const QJsonObject &o, const char *key) {
    const QString text = jsonText(o.value(QLatin1String(key)));
    if (text.isEmpty()) return {};
    // Takes two code units when the text starts with a surrogate pair, so that a character outside
    // the basic plane is not cut in half.
    return text.left(text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1).toUpper();
}

QVariant idValue(const QJsonObject &o) {
    const std::optional<int> id = idOf(o);
    return id ? QVariant(*id) : QVariant();
}

QVariantMap teamCard(const QJsonObject &t, bool boards, bool roster) {
    // Without a captain this is none and equals no player's id, so with the roster right each
    // player who has an id gets the captain button.
    const std::optional<int> captain = jsonInt(t.value(QLatin1String("captainPlayerId")));
    QVariantList lines;
    for (const QJsonObject &p : jsonObjects(t.value(QLatin1String("players")))) {
        const std::optional<int> id = idOf(p);
        lines.append(QVariantMap{{QStringLiteral("id"), idValue(p)},
                                 {QStringLiteral("name"), playerName(p)},
                                 {QStringLiteral("captainButton"), roster && id && id != captain}});
    }
    return {{QStringLiteral("id"), idValue(t)},
            {QStringLiteral("name"), jsonText(t.value(QLatin1String("name")))},
            {QStringLiteral("subtitle"), teamSubtitle(t)},
            {QStringLiteral("roster"), lines},
            {QStringLiteral("boardsButton"), boards && idOf(t).has_value()},
            {QStringLiteral("rosterButton"), roster}};
}

QVariantMap playerTile(const QJsonObject &p) {
    QStringList subtitle;
    if (const QJsonValue pass = p.value(QLatin1String("passNo")); jsonHasText(pass)) subtitle.append(QStringLiteral("Pass ") + jsonText(pass));
    if (!isActive(p)) subtitle.append(QStringLiteral("inaktiv"));
    return {{QStringLiteral("id"), idValue(p)},
            {QStringLiteral("initials"), playerInitials(p)},
            {QStringLiteral("name"), playerName(p)},
            {QStringLiteral("subtitle"), subtitle.join(QStringLiteral(" · "))},
            {QStringLiteral("active"), isActive(p)}};
}

// Who looks at which club, and with which rights: a team card's buttons follow from it.
QString rulesOf(const ClubViewer &v, int clubId, bool manage) {
    // Sorted, so that the same teams in another order give the same text and do not pass for a
    // change of rights.
    QList<int> teams(v.teamIds.begin(), v.teamIds.end());
    std::sort(teams.begin(), teams.end());
    // An example is "role|7|7|1|0|3|5": viewer's club 7, shown club 7, canManage on, manage off,
    // teams 3 and 5. A viewer without a club leaves the second part empty, so the parts keep their
    // places.
    QStringList parts{v.role, v.clubId ? QString::number(*v.clubId) : QString(), QString::number(clubId),
                      QString::number(int(v.canManage)), QString::number(int(manage))};
    for (const int t : teams) parts.append(QString::number(t));
    return parts.join(QLatin1Char('|'));
}

} // namespace

QString playerInitials(const QJsonObject &player) { return firstLetter(player, "firstName") + firstLetter(player, "lastName"); }

int teamBoards(const QJsonObject &team) { return jsonInt(team.value(QLatin1String("boards"))).value_or(2); }

QString teamSubtitle(const QJsonObject &team) {
    QStringList lines{jsonShown(team.value(QLatin1String("leagueName"))) + QStringLiteral(" · ") +
                      QString::number(jsonObjects(team.value(QLatin1String("players"))).size()) + QStringLiteral(" Spieler im Kader")};
    if (const QJsonValue captain = team.value(QLatin1String("captainName")); jsonHasText(captain))
        lines.append(QStringLiteral("Kapitän: ") + jsonText(captain));
    QStringList place;
    // A venue of blanks counts as none; then the line holds the board count alone.
    if (const QString venue = jsonText(team.value(QLatin1String("venue"))); !venue.trimmed().isEmpty()) place.append(venue);
    place.append(QString::number(teamBoards(team)) + QStringLiteral(" Boards"));
    lines.append(place.join(QStringLiteral(" · ")));
    return lines.join(QLatin1Char('\n'));
}

QJsonObject playerBody(const QMap<QString, QString> &values) {
    // An empty or missing value is sent as null instead of an empty text; the two names go out as
    // they are.
    const auto orNull = [&](const QString &key) {
        const QString v = values.value(key);
        return v.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(v);
    };
    return {{QStringLiteral("firstName"), values.value(QStringLiteral("firstName"))},
            {QStringLiteral("lastName"), values.value(QStringLiteral("lastName"))},
            {QStringLiteral("nickname"), orNull(QStringLiteral("nickname"))},
            {QStringLiteral("passNo"), orNull(QStringLiteral("passNo"))}};
}

ClubBodyState::ClubBodyState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_teamList(new RowList(this)), m_playerList(new RowList(this)),
      m_section(new RowList(this)),
      m_rows(new RowColumn({{m_teamList, QStringLiteral("team")}, {m_section, QStringLiteral("section")}, {m_playerList, QStringLiteral("player")}},
                           this)) {
    // A single empty row: it gives the section between teams and players its one place in m_rows.
    m_section->setRows({QVariantMap()});
    m_loader->setOnRetry([this] { reload(); });
}

void ClubBodyState::setClubId(int id) {
    if (id == m_clubId) return;
    m_clubId = id;
    emit changed();
    if (m_loader->loaded()) show(m_records);
}

void ClubBodyState::setManage(bool manage) {
    if (manage == m_manage) return;
    m_manage = manage;
    emit changed();
    // The roster buttons depend on the flag, so the records at hand are built into rows again
    // without a request. Before the first load there are none, and show reads the flag when they
    // arrive.
    if (m_loader->loaded()) show(m_records);
}

void ClubBodyState::started() { reload(); }

void ClubBodyState::reload() {
    const Session *s = session();
    m_loader->load(fetchClub(QPointer<Api>(s ? s->api() : nullptr), m_clubId), [this](ClubRecords records) { show(std::move(records)); });
}

bool ClubBodyState::teamView() const { return viewer().teamView(m_clubId); }

bool ClubBodyState::editsBoards() const { return viewer().editsBoards(m_clubId); }

void ClubBodyState::show(ClubRecords records) {
    m_records = std::move(records);
    const ClubViewer v = viewer();
    // A card depends on the viewer's rights as well as on its record. When the rights differ from
    // those of the last run, m_teams forgets what it holds before the load below, so that no card
    // keeps the buttons of the old rights. Player tiles use no rights, so m_players has no such
    // step.
    if (QString rules = rulesOf(v, m_clubId, m_manage); rules != m_rules) {
        m_teams.forget();
        m_rules = std::move(rules);
    }
    QList<QJsonObject> shown;
    // In team view only the viewer's own teams are shown, and a team without an id drops out;
    // otherwise all teams are.
    for (const QJsonObject &t : m_records.teams)
        if (const auto id = idOf(t); !v.teamView(m_clubId) || (id && v.teamIds.contains(*id))) shown.append(t);
    const bool boards = v.editsBoards(m_clubId);
    m_teams.load(std::move(shown), [&](const QJsonObject &t, qsizetype) {
        // The roster right is asked per team id, so a team without one gets no roster buttons. The
        // second part of the row is the search text, empty here because teams are not searched.
        const std::optional<int> id = idOf(t);
        return SearchedRows::Row{teamCard(t, boards, id && v.rosters(m_manage, m_clubId, *id)), {}};
    });
    m_teams.pick(QString(), true);
    m_teamList->setRows(m_teams.shownRows());
    // The count in the heading also tells whether there are teams at all.
    QString heading = QStringLiteral("Mannschaften (") + QString::number(m_teamList->count()) + QLatin1Char(')');
    if (heading != m_teamsHeading) {
        m_teamsHeading = std::move(heading);
        emit teamsChanged();
    }
    m_players.load(m_records.players, [](const QJsonObject &p, qsizetype) { return SearchedRows::Row{playerTile(p), playerSearchText(p)}; });
    // Counts over all records, so the number in the heading stays the same whatever the search and
    // the inactive switch hide.
    m_activePlayers = std::count_if(m_records.players.begin(), m_records.players.end(), isActive);
    filter(true);
}

void ClubBodyState::filter(bool always) {
    const QList<QJsonObject> &players = m_players.records();
    if (!m_players.pick(m_search, always, [&](qsizetype i) { return m_showInactive || isActive(players[i]); })) return;
    // In team view the page lists no players: a note takes their place.
    m_playerList->setRows(teamView() ? QVariantList() : m_players.shownRows());

    QString heading = QStringLiteral("Spieler (") + QString::number(m_activePlayers) + QStringLiteral(" aktiv)");
    QString empty;
    if (m_playerList->isEmpty()) empty = m_players.noWords() ? QStringLiteral("Noch keine Spieler.") : QStringLiteral("Kein Spieler gefunden.");
    if (heading == m_playersHeading && empty == m_playersEmpty) return;
    m_playersHeading = std::move(heading);
    m_playersEmpty = std::move(empty);
    emit playersChanged();
}

void ClubBodyState::setShowInactive(bool on) {
    if (on == m_showInactive) return;
    m_showInactive = on;
    emit showInactiveChanged();
    // The switch is not part of the search text, so pick is told to run in any case; typing in
    // setSearch passes false and can leave the rows as they are.
    filter(true);
}

void ClubBodyState::setSearch(const QString &text) {
    if (text == m_search) return;
    m_search = text;
    emit searchChanged();
    filter(false);
}

// A record without an id equals no number and is not found. The copy returned lets a task keep its
// record while a reload replaces m_records.
std::optional<QJsonObject> ClubBodyState::team(int id) const {
    for (const QJsonObject &t : m_records.teams)
        if (idOf(t) == id) return t;
    return std::nullopt;
}

std::optional<QJsonObject> ClubBodyState::player(int id) const {
    for (const QJsonObject &p : m_records.players)
        if (idOf(p) == id) return p;
    return std::nullopt;
}

// ---- Changes -------------------------------------------------------------

void ClubBodyState::toggleActive(int playerId) { detach(toggleActiveTask(playerId)); }

QCoro::Task<> ClubBodyState::toggleActiveTask(int playerId) {
    const std::optional<QJsonObject> p = player(playerId);
    if (!p) co_return;
    // The screen may be destroyed while the request runs. After a co_await the tasks here test
    // this pointer first, and the session and api are read before the request starts.
    QPointer<ClubBodyState> self(this);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    const QJsonObject body{{QStringLiteral("active"), !isActive(*p)}};
    const ChangeJob job = changeJob(api, "PATCH", idPath(QStringLiteral("players"), playerId), body);
    co_await run(job);
    // The result of run is not looked at, so the reload also follows a change that brought no
    // reply.
    if (self) self->reload();
}

void ClubBodyState::editPlayer(const QVariant &playerId) {
    bool ok = false;
    const int id = playerId.toInt(&ok);
    detach(editPlayerTask(playerId.isValid() && !playerId.isNull() && ok ? std::optional<int>(id) : std::nullopt));
}

QCoro::Task<> ClubBodyState::editPlayerTask(std::optional<int> playerId) {
    const std::optional<QJsonObject> p = playerId ? player(*playerId) : std::nullopt;
    // An id without a record ends here; otherwise an empty form titled for a new player would go
    // out as a PATCH to that id.
    if (playerId && !p) co_return;
    const auto initial = [&](const QString &key) {
        return p ? jsonText(p->value(key)) : QString();
    };
    const QList<FormFieldSpec> fields{
        formField(QStringLiteral("firstName"), QStringLiteral("Vorname"), initial(QStringLiteral("firstName")), true),
        formField(QStringLiteral("lastName"), QStringLiteral("Nachname"), initial(QStringLiteral("lastName")), true),
        formField(QStringLiteral("nickname"), QStringLiteral("Spitzname"), initial(QStringLiteral("nickname"))),
        formField(QStringLiteral("passNo"), QStringLiteral("Passnummer"), initial(QStringLiteral("passNo")))};
    const QString title = p ? QStringLiteral("Spieler bearbeiten") : QStringLiteral("Spieler anlegen");
    QPointer<ClubBodyState> self(this);
    const auto values = co_await ui().form(fields, title);
    // Nothing is sent when the form was cancelled or the screen was destroyed or left meanwhile.
    // self must be tested before shown() and before the members used below.
    if (!values || !self || !self->shown()) co_return;
    const QJsonObject body = playerBody(*values);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    // An existing player is patched by id; a new one is posted to the club shown now, as m_clubId
    // is read after the form closes.
    const ChangeJob job = playerId ? changeJob(api, "PATCH", idPath(QStringLiteral("players"), *playerId), body)
                                   : changeJob(api, "POST", idPath(QStringLiteral("clubs"), m_clubId, QStringLiteral("players")), body);
    const QString done = playerId ? QStringLiteral("Spieler gespeichert") : QStringLiteral("Spieler angelegt");
    co_await run(job, done);
    if (self) self->reload();
}

void ClubBodyState::editRoster(int teamId) { detach(editRosterTask(teamId)); }

QCoro::Task<> ClubBodyState::editRosterTask(int teamId) {
    const std::optional<QJsonObject> t = team(teamId);
    if (!t) co_return;
    QVariantList choices, roster;
    for (const QJsonObject &p : m_records.players)
        if (isActive(p) && idOf(p)) choices.append(p.toVariantMap());
    for (const QJsonObject &p : jsonObjects(t->value(QLatin1String("players"))))
        if (const auto id = idOf(p)) roster.append(*id);
    QPointer<ClubBodyState> self(this);
    const QVariantMap properties{{QStringLiteral("title"), QStringLiteral("Kader ") + shownText(jsonText(t->value(QLatin1String("name"))))},
                                 {QStringLiteral("players"), choices},
                                 {QStringLiteral("selected"), roster}};
    const std::optional<QVariant> answer = co_await ui().dialog(QStringLiteral("RosterDialog.qml"), properties);
    if (!answer || !answer->canConvert<QVariantList>() || !self || !self->shown()) co_return;
    // The whole chosen list is sent, not the difference from before; choosing nobody sends an
    // empty array.
    QJsonArray ids;
    for (const QVariant &id : answer->toList()) ids.append(id.toInt());
    const QJsonObject body{{QStringLiteral("playerIds"), ids}};
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    const ChangeJob job = changeJob(api, "PUT", idPath(QStringLiteral("teams"), teamId, QStringLiteral("players")), body);
    const QString done = QStringLiteral("Kader gespeichert");
    co_await run(job, done);
    if (self) self->reload();
}

void ClubBodyState::setCaptain(int teamId, int playerId) { detach(setCaptainTask(teamId, playerId)); }

QCoro::Task<> ClubBodyState::setCaptainTask(int teamId, int playerId) {
    const std::optional<QJsonObject> t = team(teamId);
    if (!t) co_return;
    QString name;
    for (const QJsonObject &p : jsonObjects(t->value(QLatin1String("players"))))
        if (idOf(p) == playerId) name = playerName(p);
    QPointer<ClubBodyState> self(this);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    const QJsonObject body{{QStringLiteral("playerId"), playerId}};
    const ChangeJob job = changeJob(api, "PUT", idPath(QStringLiteral("teams"), teamId, QStringLiteral("captain")), body);
    const QString done = name + QStringLiteral(" ist jetzt Kapitän");
    co_await run(job, done);
    if (self) self->reload();
}

void ClubBodyState::editBoards(int teamId) { detach(editBoardsTask(teamId)); }

QCoro::Task<> ClubBodyState::editBoardsTask(int teamId) {
    const std::optional<QJsonObject> t = team(teamId);
    if (!t) co_return;
    // Trimmed, so that a venue of blanks is empty both in the dialog and in the test for
    // boardsForVenue below.
    const QString venue = jsonText(t->value(QLatin1String("venue"))).trimmed();
    QPointer<ClubBodyState> self(this);
    const QVariantMap properties{{QStringLiteral("title"), QStringLiteral("Boards ") + shownText(jsonText(t->value(QLatin1String("name"))))},
                                 {QStringLiteral("venue"), venue},
                                 {QStringLiteral("boards"), teamBoards(*t)}};
    const std::optional<QVariant> answer = co_await ui().dialog(QStringLiteral("BoardsDialog.qml"), properties);
    if (!answer || answer->typeId() != QMetaType::QVariantMap || !self || !self->shown()) co_return;
    const QVariantMap chosen = answer->toMap();
    // Keeps the count within 1 and 50: a missing value reads as 0 and becomes 1, 80 becomes 50.
    // boardsForVenue can be true only for a team that has a venue.
    const QJsonObject body{{QStringLiteral("boards"), std::clamp(chosen.value(QStringLiteral("boards")).toInt(), 1, 50)},
                           {QStringLiteral("boardsForVenue"), !venue.isEmpty() && chosen.value(QStringLiteral("forVenue")).toBool()}};
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    const ChangeJob job = changeJob(api, "PATCH", idPath(QStringLiteral("teams"), teamId), body);
    const QString done = QStringLiteral("Boards gespeichert");
    const auto reply = co_await run(job, done);
    // Unlike the other changes, this one stops without a usable reply, so neither the reload nor
    // the refresh of the user follows.
    if (!reply || reply->isUndefined() || !self || !self->shown()) co_return;
    self->reload();
    // The board counts of the user's own teams are what the device's board choice offers.
    Session *own = self->session();
    // Nothing of this object is used after the last co_await, so no further test of self is
    // needed.
    if (own && self->viewer().clubId == self->m_clubId) co_await own->refreshUser();
}
