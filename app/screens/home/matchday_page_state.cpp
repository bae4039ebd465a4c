/*
 * Loads the fixtures that are not finished and hands them to the row list as maps. The first load
 * comes from started, once the title is chosen by the session's role; the loader's retry runs the
 * same reload.
 */
#include "matchday_page_state.h"

#include "server/api.h"
#include "session/session.h"

#include <QPointer>

namespace {

QCoro::Task<QList<QJsonObject>> openFixtures(QPointer<Api> api) {
    requireApi(api);
    const JsonObjectList fixtures = co_await api->list(QStringLiteral("/my/fixtures"));
    QList<QJsonObject> open;
    // A fixture without a text status stays in the list, as its status reads as an empty string.
    for (const QJsonObject &f : fixtures)
        if (f.value(QLatin1String("status")).toString() != QLatin1String("finished")) open.append(f);
    co_return open;
}

} // namespace

MatchdayPageState::MatchdayPageState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_list(new RowList(this)) {
    m_loader->setOnRetry([this] { reload(); });
}

void MatchdayPageState::started() {
    const Session *s = session();
    m_title = s && s->role() == QLatin1String("admin") ? QStringLiteral("Alle Begegnungen") : QStringLiteral("Meine Heimspiele");
    emit titleChanged();
    reload();
}

void MatchdayPageState::reload() {
    const Session *s = session();
    // Without a session the job gets a null Api, which meets requireApi before any request.
    m_loader->load(openFixtures(QPointer<Api>(s ? s->api() : nullptr)), [this](QList<QJsonObject> fixtures) {
        m_fixtures = std::move(fixtures);
        m_list->setRowsFrom(m_fixtures, [](const QJsonObject &f, qsizetype) { return f.toVariantMap(); });
    });
}
