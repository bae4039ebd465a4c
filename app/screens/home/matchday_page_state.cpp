#include "matchday_page_state.h"

#include "server/api.h"
#include "session/session.h"
#include "ui/ctx.h"

#include <QPointer>

namespace {

// The fixtures in the server's order, less the finished ones.
QCoro::Task<QVariant> openFixtures(QPointer<Api> api) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet"));
    const JsonObjectList fixtures = co_await api->list(QStringLiteral("/my/fixtures"));
    QVariantList open;
    for (const QJsonObject &f : fixtures)
        if (f.value(QLatin1String("status")).toString() != QLatin1String("finished")) open.append(f.toVariantMap());
    co_return open;
}

} // namespace

MatchdayPageState::MatchdayPageState(QObject *parent) : ScreenState(parent), m_loader(new LoaderState(this)) {
    m_loader->setOnRetry([this] { reload(); });
}

void MatchdayPageState::started() {
    const Session *s = session();
    m_title = s && s->role() == QLatin1String("admin") ? QStringLiteral("Alle Begegnungen") : QStringLiteral("Meine Heimspiele");
    emit titleChanged();
    reload();
}

void MatchdayPageState::reload() { m_loader->setFuture(openFixtures(QPointer<Api>(Ctx::api(context())))); }
