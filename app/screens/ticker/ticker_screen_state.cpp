#include "ticker_screen_state.h"

#include "core/tasks.h"
#include "server/api.h"
#include "server/live_channel.h"
#include "session/session.h"

#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QStringList>

namespace {

int number(const QJsonValue &v) { return v.isDouble() ? int(v.toDouble()) : 0; }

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
    auto text = [](const QJsonValue &v) { return v.isDouble() ? QString::number(v.toDouble()) : QStringLiteral("0"); };
    return text(game.value(QLatin1String("homeLegs"))) + QLatin1String(separator) + text(game.value(QLatin1String("awayLegs")));
}

QVariantMap liveSide(const QJsonObject &game, const QString &side) {
    const QJsonObject current = game.value(QLatin1String("current")).toObject();
    const QJsonValue own = current.value(side);
    const QJsonObject s = own.toObject();
    QStringList line;
    const QJsonValue last = s.value(QLatin1String("last"));
    if (!last.isUndefined() && !last.isNull())
        line.append(QStringLiteral("zuletzt ") + (last.isDouble() ? QString::number(last.toDouble()) : last.toString()));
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
EventLook lookOf(const QString &kind) {
    if (kind == QLatin1String("max")) return {"local_fire_department", "#E3A008"};
    if (kind == QLatin1String("leg")) return {"check_circle", "#1FA97C"};
    if (kind == QLatin1String("game")) return {"emoji_events", "#1FA97C"};
    if (kind == QLatin1String("fixture")) return {"flag", "#1FA97C"};
    return {"sports_score", "#C6CED7"};
}

} // namespace

TickerScreenState::TickerScreenState(QObject *parent) : ScreenState(parent) {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &ClockTimer::timeout, this, &TickerScreenState::load);
}

TickerScreenState::~TickerScreenState() {
    m_debounce.stop();
    if (m_live) m_live->close();
}

void TickerScreenState::setLeagueId(int id) {
    m_leagueId = id;
    emit changed();
}

void TickerScreenState::setInitialRound(int round) {
    m_round = round;
    emit changed();
}

void TickerScreenState::setLeagueName(const QString &name) {
    m_leagueName = name;
    emit changed();
}

void TickerScreenState::started() {
    load();
    Session *s = session();
    if (s && s->api())
        m_live = s->api()->live(QStringLiteral("league"), m_leagueId, [this](const QJsonObject &) { onLive(); });
}

void TickerScreenState::onLive() { m_debounce.start(); }

void TickerScreenState::refresh() {
    // A pull while a load runs only queues the next one: nothing to wait for.
    m_refreshing = !m_busy;
    if (m_refreshing) emit changed();
    load();
}

void TickerScreenState::load() {
    if (m_busy) {
        m_pending = true;
        return;
    }
    detach(run());
}

QCoro::Task<> TickerScreenState::run() {
    QPointer<TickerScreenState> self(this);
    m_busy = true;
    emit changed();
    const int round = m_round;
    Session *s = session();
    QPointer<Api> api(s ? s->api() : nullptr);
    std::optional<QJsonObject> reply;
    try {
        if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet"));
        const QString path = QStringLiteral("/leagues/%1/rounds/%2/ticker").arg(m_leagueId).arg(round);
        reply = co_await api->obj(path);
    } catch (...) {
        // Any failure, also a reply of the wrong shape: shown only while nothing is.
    }
    if (!self) co_return;
    if (self->shown()) {
        if (reply && self->m_round == round) {
            self->m_data = std::move(reply);
            self->m_failed = false;
        } else if (!reply && !self->m_data) {
            self->m_failed = true;
        }
    }
    self->m_busy = false;
    self->m_refreshing = false;
    emit self->changed();
    if (self->m_pending && self->shown()) {
        self->m_pending = false;
        self->load();
    }
}

void TickerScreenState::setRound(int round) {
    if (round == m_round) return;
    m_round = round;
    m_data.reset();
    m_failed = false;
    emit changed();
    load();
}

bool TickerScreenState::live() const {
    if (!m_data) return false;
    for (const QJsonValue &f : m_data->value(QLatin1String("fixtures")).toArray())
        if (f.toObject().value(QLatin1String("status")).toString() == QLatin1String("live")) return true;
    return false;
}

QVariantList TickerScreenState::rounds() const {
    if (!m_data) return {};
    const QJsonArray list = m_data->value(QLatin1String("rounds")).toArray();
    if (list.size() <= 1) return {};
    QVariantList out;
    for (const QJsonValue &r : list) out.append(number(r));
    return out;
}

QVariantList TickerScreenState::roundEntries() const {
    QVariantList out;
    for (const QVariant &r : rounds())
        out.append(QVariantMap{{QStringLiteral("key"), r},
                               {QStringLiteral("text"), QString::number(r.toInt()) + QStringLiteral(". Spieltag")},
                               {QStringLiteral("checked"), r.toInt() == m_round}});
    return out;
}

QString TickerScreenState::statusLine(const QJsonObject &fixture) {
    const QJsonValue forfeit = fixture.value(QLatin1String("forfeit"));
    if (!forfeit.isUndefined() && !forfeit.isNull()) return QStringLiteral("Nichtantritt");
    const QString status = fixture.value(QLatin1String("status")).toString();
    if (status == QLatin1String("live")) return QStringLiteral("läuft");
    if (status == QLatin1String("finished")) return QStringLiteral("Endstand");
    for (const QJsonValue &g : fixture.value(QLatin1String("games")).toArray())
        if (g.toObject().value(QLatin1String("status")).toString() != QLatin1String("pending")) return QStringLiteral("läuft");
    return QStringLiteral("geplant");
}

QVariantList TickerScreenState::fixtures() const {
    QVariantList out;
    if (!m_data) return out;
    for (const QJsonValue &v : m_data->value(QLatin1String("fixtures")).toArray()) {
        const QJsonObject f = v.toObject();
        const int home = number(f.value(QLatin1String("homeGames"))), away = number(f.value(QLatin1String("awayGames")));
        const bool finished = f.value(QLatin1String("status")).toString() == QLatin1String("finished");
        QVariantList liveGames, rows;
        bool expandable = false;
        for (const QJsonValue &gv : f.value(QLatin1String("games")).toArray()) {
            const QJsonObject g = gv.toObject();
            const QString status = g.value(QLatin1String("status")).toString();
            const bool pending = status == QLatin1String("pending");
            if (!pending || !g.value(QLatin1String("home")).toArray().isEmpty()) expandable = true;
            const QString position = g.value(QLatin1String("position")).isDouble() ? QString::number(number(g.value(QLatin1String("position")))) : QString();
            if (status == QLatin1String("live")) {
                QString caption = QStringLiteral("Spiel %1 · %2").arg(position, typeName(g));
                if (g.value(QLatin1String("board")).isDouble()) caption += QStringLiteral(" · Board %1").arg(number(g.value(QLatin1String("board"))));
                liveGames.append(QVariantMap{{QStringLiteral("id"), number(g.value(QLatin1String("id")))},
                                             {QStringLiteral("caption"), caption},
                                             {QStringLiteral("legs"), legs(g, " : ")},
                                             {QStringLiteral("home"), liveSide(g, QStringLiteral("home"))},
                                             {QStringLiteral("away"), liveSide(g, QStringLiteral("away"))}});
            }
            rows.append(QVariantMap{{QStringLiteral("position"), position},
                                    {QStringLiteral("home"), orDash(names(g.value(QLatin1String("home"))))},
                                    {QStringLiteral("away"), orDash(names(g.value(QLatin1String("away"))))},
                                    {QStringLiteral("legs"), pending ? QStringLiteral("–") : legs(g, ":")},
                                    {QStringLiteral("live"), status == QLatin1String("live")},
                                    {QStringLiteral("pending"), pending},
                                    {QStringLiteral("winner"), g.value(QLatin1String("winner")).toString()}});
        }
        out.append(QVariantMap{{QStringLiteral("id"), number(f.value(QLatin1String("id")))},
                               {QStringLiteral("homeName"), f.value(QLatin1String("homeTeamName")).toString()},
                               {QStringLiteral("awayName"), f.value(QLatin1String("awayTeamName")).toString()},
                               {QStringLiteral("score"), QStringLiteral("%1 : %2").arg(home).arg(away)},
                               {QStringLiteral("status"), statusLine(f)},
                               {QStringLiteral("live"), f.value(QLatin1String("status")).toString() == QLatin1String("live")},
                               {QStringLiteral("leader"), finished && home != away ? (home > away ? QStringLiteral("home") : QStringLiteral("away")) : QString()},
                               {QStringLiteral("liveGames"), liveGames},
                               {QStringLiteral("expandable"), expandable},
                               {QStringLiteral("games"), rows}});
    }
    return out;
}

QVariantList TickerScreenState::events() const {
    QVariantList out;
    if (!m_data) return out;
    const QJsonArray fixtures = m_data->value(QLatin1String("fixtures")).toArray();
    QHash<int, QString> matchups;
    for (const QJsonValue &v : fixtures) {
        const QJsonObject f = v.toObject();
        if (f.value(QLatin1String("id")).isDouble())
            matchups.insert(number(f.value(QLatin1String("id"))),
                            f.value(QLatin1String("homeTeamName")).toString() + QStringLiteral(" – ") + f.value(QLatin1String("awayTeamName")).toString());
    }
    for (const QJsonValue &v : m_data->value(QLatin1String("events")).toArray()) {
        const QJsonObject e = v.toObject();
        const QString kind = e.value(QLatin1String("kind")).toString();
        const QDateTime at = QDateTime::fromString(e.value(QLatin1String("at")).toString(), Qt::ISODateWithMs);
        const EventLook look = lookOf(kind);
        const QJsonValue fixtureId = e.value(QLatin1String("fixtureId"));
        QString matchup;
        if (fixtures.size() > 1 && kind != QLatin1String("fixture") && fixtureId.isDouble())
            matchup = matchups.value(number(fixtureId));
        QStringList tags;
        for (const QJsonValue &t : e.value(QLatin1String("tags")).toArray()) tags.append(t.toString());
        out.append(QVariantMap{{QStringLiteral("time"), at.isValid() ? at.toLocalTime().toString(QStringLiteral("HH:mm")) : QString()},
                               {QStringLiteral("kind"), kind},
                               {QStringLiteral("icon"), QString::fromLatin1(look.icon)},
                               {QStringLiteral("colour"), QString::fromLatin1(look.colour)},
                               {QStringLiteral("text"), e.value(QLatin1String("text")).toString()},
                               {QStringLiteral("bold"), kind == QLatin1String("fixture") || kind == QLatin1String("game")},
                               {QStringLiteral("matchup"), matchup},
                               {QStringLiteral("tags"), tags}});
    }
    return out;
}
