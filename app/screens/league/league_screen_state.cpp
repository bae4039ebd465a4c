#include "league_screen_state.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "server/live_channel.h"
#include "session/session.h"

#include <QPointer>
#include <QTimeZone>
#include <algorithm>

namespace {

QString text(const QJsonObject &o, const char *key) { return jsonShown(o.value(QLatin1String(key))); }

QString pair(const QJsonObject &o, const char *a, const char *b) { return text(o, a) + QLatin1Char(':') + text(o, b); }

// Three requests in turn; the first failure ends the load.
QCoro::Task<LeagueTables> fetchTables(QPointer<Api> api, int leagueId) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet"));
    const QString base = QStringLiteral("/leagues/") + QString::number(leagueId);
    LeagueTables t;
    t.standings = (co_await api->list(base + QStringLiteral("/standings"))).objects();
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet"));
    t.fixtures = (co_await api->list(base + QStringLiteral("/fixtures"))).objects();
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet"));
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
    return count.isDouble() && count.toDouble() == 0 ? QString() : jsonText(count);
}

} // namespace

std::optional<int> liveRoundOf(const QList<QJsonObject> &fixtures, const QDateTime &now) {
    const QDate today = now.toLocalTime().date();
    const auto status = [](const QJsonObject &f) { return f.value(QLatin1String("status")).toString(); };
    auto chosen = std::find_if(fixtures.begin(), fixtures.end(), [&](const QJsonObject &f) { return status(f) == QLatin1String("live"); });
    if (chosen == fixtures.end())
        chosen = std::find_if(fixtures.begin(), fixtures.end(), [&](const QJsonObject &f) {
            const QJsonValue at = f.value(QLatin1String("scheduledAt"));
            if (status(f) != QLatin1String("scheduled") || !at.isString()) return false;
            const QDateTime when = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
            return when.isValid() && when.toLocalTime().date() == today;
        });
    if (chosen == fixtures.end()) return std::nullopt;
    return jsonInt(chosen->value(QLatin1String("round")));
}

LeagueScreenState::LeagueScreenState(QObject *parent) : ScreenState(parent), m_loader(new LoaderState(this)) {
    // A failed load hides the ticker button until a later one succeeds.
    connect(m_loader, &LoaderState::changed, this, &LeagueScreenState::tablesChanged);
}

LeagueScreenState::~LeagueScreenState() = default;

void LeagueScreenState::setLeague(int id, const QString &name) {
    m_leagueId = id;
    m_leagueName = name;
    emit changed();
}

void LeagueScreenState::started() {
    reload();
    const Session *s = session();
    if (!s || !s->api()) return;
    QPointer<LeagueScreenState> self(this);
    m_live = s->api()->live(QStringLiteral("league"), m_leagueId, [self](const QJsonObject &) {
        if (self && self->shown()) self->reload();
    });
}

void LeagueScreenState::reload() {
    const Session *s = session();
    m_loader->load(fetchTables(QPointer<Api>(s ? s->api() : nullptr), m_leagueId), [this](LeagueTables tables) {
        m_tables = std::move(tables);
        emit tablesChanged();
    });
}

std::optional<int> LeagueScreenState::tickerRound() const {
    if (!m_tables || m_loader->failed()) return std::nullopt;
    return liveRoundOf(m_tables->fixtures, m_now());
}

bool LeagueScreenState::tickerLive() const {
    if (!m_tables) return false;
    return std::any_of(m_tables->fixtures.begin(), m_tables->fixtures.end(),
                       [](const QJsonObject &f) { return f.value(QLatin1String("status")).toString() == QLatin1String("live"); });
}

QString LeagueScreenState::tickerLabel() const {
    const std::optional<int> round = tickerRound();
    if (!round) return {};
    return (tickerLive() ? QStringLiteral("LIVE · ") : QStringLiteral("Heute · ")) + QString::number(*round) +
           QStringLiteral(". Spieltag");
}

void LeagueScreenState::openTicker() {
    const std::optional<int> round = tickerRound();
    if (!round) return;
    // The ticker is a page of its own family, pushed by its file name.
    detach(ui().push(QStringLiteral("TickerScreen.qml"), {{QStringLiteral("leagueId"), m_leagueId},
                                                          {QStringLiteral("round"), *round},
                                                          {QStringLiteral("leagueName"), m_leagueName}}));
}

QVariantList LeagueScreenState::standings() const {
    QVariantList rows;
    if (!m_tables) return rows;
    for (const QJsonObject &r : m_tables->standings)
        rows.append(QVariantMap{{QStringLiteral("rank"), text(r, "rank")},
                                {QStringLiteral("team"), text(r, "teamName")},
                                {QStringLiteral("played"), text(r, "played")},
                                {QStringLiteral("won"), text(r, "won")},
                                {QStringLiteral("drawn"), text(r, "drawn")},
                                {QStringLiteral("lost"), text(r, "lost")},
                                {QStringLiteral("games"), pair(r, "gamesFor", "gamesAgainst")},
                                {QStringLiteral("legs"), pair(r, "legsFor", "legsAgainst")},
                                {QStringLiteral("points"), text(r, "points")}});
    return rows;
}

QVariantList LeagueScreenState::rounds() const {
    QList<int> order;
    QHash<int, QVariantList> byRound;
    if (m_tables) {
        for (const QJsonObject &f : m_tables->fixtures) {
            const int round = jsonWhole(f.value(QLatin1String("round")));
            if (!byRound.contains(round)) order.append(round);
            byRound[round].append(f.toVariantMap());
        }
    }
    QVariantList out;
    for (int round : order)
        out.append(QVariantMap{{QStringLiteral("title"), QString::number(round) + QStringLiteral(". Spieltag")},
                               {QStringLiteral("fixtures"), byRound.value(round)}});
    return out;
}

QVariantList LeagueScreenState::totals() const {
    const QJsonObject t = m_tables ? m_tables->stats.value(QLatin1String("totals")).toObject() : QJsonObject();
    QVariantList out;
    for (const auto &[label, key] : {std::pair{"180er", "count180"}, {"171+", "count171"}, {"High Finishes", "highFinishes"},
                                     {"Short Legs", "shortLegs"}})
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)}, {QStringLiteral("value"), text(t, key)}});
    return out;
}

QVariantList LeagueScreenState::highlightCards() const {
    const QJsonObject h = m_tables ? m_tables->stats.value(QLatin1String("highlights")).toObject() : QJsonObject();
    QVariantList out;
    for (const auto &[title, key, suffix] : {std::tuple{"Maxima", "max", ""}, {"High Finishes", "hf", ""}, {"Short Legs", "sl", " D"}}) {
        const QList<QJsonObject> items = jsonObjects(h.value(QLatin1String(key)));
        QVariantList shown;
        for (qsizetype i = 0; i < items.size() && i < highlightsShown; ++i)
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

QVariantList LeagueScreenState::players() const {
    QVariantList rows;
    if (!m_tables) return rows;
    const QList<QJsonObject> list = jsonObjects(m_tables->stats.value(QLatin1String("players")));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject &p = list[i];
        const QList<double> hf = numbers(p.value(QLatin1String("highFinishes")));
        const QList<double> sl = numbers(p.value(QLatin1String("shortLegs")));
        const QJsonValue average = p.value(QLatin1String("average"));
        rows.append(QVariantMap{{QStringLiteral("position"), QString::number(i + 1)},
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
                                {QStringLiteral("average"), jsonNone(average) ? QString() : jsonText(average)}});
    }
    return rows;
}
