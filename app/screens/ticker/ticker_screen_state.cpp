/*
 * Fetches one round of a league as JSON and turns it into rows for the view. The start, a pull, a
 * change of round and the debounced live messages all end in load(), which either starts run() or
 * marks one more load as pending. run() passes a reply to show(), which stores it in m_data;
 * showFixtures(), showEvents() and showMenu() then derive everything visible from that one object.
 * setRound() clears m_data and calls the same three, which empties the page until the new reply.
 * The free functions at the top build the single rows and hold no state.
 */
#include "ticker_screen_state.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "server/live_channel.h"
#include "session/session.h"
#include "ui/loader_state.h"
#include "ui/row_column.h"
#include "ui/shown_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QStringList>

namespace {

// A value that is no array reads as an empty one and gives an empty text; two players give "Anna /
// Ben".
QString names(const QJsonValue &list) {
    QStringList out;
    for (const QJsonValue &v : list.toArray()) out.append(v.toString());
    return out.join(QStringLiteral(" / "));
}

QString orDash(const QString &text) { return text.isEmpty() ? QStringLiteral("–") : text; }

QString typeName(const QJsonObject &game) {
    return game.value(QLatin1String("type")).toString() == QLatin1String("double") ? QStringLiteral("Doppel") : QStringLiteral("Einzel");
}

// Legs as they come: a number in its shortest form.
QString legs(const QJsonObject &game, const char *separator) {
    // 2.0 becomes "2" and 2.5 stays "2.5"; a missing value counts as "0", so homeLegs 2 alone
    // gives "2 : 0".
    auto text = [](const QJsonValue &v) { return v.isDouble() ? QString::number(v.toDouble()) : QStringLiteral("0"); };
    return text(game.value(QLatin1String("homeLegs"))) + QLatin1String(separator) + text(game.value(QLatin1String("awayLegs")));
}

// The side, "home" or "away", is a key twice over: in the game for the names, in its "current"
// object for the running score. Without "current" the names remain, the rest shows a dash, an
// empty line and no turn.
QVariantMap liveSide(const QJsonObject &game, const QString &side) {
    const QJsonObject current = game.value(QLatin1String("current")).toObject();
    const QJsonValue own = current.value(side);
    const QJsonObject s = own.toObject();
    QStringList line;
    const QJsonValue last = s.value(QLatin1String("last"));
    // "last" can be a number or a text: 60 with an average of 45.5 gives "zuletzt 60 · Ø 45.5",
    // while the text "Bust" is shown as it is and also sets the bust flag below.
    if (jsonHasText(last)) line.append(QStringLiteral("zuletzt ") + (last.isDouble() ? QString::number(last.toDouble()) : last.toString()));
    const QJsonValue average = s.value(QLatin1String("average"));
    if (average.isDouble()) line.append(QStringLiteral("Ø ") + QString::number(average.toDouble(), 'f', 1));
    const QJsonValue remaining = s.value(QLatin1String("remaining"));
    return {{QStringLiteral("names"), names(game.value(side))},
            {QStringLiteral("turn"), current.value(QLatin1String("turn")).toString() == side},
            {QStringLiteral("remaining"), remaining.isDouble() ? QString::number(remaining.toDouble()) : QStringLiteral("–")},
            {QStringLiteral("line"), line.join(QStringLiteral(" · "))},
            {QStringLiteral("bust"), last.toString() == QLatin1String("Bust")}};
}

struct EventLook {
    const char *icon;
    const char *colour;
};
// An unknown kind gets the neutral look, so a new kind from the server still makes a row. The
// pointers lead to string literals, which outlive the returned struct.
EventLook lookOf(const QString &kind) {
    if (kind == QLatin1String("max")) return {"local_fire_department", "#E3A008"};
    if (kind == QLatin1String("leg")) return {"check_circle", "#1FA97C"};
    if (kind == QLatin1String("game")) return {"emoji_events", "#1FA97C"};
    if (kind == QLatin1String("fixture")) return {"flag", "#1FA97C"};
    return {"sports_score", "#C6CED7"};
}

bool isLive(const QJsonObject &o) { return o.value(QLatin1String("status")).toString() == QLatin1String("live"); }

// Whether a card shows its games rides along in its fixture's record, so
// that the card's row is made again exactly when something it shows changed.
const QString expandedKey = QStringLiteral("_expanded");

QVariantMap fixtureRow(const QJsonObject &f) {
    const int home = jsonWhole(f.value(QLatin1String("homeGames"))), away = jsonWhole(f.value(QLatin1String("awayGames")));
    const bool finished = f.value(QLatin1String("status")).toString() == QLatin1String("finished");
    QVariantList liveGames, rows;
    bool expandable = false;
    for (const QJsonValue &gv : f.value(QLatin1String("games")).toArray()) {
        const QJsonObject g = gv.toObject();
        const QString status = g.value(QLatin1String("status")).toString();
        const bool pending = status == QLatin1String("pending");
        // A card can be opened once a game is past pending or has home players named; a list of
        // empty pending games would show nothing.
        if (!pending || !g.value(QLatin1String("home")).toArray().isEmpty()) expandable = true;
        const QJsonValue position = g.value(QLatin1String("position"));
        const QString shownPosition = position.isDouble() ? QString::number(jsonWhole(position)) : QString();
        // A live game goes into both lists: here with its running score, and below as a plain line
        // among all games.
        if (status == QLatin1String("live")) {
            QString caption = QStringLiteral("Spiel %1 · %2").arg(shownPosition, typeName(g));
            if (g.value(QLatin1String("board")).isDouble()) caption += QStringLiteral(" · Board %1").arg(jsonWhole(g.value(QLatin1String("board"))));
            liveGames.append(QVariantMap{{QStringLiteral("id"), jsonWhole(g.value(QLatin1String("id")))},
                                         {QStringLiteral("caption"), caption},
                                         {QStringLiteral("legs"), legs(g, " : ")},
                                         {QStringLiteral("home"), liveSide(g, QStringLiteral("home"))},
                                         {QStringLiteral("away"), liveSide(g, QStringLiteral("away"))}});
        }
        // A pending game shows a dash for its legs, since legs() would turn the missing numbers
        // into "0:0".
        rows.append(QVariantMap{{QStringLiteral("position"), shownPosition},
                                {QStringLiteral("home"), orDash(names(g.value(QLatin1String("home"))))},
                                {QStringLiteral("away"), orDash(names(g.value(QLatin1String("away"))))},
                                {QStringLiteral("legs"), pending ? QStringLiteral("–") : legs(g, ":")},
                                {QStringLiteral("live"), status == QLatin1String("live")},
                                {QStringLiteral("pending"), pending},
                                {QStringLiteral("winner"), g.value(QLatin1String("winner")).toString()}});
    }
    // The leader is named only for a finished fixture with a difference: 5 to 3 gives "home", 4 to
    // 4 or a running fixture an empty text.
    return {{QStringLiteral("id"), jsonWhole(f.value(QLatin1String("id")))},
            {QStringLiteral("homeName"), f.value(QLatin1String("homeTeamName")).toString()},
            {QStringLiteral("awayName"), f.value(QLatin1String("awayTeamName")).toString()},
            {QStringLiteral("score"), QStringLiteral("%1 : %2").arg(home).arg(away)},
            {QStringLiteral("status"), TickerScreenState::statusLine(f)},
            {QStringLiteral("live"), isLive(f)},
            {QStringLiteral("leader"), finished && home != away ? (home > away ? QStringLiteral("home") : QStringLiteral("away")) : QString()},
            {QStringLiteral("liveGames"), liveGames},
            {QStringLiteral("expandable"), expandable},
            {QStringLiteral("expanded"), f.value(expandedKey).toBool()},
            {QStringLiteral("games"), rows}};
}

QStringList tagsOf(const QJsonObject &e) {
    QStringList tags;
    for (const QJsonValue &t : e.value(QLatin1String("tags")).toArray()) tags.append(t.toString());
    return tags;
}

// The five arguments are the five fields of EventKey, by which showEvents() reuses rows. Anything
// else a row should show must go into that key too, or an outdated row would be kept. A time that
// does not parse leaves the time text empty.
QVariantMap eventRow(const QString &kind, const QString &at, const QString &text, const QString &matchup, const QStringList &tags) {
    const QDateTime time = QDateTime::fromString(at, Qt::ISODateWithMs);
    const EventLook look = lookOf(kind);
    return {{QStringLiteral("time"), time.isValid() ? time.toLocalTime().toString(QStringLiteral("HH:mm")) : QString()},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("icon"), QString::fromLatin1(look.icon)},
            {QStringLiteral("colour"), QString::fromLatin1(look.colour)},
            {QStringLiteral("text"), text},
            {QStringLiteral("bold"), kind == QLatin1String("fixture") || kind == QLatin1String("game")},
            {QStringLiteral("matchup"), matchup},
            {QStringLiteral("tags"), tags}};
}

// Newest first: new events come in at the top, and a server that keeps only
// its latest ones lets the oldest go at the bottom. The view is told that
// (rows added above, rows gone below), not that every row changed in place.
void showNewestFirst(RowList *list, QVariantList rows) {
    const QVariantList &shown = list->rows();
    // The place of the old top row in the new list is the number of rows added above it. It is -1
    // when nothing was shown or that row is gone, and 0 when nothing came on top; both go straight
    // to the last line.
    const qsizetype added = shown.isEmpty() ? -1 : rows.indexOf(shown.first());
    if (added > 0) {
        qsizetype kept = 0;
        while (added + kept < rows.size() && kept < shown.size() && rows[added + kept] == shown[kept]) ++kept;
        // When the new list ends inside the run of kept rows, the old tail is first put back on.
        // From C B A to E D C B, added is 2 and kept is 2: the list becomes E D C B A, a pure
        // addition above, and then E D C B, a pure removal below.
        if (added + kept == rows.size() && kept < shown.size()) list->setRows(rows + shown.mid(kept));
    }
    list->setRows(std::move(rows));
}

} // namespace

// The column is built from both lists, so m_fixtures and m_events have to stay declared before
// m_column: members are initialised in the order of their declaration.
TickerScreenState::TickerScreenState(QObject *parent)
    : ScreenState(parent), m_fixtures(new RowList(this)), m_events(new RowList(this)),
      m_column(new RowColumn({{m_fixtures, QStringLiteral("fixture")}, {m_events, QStringLiteral("event")}}, this)) {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &ClockTimer::timeout, this, &TickerScreenState::load);
}

// The channel's callback holds a bare this, so the channel is closed before the members go. It is
// null when there was no api at the start.
TickerScreenState::~TickerScreenState() {
    m_debounce.stop();
    if (m_channel) m_channel->close();
}

// Only stores the id. The first load and the live channel take it in started(), so it has to be
// set before that.
void TickerScreenState::setLeagueId(int id) {
    if (id == m_leagueId) return;
    m_leagueId = id;
    emit changed();
}

// Unlike setRound() this neither drops the data nor loads; it only moves the check mark in the
// menu.
void TickerScreenState::setInitialRound(int round) {
    if (round == m_round) return;
    m_round = round;
    emit roundChanged();
    showMenu();
}

// The comparison uses the shownText() form because that is what is stored; the raw name could
// differ each time and signal a change that is none.
void TickerScreenState::setLeagueName(const QString &name) {
    if (shownText(name) == m_leagueName) return;
    m_leagueName = shownText(name); // shown in the title only
    emit changed();
}

void TickerScreenState::started() {
    load();
    Session *s = session();
    if (s && s->api())
        m_channel = s->api()->live(QStringLiteral("league"), m_leagueId, [this](const QJsonObject &) { onLive(); });
}

// Each message starts the 800 ms anew: messages at 0, 300 and 700 ms lead to one load at 1500 ms.
// Their content is not used, the round is fetched whole.
void TickerScreenState::onLive() { m_debounce.start(); }

// Both flags share one signal, sent after both are set, so that a reader does not see a mixed
// pair.
void TickerScreenState::setBusy(bool busy, bool refreshing) {
    if (busy == m_busy && refreshing == m_refreshing) return;
    m_busy = busy;
    m_refreshing = refreshing;
    emit busyChanged();
}

// The request is noted before load(), because run() decides by m_refreshAsked whether a failure
// needs a toast. The refreshing flag set here is passed on by run() when it turns busy on.
void TickerScreenState::refresh() {
    m_refreshAsked = true;
    // A pull while a load runs only queues the next one: nothing to wait for.
    if (!m_busy) setBusy(false, true);
    load();
}

void TickerScreenState::load() {
    // A flag, not a count: three calls during one request lead to a single further one.
    if (m_busy) {
        m_pending = true;
        return;
    }
    detach(run());
}

QCoro::Task<> TickerScreenState::run() {
    QPointer<TickerScreenState> self(this);
    // Set before the first wait, so a load() called meanwhile finds m_busy and queues instead of
    // sending a second request.
    setBusy(true, m_refreshing);
    // Kept apart from m_round, which setRound() may change during the wait.
    const int round = m_round;
    Session *s = session();
    QPointer<Api> api(s ? s->api() : nullptr);
    std::optional<QJsonObject> reply;
    QString failure;
    try {
        requireApi(api);
        const QString path = QStringLiteral("/leagues/%1/rounds/%2/ticker").arg(m_leagueId).arg(round);
        reply = co_await api->obj(path);
    } catch (...) {
        // Any failure, also a reply of the wrong shape: shown only while nothing is.
        failure = LoaderState::errorTextOf(std::current_exception());
    }
    // From here the object is known to exist. With another load queued, the exchange below is not
    // reached, so m_refreshAsked survives and the queued load answers the pull.
    if (!self) co_return;
    // The pull is answered by the last load it led to.
    const bool asked = !self->m_pending && std::exchange(self->m_refreshAsked, false);
    if (self->shown()) {
        // A reply for a round left meanwhile fits none of the branches and is dropped. If round 4
        // is on its way and setRound(5) is called, that call found m_busy set and queued the load
        // that brings round 5.
        if (reply && self->m_round == round) {
            self->show(std::move(*reply));
        } else if (!reply && !self->m_data && !self->m_failed) {
            // Reached once per failed state: further failures with nothing to show do not signal
            // again.
            self->m_failed = true;
            emit self->outcomeChanged();
        } else if (!reply && asked && self->m_data) {
            // The ticker stays; a pull that brought nothing must not pass for a current one.
            self->ui().toast(failure, true);
        }
    }
    // Busy has to end before the queued load starts, or load() would only mark itself pending
    // again. For the same reason m_pending is cleared first. A page no longer shown does not start
    // the queued load.
    self->setBusy(false, false);
    if (self->m_pending && self->shown()) {
        self->m_pending = false;
        self->load();
    }
}

void TickerScreenState::show(QJsonObject reply) {
    // Read before m_data is replaced. A reload over data already shown changes neither hasData nor
    // failed, so it sends no outcomeChanged.
    const bool outcome = !m_data || m_failed;
    m_data = std::move(reply);
    m_failed = false;
    // The rows first: the round appears with them.
    showFixtures();
    showEvents();
    showMenu();
    if (outcome) emit outcomeChanged();
}

// Also run without a reply: with no m_data the list becomes empty and live turns false.
void TickerScreenState::showFixtures() {
    QList<QJsonObject> items;
    bool live = false;
    if (m_data) {
        const QJsonArray list = m_data->value(QLatin1String("fixtures")).toArray();
        items.reserve(list.size());
        for (const QJsonValue &v : list) {
            QJsonObject f = v.toObject();
            live = live || isLive(f);
            // The mark goes into the copy made for the row; m_data stays as the server sent it,
            // and m_expanded carries the choice over to the next reply.
            if (m_expanded.contains(jsonWhole(f.value(QLatin1String("id"))))) f.insert(expandedKey, true);
            items.append(std::move(f));
        }
    }
    // The row maker sees nothing but the record, so whatever a card shows has to be in it.
    m_fixtures->setRowsFrom(std::move(items), [](const QJsonObject &f, qsizetype) { return fixtureRow(f); });
    if (live == m_live) return;
    m_live = live;
    emit liveChanged();
}

void TickerScreenState::showEvents() {
    QVariantList rows;
    // Holds only the events of this reply and replaces m_eventRows at the end, so rows of events
    // that are gone do not pile up.
    QHash<EventKey, QVariant> made;
    if (m_data) {
        // Under an event, the fixture it belongs to, when the round has more than one.
        const QJsonArray fixtures = m_data->value(QLatin1String("fixtures")).toArray();
        QHash<int, QString> matchups;
        if (fixtures.size() > 1) {
            for (const QJsonValue &v : fixtures) {
                const QJsonObject f = v.toObject();
                if (f.value(QLatin1String("id")).isDouble())
                    matchups.insert(jsonWhole(f.value(QLatin1String("id"))), f.value(QLatin1String("homeTeamName")).toString() +
                                                                                 QStringLiteral(" – ") +
                                                                                 f.value(QLatin1String("awayTeamName")).toString());
            }
        }
        const QJsonArray list = m_data->value(QLatin1String("events")).toArray();
        rows.reserve(list.size());
        for (const QJsonValue &v : list) {
            const QJsonObject e = v.toObject();
            EventKey key;
            key.kind = e.value(QLatin1String("kind")).toString();
            const QJsonValue fixtureId = e.value(QLatin1String("fixtureId"));
            // A "fixture" event goes without the matchup line. With a single fixture, or an id not
            // in the round, the lookup gives an empty text.
            if (fixtureId.isDouble() && key.kind != QLatin1String("fixture")) key.matchup = matchups.value(jsonWhole(fixtureId));
            key.at = e.value(QLatin1String("at")).toString();
            key.text = e.value(QLatin1String("text")).toString();
            key.tags = tagsOf(e);
            // The newest event comes first, so a reload shifts every event by
            // a place: rows found by what they show are kept, where rows found
            // by their place would all be made again.
            const auto kept = m_eventRows.constFind(key);
            QVariant row = kept != m_eventRows.cend() ? *kept : QVariant(eventRow(key.kind, key.at, key.text, key.matchup, key.tags));
            // The key is moved away here, so this has to stay after the lookup and after
            // eventRow(), which read it. The row is copied into the hash first and then moved into
            // the list.
            made.insert(std::move(key), row);
            rows.append(std::move(row));
        }
    }
    m_eventRows = std::move(made);
    showNewestFirst(m_events, std::move(rows));
}

// With no data or a single round both lists stay empty. That holds right after setRound() too,
// until the reply brings the rounds back.
void TickerScreenState::showMenu() {
    QVariantList rounds, entries;
    const QJsonArray list = m_data ? m_data->value(QLatin1String("rounds")).toArray() : QJsonArray();
    if (list.size() > 1) {
        for (const QJsonValue &r : list) {
            const int round = jsonWhole(r);
            rounds.append(round);
            entries.append(QVariantMap{{QStringLiteral("key"), round},
                                       {QStringLiteral("text"), QString::number(round) + QStringLiteral(". Spieltag")},
                                       {QStringLiteral("checked"), round == m_round}});
        }
    }
    // The entries are compared as well, because a change of the shown round moves the check mark
    // while the rounds stay the same.
    if (rounds == m_rounds && entries == m_roundEntries) return;
    m_rounds = std::move(rounds);
    m_roundEntries = std::move(entries);
    emit menuChanged();
}

// All state is cleared before the first signal, so a reader already finds the new round without
// data and without a failure. The open cards are forgotten, as their ids belong to the round left
// behind. If a request is running, load() queues the new round behind it.
void TickerScreenState::setRound(int round) {
    if (round == m_round) return;
    m_round = round;
    m_data.reset();
    m_failed = false;
    m_expanded.clear();
    emit roundChanged();
    emit outcomeChanged();
    showFixtures();
    showEvents();
    showMenu();
    load();
}

void TickerScreenState::toggleGames(int fixtureId) {
    // remove() tells whether the id was there: if so the card is now closed, if not it is opened.
    // The rows are rebuilt from the data at hand, without a request.
    if (!m_expanded.remove(fixtureId)) m_expanded.insert(fixtureId);
    showFixtures();
}

// A forfeit wins over any status. When the status is neither live nor finished, the games decide:
// one game no longer pending is enough for "läuft", and a game without a status counts as such
// too. With no games the fixture is "geplant".
QString TickerScreenState::statusLine(const QJsonObject &fixture) {
    if (fixture.value(QLatin1String("forfeit")).isString()) return QStringLiteral("Nichtantritt");
    const QString status = fixture.value(QLatin1String("status")).toString();
    if (status == QLatin1String("live")) return QStringLiteral("läuft");
    if (status == QLatin1String("finished")) return QStringLiteral("Endstand");
    for (const QJsonValue &g : fixture.value(QLatin1String("games")).toArray())
        if (g.toObject().value(QLatin1String("status")).toString() != QLatin1String("pending")) return QStringLiteral("läuft");
    return QStringLiteral("geplant");
}
