#include "leagues_page_state.h"

#include "core/tasks.h"
#include "server/api.h"
#include "session/session.h"

#include <algorithm>

namespace {

QCoro::Task<QList<QJsonObject>> fetchLeagues(QPointer<Api> api) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet"));
    const JsonObjectList list = co_await api->list(QStringLiteral("/leagues"));
    QList<QJsonObject> leagues;
    for (const QJsonObject &league : list) leagues.append(league);
    co_return leagues;
}

std::optional<int> idOf(const QJsonObject &league) { return jsonInt(league.value(QLatin1String("id"))); }

QString groupKey(const QString &name) { return QStringLiteral("level-") + name; }

} // namespace

LeaguesPageState::LeaguesPageState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_own(new ExpansionMemory(this)), m_expansion(m_own) {
    m_loader->setOnRetry([this] { reload(); });
}

void LeaguesPageState::started() { reload(); }

void LeaguesPageState::reload() {
    const Session *s = session();
    m_loader->load(fetchLeagues(QPointer<Api>(s ? s->api() : nullptr)), [this](QList<QJsonObject> leagues) {
        m_leagues = std::move(leagues);
        emit changed();
    });
}

void LeaguesPageState::setExpansion(ExpansionMemory *memory) {
    m_expansion = memory ? memory : m_own;
    emit changed();
}

bool LeaguesPageState::isOpen(const QString &key) const {
    // The association block is open at first, every group closed.
    return m_expansion->isOpen(key, key == QLatin1String(associationKey));
}

void LeaguesPageState::toggle(const QString &key) {
    m_expansion->setOpen(key, !isOpen(key));
    emit changed();
}

void LeaguesPageState::toggleFavorite(int leagueId) {
    if (Session *s = session()) detach(s->toggleFavoriteLeague(leagueId));
}

void LeaguesPageState::openLeague(int leagueId, const QString &name) {
    detach(ui().push(QStringLiteral("LeagueScreen.qml"),
                     {{QStringLiteral("leagueId"), leagueId}, {QStringLiteral("leagueName"), name}}));
}

QList<QJsonObject> LeaguesPageState::favoriteLeagues() const {
    const Session *s = session();
    QList<QJsonObject> favorites;
    if (!s) return favorites;
    for (const QJsonObject &league : m_leagues)
        if (const auto id = idOf(league); id && s->isFavoriteLeague(*id)) favorites.append(league);
    std::stable_sort(favorites.begin(), favorites.end(),
                     [](const QJsonObject &a, const QJsonObject &b) { return compareLeagues(a, b) < 0; });
    return favorites;
}

QVariantMap LeaguesPageState::tile(const QJsonObject &league) const {
    const std::optional<int> id = idOf(league);
    const QString status = jsonText(league.value(QLatin1String("status")));
    QString subtitle = jsonShown(league.value(QLatin1String("season"))) + QStringLiteral(" · ") +
                       jsonShown(league.value(QLatin1String("teamCount"))) + QStringLiteral(" Teams");
    if (status == QLatin1String("finished")) subtitle += QStringLiteral(" · beendet");
    const Session *s = session();
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
            {QStringLiteral("name"), jsonShown(league.value(QLatin1String("name")))},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("draft"), status == QLatin1String("draft")},
            {QStringLiteral("favorite"), id && s && s->isFavoriteLeague(*id)}};
}

QVariantMap LeaguesPageState::group(const LeagueGroup &g) const {
    QVariantList tiles;
    for (const QJsonObject &league : g.leagues) tiles.append(tile(league));
    return {{QStringLiteral("name"), g.name},
            {QStringLiteral("key"), groupKey(g.name)},
            {QStringLiteral("subtitle"), leagueCountText(g.leagues.size())},
            {QStringLiteral("open"), isOpen(groupKey(g.name))},
            {QStringLiteral("leagues"), tiles}};
}

QVariantList LeaguesPageState::favorites() const {
    QVariantList tiles;
    for (const QJsonObject &league : favoriteLeagues()) tiles.append(tile(league));
    return tiles;
}

bool LeaguesPageState::hasAssociation() const { return !associationGroups().isEmpty(); }

QString LeaguesPageState::associationSubtitle() const {
    qsizetype n = 0;
    for (const LeagueGroup &g : groupLeagues(m_leagues))
        if (g.name != kOtherLeagues) n += g.leagues.size();
    return leagueCountText(n);
}

bool LeaguesPageState::associationOpen() const { return isOpen(QLatin1String(associationKey)); }

QVariantList LeaguesPageState::associationGroups() const {
    QVariantList groups;
    for (const LeagueGroup &g : groupLeagues(m_leagues))
        if (g.name != kOtherLeagues) groups.append(group(g));
    return groups;
}

QVariantList LeaguesPageState::otherGroups() const {
    QVariantList groups;
    for (const LeagueGroup &g : groupLeagues(m_leagues))
        if (g.name == kOtherLeagues) groups.append(group(g));
    return groups;
}
