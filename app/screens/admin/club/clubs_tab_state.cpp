/*
 * Loads the clubs, makes a tile and a search text for each, and lets later searches pick among
 * them without asking the server again. Start, retry, the return from a club's page and the end of
 * an addition go through reload, whose result ends in filter, the one place that sets the shown
 * rows and the count line. An index from the view counts the shown rows, so opening maps it back
 * to the loaded record first.
 */
#include "clubs_tab_state.h"

#include "club_requests.h"

#include "core/tasks.h"
#include "server/api.h"
#include "session/session.h"

#include <QPointer>
#include <QTextBoundaryFinder>

namespace {

QString textMember(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// What a search looks through: those of name, short name and city that are texts.
QString searchText(const QJsonObject &club) {
    QStringList parts;
    for (const char *key : {"name", "shortName", "city"})
        if (club.value(QLatin1String(key)).isString()) parts.append(textMember(club, key));
    // The space keeps a search word from matching across two members: "Ab" and "Cd" become "ab
    // cd", which "bcd" does not match.
    return parts.join(QLatin1Char(' ')).toLower();
}

QVariantMap clubTile(const QJsonObject &club) {
    const QString players = jsonShown(club.value(QLatin1String("playerCount"))) + QStringLiteral(" Spieler");
    const QJsonValue city = club.value(QLatin1String("city"));
    return {{QStringLiteral("badge"), clubBadge(club)},
            {QStringLiteral("name"), textMember(club, "name")},
            {QStringLiteral("subtitle"), jsonHasText(city) ? jsonText(city) + QStringLiteral(" · ") + players : players}};
}

} // namespace

QString clubBadge(const QJsonObject &club) {
    const QJsonValue shortName = club.value(QLatin1String("shortName"));
    const QString text = jsonHasText(shortName) ? jsonText(shortName) : textMember(club, "name");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Counting graphemes keeps a letter and its combining accent together. An empty text never
    // enters the loop and gives an empty badge.
    for (int n = 0; n < 3 && end >= 0 && end < text.size(); ++n) end = graphemes.toNextBoundary();
    // A negative end means that no further boundary was found, so the whole text stays.
    return text.left(end < 0 ? text.size() : end);
}

ClubsTabState::ClubsTabState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_list(new RowList(this)) {
    m_loader->setOnRetry([this] { reload(); });
}

void ClubsTabState::started() { reload(); }

void ClubsTabState::reload() {
    const Session *s = session();
    m_loader->load(fetchObjects(s ? s->api() : nullptr, QStringLiteral("/clubs")), [this](QList<QJsonObject> clubs) {
        m_clubs.load(std::move(clubs), [](const QJsonObject &club, qsizetype) { return SearchedRows::Row{clubTile(club), searchText(club)}; });
        // Forced, because the records are new even when the search words are the same.
        filter(true);
    });
}

void ClubsTabState::setSearch(const QString &text) {
    if (text == m_search) return;
    m_search = text;
    emit searchChanged();
    filter(false);
}

void ClubsTabState::filter(bool always) {
    // When the pick reports nothing new, the rows and the count line stay as they are.
    if (!m_clubs.pick(m_search, always)) return;
    m_list->setRows(m_clubs.shownRows());
    const qsizetype shown = m_clubs.shown().size();
    QString line;
    // With 3 of 12 clubs shown this reads "3 von 12 Vereinen".
    if (!m_clubs.noWords())
        line = shown == 0 ? QStringLiteral("Kein Verein gefunden") : QStringLiteral("%1 von %2 Vereinen").arg(shown).arg(m_clubs.size());
    // A reload that leaves the counts as they were emits no signal.
    if (line == m_countLine) return;
    m_countLine = std::move(line);
    emit countLineChanged();
}

void ClubsTabState::openClub(int index) { detach(openClubTask(index)); }

QCoro::Task<> ClubsTabState::openClubTask(int index) {
    const QList<qsizetype> &shown = m_clubs.shown();
    if (index < 0 || index >= shown.size()) co_return;
    // Copied, since a reload while the club's page is open can replace the records.
    const QJsonObject club = m_clubs.records()[shown[index]];
    // The id goes into paths: only a number, as a whole number, does.
    const std::optional<int> id = jsonInt(club.value(QLatin1String("id")));
    if (!id) {
        ui().toast(QStringLiteral("Dieser Verein lässt sich nicht öffnen: ungültige Kennung vom Server."), true);
        co_return;
    }
    QPointer<ClubsTabState> self(this);
    const QVariantMap properties{{QStringLiteral("clubId"), *id}, {QStringLiteral("clubName"), textMember(club, "name")}};
    co_await ui().push(QStringLiteral("ClubPage.qml"), properties);
    // This state may be destroyed while the pushed page is open, hence the check before it is
    // touched.
    if (self) self->reload();
}

void ClubsTabState::addClub() { detach(addClubTask()); }

QCoro::Task<> ClubsTabState::addClubTask() {
    QPointer<ClubsTabState> self(this);
    const QList<FormFieldSpec> fields{formField(QStringLiteral("name"), QStringLiteral("Name"), {}, true),
                                      formField(QStringLiteral("shortName"), QStringLiteral("Kürzel")),
                                      formField(QStringLiteral("city"), QStringLiteral("Ort"))};
    const QString title = QStringLiteral("Verein anlegen");
    const auto values = co_await ui().form(fields, title);
    // Nothing is sent without values, or when this state is gone or no longer shown once the form
    // closes.
    if (!values || !self || !self->shown()) co_return;
    QJsonObject body{{QStringLiteral("name"), values->value(QStringLiteral("name"))}};
    // An empty short name or city is left out of the body instead of being sent as an empty text.
    for (const QString &key : {QStringLiteral("shortName"), QStringLiteral("city")})
        if (const QString v = values->value(key); !v.isEmpty()) body.insert(key, v);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    const ChangeJob job = changeJob(api, "POST", QStringLiteral("/clubs"), body);
    const QString done = QStringLiteral("Verein angelegt");
    co_await run(job, done);
    // The list reloads whatever came of the job, as its result is not looked at here.
    if (self) self->reload();
}
