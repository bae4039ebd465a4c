/*
 * Loads a league's standings, fixtures and statistics in one go and turns them into the rows and
 * texts of the views. reload starts the coroutine, show spreads its result over the row lists, the
 * totals and the highlight cards, and updateTicker derives the round and label of the ticker.
 * started runs the first load and then listens to the league's live channel, whose messages start
 * further loads. Both use m_leagueId, so setLeague must come before started. The helper functions
 * depend on nothing but their arguments.
 */
#include "league_screen_state.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "server/live_channel.h"
#include "session/session.h"
#include "ui/shown_text.h"

#include <QDateTime>
#include <QPointer>
#include <QTimeZone>
#include <algorithm>
#include <utility>

namespace {

QString text(const QJsonObject &o, const char *key) { return jsonShown(o.value(QLatin1String(key))); }

QString pair(const QJsonObject &o, const char *a, const char *b) { return text(o, a) + QLatin1Char(':') + text(o, b); }

// Three requests in turn; the first failure ends the load.
QCoro::Task<LeagueTables> fetchTables(QPointer<Api> api, int leagueId) {
    requireApi(api);
    const QString base = QStringLiteral("/leagues/") + QString::number(leagueId);
    // Filled step by step but returned only when complete, so the screen never shows the standings
    // of one load beside the fixtures of another.
    LeagueTables t;
    t.standings = (co_await api->list(base + QStringLiteral("/standings"))).objects();
    // The Api can be gone after each wait, so it is checked again before the next request.
    requireApi(api);
    t.fixtures = (co_await api->list(base + QStringLiteral("/fixtures"))).objects();
    requireApi(api);
    t.stats = co_await api->obj(base + QStringLiteral("/stats"));
    co_return t;
}

// The numbers of a list member; others are skipped.
QList<double> numbers(const QJsonValue &list) {
    QList<double> out;
    for (const QJsonValue &v : list.toArray())
        if (v.isDouble()) out.append(v.toDouble());
    return out;
}

QString blankIfZero(const QJsonValue &count) {
    // Only a numeric 0 leaves the cell empty; a missing or non-numeric count is left to jsonText.
    return count.isDouble() && count.toDouble() == 0 ? QString() : jsonText(count);
}

QVariantMap standingRow(const QJsonObject &r) {
    return {{QStringLiteral("rank"), text(r, "rank")},
            {QStringLiteral("team"), text(r, "teamName")},
            {QStringLiteral("played"), text(r, "played")},
            {QStringLiteral("won"), text(r, "won")},
            {QStringLiteral("drawn"), text(r, "drawn")},
            {QStringLiteral("lost"), text(r, "lost")},
            {QStringLiteral("games"), pair(r, "gamesFor", "gamesAgainst")},
            {QStringLiteral("legs"), pair(r, "legsFor", "legsAgainst")},
            {QStringLiteral("points"), text(r, "points")}};
}

// Where a fixture heads its round, the round's title rides along with it.
const QString titleKey = QStringLiteral("_roundTitle");

// The fixtures grouped by round, the rounds in the order they first appear.
QList<QJsonObject> scheduleItems(const QList<QJsonObject> &fixtures) {
    // The hash has no order of its own, so this list keeps the rounds as they first appear.
    // Fixtures of rounds 2, 1, 2 give the order 2, 1 and the items 0, 2, 1, with titles on items 0
    // and 1.
    QList<int> order;
    QHash<int, QList<qsizetype>> byRound;
    for (qsizetype i = 0; i < fixtures.size(); ++i) {
        const int round = jsonWhole(fixtures[i].value(QLatin1String("round")));
        auto at = byRound.find(round);
        if (at == byRound.end()) {
            order.append(round);
            at = byRound.insert(round, {});
        }
        at->append(i);
    }
    QList<QJsonObject> items;
    items.reserve(fixtures.size());
    for (const int round : order) {
        const QList<qsizetype> &members = byRound[round];
        for (qsizetype k = 0; k < members.size(); ++k) {
            items.append(fixtures[members[k]]);
            // Only the first fixture of a round carries the title, and it is set on the copy in
            // items, not on the fixture passed in.
            if (k == 0) items.last().insert(titleKey, QString::number(round) + QStringLiteral(". Spieltag"));
        }
    }
    return items;
}

QVariantMap scheduleRow(const QJsonObject &item) {
    QVariantMap fixture = item.toVariantMap();
    // take removes the helper key, so the tile gets the fixture without it. A fixture that does
    // not head its round has no such key and gets an empty title.
    const QString title = fixture.take(titleKey).toString();
    return {{QStringLiteral("title"), title}, {QStringLiteral("fixture"), fixture}};
}

QVariantList totalsOf(const QJsonObject &stats) {
    const QJsonObject t = stats.value(QLatin1String("totals")).toObject();
    QVariantList out;
    // The labels are fixed, so the four entries are there even when the statistics are empty.
    for (const auto &[label, key] : {std::pair{"180er", "count180"}, {"171+", "count171"}, {"High Finishes", "highFinishes"},
                                     {"Short Legs", "shortLegs"}})
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)}, {QStringLiteral("value"), text(t, key)}});
    return out;
}

QVariantList highlightCardsOf(const QJsonObject &stats) {
    const QJsonObject h = stats.value(QLatin1String("highlights")).toObject();
    QVariantList out;
    for (const auto &[title, key, suffix] : {std::tuple{"Maxima", "max", ""}, {"High Finishes", "hf", ""}, {"Short Legs", "sl", " D"}}) {
        const QList<QJsonObject> items = jsonObjects(h.value(QLatin1String(key)));
        QVariantList shown;
        // The list stops at highlightsShown, while the heading below counts all items, so it can
        // name more than are listed.
        for (qsizetype i = 0; i < items.size() && i < LeagueScreenState::highlightsShown; ++i)
            shown.append(QVariantMap{{QStringLiteral("value"), text(items[i], "value") + QString::fromUtf8(suffix)},
                                     {QStringLiteral("names"), text(items[i], "names")},
                                     {QStringLiteral("detail"), text(items[i], "teamName") + QStringLiteral(" · ") +
                                                                    text(items[i], "round") + QStringLiteral(". Spieltag")}});
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromUtf8(key)},
                               {QStringLiteral("heading"), QString::fromUtf8(title) + QStringLiteral(" (") +
                                                               QString::number(items.size()) + QLatin1Char(')')},
                               {QStringLiteral("items"), shown}});
    }
    return out;
}

// The position is the place in the list as received: index 0 reads "1". Nothing is sorted here.
QVariantMap playerRow(const QJsonObject &p, qsizetype index) {
    const QList<double> hf = numbers(p.value(QLatin1String("highFinishes")));
    const QList<double> sl = numbers(p.value(QLatin1String("shortLegs")));
    const QJsonValue average = p.value(QLatin1String("average"));
    return {{QStringLiteral("position"), QString::number(index + 1)},
            {QStringLiteral("name"), text(p, "name")},
            {QStringLiteral("team"), text(p, "teamName")},
            {QStringLiteral("singles"), pair(p, "singlesWon", "singlesLost")},
            {QStringLiteral("doubles"), pair(p, "doublesWon", "doublesLost")},
            {QStringLiteral("legs"), pair(p, "legsWon", "legsLost")},
            {QStringLiteral("points"), text(p, "points")},
            {QStringLiteral("c180"), blankIfZero(p.value(QLatin1String("count180")))},
            {QStringLiteral("c171"), blankIfZero(p.value(QLatin1String("count171")))},
            {QStringLiteral("hf"), hf.isEmpty() ? QString() : jsonText(*std::max_element(hf.begin(), hf.end()))},
            {QStringLiteral("sl"), sl.isEmpty() ? QString() : jsonText(*std::min_element(sl.begin(), sl.end()))},
            {QStringLiteral("average"), jsonText(average)}};
}

} // namespace

// A live fixture anywhere in the list wins over one that is only scheduled for today: with round 4
// due today and round 3 live the result is 3. Within each search the first match counts, and
// without a match there is no round.
std::optional<int> liveRoundOf(const QList<QJsonObject> &fixtures, QDate today) {
    const auto status = [](const QJsonObject &f) { return f.value(QLatin1String("status")).toString(); };
    auto chosen = std::find_if(fixtures.begin(), fixtures.end(), [&](const QJsonObject &f) { return status(f) == QLatin1String("live"); });
    if (chosen == fixtures.end())
        chosen = std::find_if(fixtures.begin(), fixtures.end(), [&](const QJsonObject &f) {
            const QJsonValue at = f.value(QLatin1String("scheduledAt"));
            if (status(f) != QLatin1String("scheduled") || !at.isString()) return false;
            const QDateTime when = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
            // The day is compared in local time. A start at 22:30 UTC on 9 May is 00:30 on 10 May
            // at UTC+2 and counts for the 10th.
            return when.isValid() && when.toLocalTime().date() == today;
        });
    if (chosen == fixtures.end()) return std::nullopt;
    return jsonInt(chosen->value(QLatin1String("round")));
}

LeagueScreenState::LeagueScreenState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_standings(new RowList(this)), m_schedule(new RowList(this)),
      m_players(new RowList(this)) {
    // A failed load hides the ticker button until a later one succeeds.
    connect(m_loader, &LoaderState::changed, this, &LeagueScreenState::updateTicker);
    // Empty statistics still give labels and headings such as "Maxima (0)", so the views have
    // their frame before the first load.
    m_totals = totalsOf({});
    m_highlightCards = highlightCardsOf({});
}

LeagueScreenState::~LeagueScreenState() = default;

void LeagueScreenState::setLeague(int id, const QString &name) {
    // Only stores the values; it starts no load and does not move an existing subscription to
    // another league.
    m_leagueId = id;
    m_leagueName = name;
    emit changed();
}

void LeagueScreenState::started() {
    // The load starts even without a session, and fetchTables then deals with the null Api. Only
    // the live channel below needs the Api at this point.
    reload();
    const Session *s = session();
    if (!s || !s->api()) return;
    QPointer<LeagueScreenState> self(this);
    // The message itself is not read; it only says that something in the league changed. The
    // callback goes through a QPointer in case it is called after the screen is gone, and while
    // the screen is not shown it starts no load.
    m_live = s->api()->live(QStringLiteral("league"), m_leagueId, [self](const QJsonObject &) {
        if (self && self->shown()) self->reload();
    });
}

void LeagueScreenState::reload() {
    const Session *s = session();
    m_loader->load(fetchTables(QPointer<Api>(s ? s->api() : nullptr), m_leagueId),
                   [this](LeagueTables tables) { show(std::move(tables)); });
}

void LeagueScreenState::show(LeagueTables tables) {
    m_loadedRound = liveRoundOf(tables.fixtures);
    // The same test as the first search in liveRoundOf, so when this is true the loaded round is
    // that of a live fixture and "LIVE" fits it.
    m_tickerLive = std::any_of(tables.fixtures.begin(), tables.fixtures.end(),
                               [](const QJsonObject &f) { return f.value(QLatin1String("status")).toString() == QLatin1String("live"); });
    m_standings->setRowsFrom(std::move(tables.standings), [](const QJsonObject &r, qsizetype) { return standingRow(r); });
    m_schedule->setRowsFrom(scheduleItems(tables.fixtures), [](const QJsonObject &f, qsizetype) { return scheduleRow(f); });
    m_players->setRowsFrom(jsonObjects(tables.stats.value(QLatin1String("players"))), playerRow);
    // The texts pass through shownTexts before the comparison, because the members hold them in
    // that form after a load.
    QVariantList totals = shownTexts(totalsOf(tables.stats)).toList(), cards = shownTexts(highlightCardsOf(tables.stats)).toList();
    // A live message often brings a load with the same statistics; the signal is held back then,
    // so the views do not rebuild for nothing.
    if (totals != m_totals || cards != m_highlightCards) {
        m_totals = std::move(totals);
        m_highlightCards = std::move(cards);
        emit statsChanged();
    }
    // Called here as well as from the loader's signal, since the round and the live flag have just
    // changed.
    updateTicker();
}

void LeagueScreenState::updateTicker() {
    // m_tickerRound is what the label and openTicker use. A failed load empties it but leaves
    // m_loadedRound alone. It must be set before tickerLabel, which reads it.
    m_tickerRound = m_loader->failed() ? std::nullopt : m_loadedRound;
    // The label tells the round and whether it is live.
    QString label = tickerLabel();
    // Compares with the label last announced, so repeated loader signals with the same outcome
    // emit nothing.
    if (label == m_tickerShown) return;
    m_tickerShown = std::move(label);
    emit tickerChanged();
}

QString LeagueScreenState::tickerLabel() const {
    // No round gives an empty label. Round 5 reads "LIVE · 5. Spieltag" with a live fixture, else
    // "Heute · 5. Spieltag".
    if (!m_tickerRound) return {};
    return (m_tickerLive ? QStringLiteral("LIVE · ") : QStringLiteral("Heute · ")) + QString::number(*m_tickerRound) +
           QStringLiteral(". Spieltag");
}

void LeagueScreenState::openTicker() {
    // Without a round there is no ticker to open, and the dereference below needs a value.
    if (!m_tickerRound) return;
    // The ticker is a page of its own family, pushed by its file name.
    detach(ui().push(QStringLiteral("TickerScreen.qml"), {{QStringLiteral("leagueId"), m_leagueId},
                                                          {QStringLiteral("round"), *m_tickerRound},
                                                          {QStringLiteral("leagueName"), m_leagueName}}));
}
