/*
 * Turns one loaded list of leagues into two flat row lists, the starred tiles and the nested
 * entries below them. A load ends in take, which sorts the leagues into groups and calls showRows.
 * Opening or closing an entry, another expansion memory and a change of the Session lead straight
 * to showRows, which works on the groups already there. The tiles made on the way are cached in
 * those groups, so showRows also writes to them, and take drops them all with the old groups.
 */
#include "leagues_page_state.h"

#include "core/tasks.h"
#include "server/api.h"
#include "session/session.h"
#include "ui/shown_text.h"

#include <QSet>
#include <algorithm>

namespace {

// None when the league carries no usable id; such a league never counts as a favourite and its
// tile gets an invalid id.
std::optional<int> idOf(const QJsonObject &league) { return jsonInt(league.value(QLatin1String("id"))); }

// The prefix keeps a group's key apart from associationKey, whatever the group is called.
QString groupKey(const QString &name) { return QStringLiteral("level-") + name; }

// An entry's row: the association's block or a group.
QVariantMap entryRow(const char *kind, const QString &key, const QString &title, qsizetype count, bool open, int depth) {
    return {{QStringLiteral("kind"), QString::fromLatin1(kind)},
            {QStringLiteral("depth"), depth},
            {QStringLiteral("key"), key},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), leagueCountText(count)},
            {QStringLiteral("open"), open}};
}

} // namespace

// m_expansion is set from m_own, which works because the header declares m_own first; with the
// fields swapped it would copy an unset pointer.
LeaguesPageState::LeaguesPageState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_own(new ExpansionMemory(this)), m_expansion(m_own),
      m_favorites(new RowList(this)), m_rows(new RowList(this)) {
    m_loader->setOnRetry([this] { reload(); });
    // Every change of the Session (a star set anywhere) puts the rows together again.
    connect(this, &ScreenState::changed, this, &LeaguesPageState::showRows);
}

void LeaguesPageState::started() { reload(); }

// Nothing is cleared here: leagues, groups and rows stay as they are until take gets a new list.
void LeaguesPageState::reload() {
    const Session *s = session();
    m_loader->load(fetchObjects(s ? s->api() : nullptr, QStringLiteral("/leagues")),
                   [this](QList<QJsonObject> leagues) { take(std::move(leagues)); });
}

void LeaguesPageState::take(QList<QJsonObject> leagues) {
    m_leagues = std::move(leagues);
    m_groups.clear();
    m_associationCount = 0;
    for (LeagueGroup &g : groupLeagues(m_leagues)) {
        // Every group except kOtherLeagues belongs to the association.
        Group group{g.name, groupKey(g.name), g.name != kOtherLeagues, {}};
        group.leagues.reserve(g.leagues.size());
        for (QJsonObject &league : g.leagues) {
            // Read before the league is moved into the entry: the braces below are evaluated left
            // to right, so an id read there would come from a moved-from object.
            const std::optional<int> id = idOf(league);
            group.leagues.append(Entry{std::move(league), id, false, {}});
        }
        // Counts leagues, not groups: association groups of 3 and 5 leagues give 8.
        if (group.association) m_associationCount += group.leagues.size();
        m_groups.append(std::move(group));
    }
    showRows();
}

// Null brings back the page's own memory with what was open in it. Nothing is copied from one
// memory to the other.
void LeaguesPageState::setExpansion(ExpansionMemory *memory) {
    ExpansionMemory *chosen = memory ? memory : m_own;
    if (chosen == m_expansion) return;
    m_expansion = chosen;
    emit expansionChanged();
    showRows();
}

bool LeaguesPageState::isOpen(const QString &key) const {
    // The association block is open at first, every group closed.
    return m_expansion->isOpen(key, key == QLatin1String(associationKey));
}

// Stores the opposite of what isOpen answers, defaults included, so the first toggle of the
// association block closes it. No signal of the memory is connected here, hence the direct call of
// showRows.
void LeaguesPageState::toggle(const QString &key) {
    m_expansion->setOpen(key, !isOpen(key));
    showRows();
}

// Only starts the Session's call; the star appears on the page once the Session reports its
// change. Without a session nothing happens.
void LeaguesPageState::toggleFavorite(int leagueId) {
    if (Session *s = session()) detach(s->toggleFavoriteLeague(leagueId));
}

void LeaguesPageState::openLeague(int leagueId, const QString &name) {
    detach(ui().push(QStringLiteral("LeagueScreen.qml"),
                     {{QStringLiteral("leagueId"), leagueId}, {QStringLiteral("leagueName"), shownText(name)}}));
}

// A season shown as 2024 with 8 teams gives "2024 · 8 Teams", and " · beendet" follows for a
// finished league. A draft is marked by its own flag, not in the subtitle.
QVariantMap LeaguesPageState::tile(const QJsonObject &league, bool favorite) const {
    const std::optional<int> id = idOf(league);
    const QString status = jsonText(league.value(QLatin1String("status")));
    QString subtitle = jsonShown(league.value(QLatin1String("season"))) + QStringLiteral(" · ") +
                       jsonShown(league.value(QLatin1String("teamCount"))) + QStringLiteral(" Teams");
    if (status == QLatin1String("finished")) subtitle += QStringLiteral(" · beendet");
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
            {QStringLiteral("name"), jsonShown(league.value(QLatin1String("name")))},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("draft"), status == QLatin1String("draft")},
            {QStringLiteral("favorite"), favorite}};
}

void LeaguesPageState::showRows() {
    const Session *s = session();
    const QList<int> starred = s ? s->favLeagues() : QList<int>();
    const QSet<int> favorites(starred.begin(), starred.end());
    const auto isFavorite = [&favorites](const std::optional<int> &id) { return id && favorites.contains(*id); };

    // The favourites: every league with a star, in the order of a group.
    QList<QJsonObject> chosen;
    // Taken from all leagues, not from the open groups, so a starred league shows here even while
    // its group is closed.
    for (const QJsonObject &league : m_leagues)
        if (isFavorite(idOf(league))) chosen.append(league);
    // Stable, so leagues that compare equal keep the order in which they were loaded.
    std::stable_sort(chosen.begin(), chosen.end(), [](const QJsonObject &a, const QJsonObject &b) { return compareLeagues(a, b) < 0; });
    QVariantList favoriteTiles;
    for (const QJsonObject &league : chosen) favoriteTiles.append(tile(league, true));
    m_favorites->setRows(std::move(favoriteTiles));

    QVariantList rows;
    const bool associationShown = associationOpen();
    if (hasAssociation())
        rows.append(entryRow("block", QLatin1String(associationKey), QStringLiteral("Hollwinder Dart Liga"), m_associationCount,
                             associationShown, 0));
    for (Group &g : m_groups) {
        // Skips the rows only: the groups keep their own open state and come back as they were
        // when the block opens again.
        if (g.association && !associationShown) continue;
        const bool open = isOpen(g.key);
        // Association groups sit at 1 below the block at 0, with their leagues at 2; the other
        // group sits at 0 with its leagues at 1.
        const int depth = g.association ? 1 : 0;
        rows.append(entryRow("group", g.key, g.name, g.leagues.size(), open, depth));
        if (!open) continue;
        // A tile is made the first time its group opens, and again when its star changed.
        for (Entry &e : g.leagues) {
            const bool favorite = isFavorite(e.id);
            // The star is the only part of a tile that can change between two loads, so comparing
            // it is enough to know whether the cached tile still holds.
            if (!e.tile.isValid() || favorite != e.favorite) {
                QVariantMap made = tile(e.league, favorite);
                made.insert(QStringLiteral("kind"), QStringLiteral("league"));
                made.insert(QStringLiteral("depth"), depth + 1);
                e.favorite = favorite;
                e.tile = made;
            }
            rows.append(e.tile);
        }
    }
    m_rows->setRows(std::move(rows));

    // Compared with the last state announced, which starts as empty: a first load without leagues
    // emits nothing, one with leagues emits once, after the rows are set.
    if (m_shownEmpty == empty()) return;
    m_shownEmpty = empty();
    emit emptyChanged();
}

bool LeaguesPageState::hasAssociation() const {
    return std::any_of(m_groups.begin(), m_groups.end(), [](const Group &g) { return g.association; });
}

QString LeaguesPageState::associationSubtitle() const { return leagueCountText(m_associationCount); }

bool LeaguesPageState::associationOpen() const { return isOpen(QLatin1String(associationKey)); }

// Builds its tiles anew on each call, without "kind" and "depth", and neither reads nor fills the
// cached ones.
QVariantList LeaguesPageState::groupsWhere(bool association) const {
    const Session *s = session();
    QVariantList groups;
    for (const Group &g : m_groups) {
        if (g.association != association) continue;
        QVariantList tiles;
        for (const Entry &e : g.leagues) tiles.append(tile(e.league, e.id && s && s->isFavoriteLeague(*e.id)));
        groups.append(QVariantMap{{QStringLiteral("name"), g.name},
                                  {QStringLiteral("key"), g.key},
                                  {QStringLiteral("subtitle"), leagueCountText(g.leagues.size())},
                                  {QStringLiteral("open"), isOpen(g.key)},
                                  {QStringLiteral("leagues"), tiles}});
    }
    return groups;
}
