/*
 * Turns one fixture's JSON into the short texts of its card and starts the report page on a tap.
 * The texts are worked out from m_fixture at each read, so setFixture has only to store the map
 * and emit the signal that the properties share. The report runs in a coroutine that outlasts the
 * tap.
 */
#include "fixture_tile_state.h"

#include "core/tasks.h"
#include "server/api.h"

#include <QPointer>
#include <cmath>

namespace {

QString textOf(const QJsonValue &v) { return v.isString() ? v.toString() : QString(); }

// Anything but a finite number reads as a dash, so a fixture with awayGames 2 and no homeGames
// shows "– : 2".
QString count(const QJsonValue &v) {
    if (!v.isDouble() || !std::isfinite(v.toDouble())) return QStringLiteral("–");
    return QString::number(truncatedInt(v));
}

} // namespace

QString fixtureFacts(const QJsonObject &fixture, bool withLeague) {
    QStringList parts{formatDate(fixture.value(QLatin1String("scheduledAt")))};
    // "home" or "away"; null, absent or any other type is no forfeit.
    if (fixture.value(QLatin1String("forfeit")).isString()) parts.append(QStringLiteral("Nichtantritt"));
    // A blank league or venue adds no part: the line never ends in a bare " · ".
    const auto addText = [&parts](const QJsonValue &v) {
        const QString text = textOf(v).trimmed();
        if (!text.isEmpty()) parts.append(text);
    };
    if (withLeague) addText(fixture.value(QLatin1String("leagueName")));
    addText(fixture.value(QLatin1String("venue")));
    return parts.join(QStringLiteral(" · "));
}

QString fixtureScore(const QJsonObject &fixture) {
    // Only the exact status "scheduled" gives "vs"; a missing status goes on to the counts.
    if (fixture.value(QLatin1String("status")).toString() == QLatin1String("scheduled")) return QStringLiteral("vs");
    return count(fixture.value(QLatin1String("homeGames"))) + QStringLiteral(" : ") +
           count(fixture.value(QLatin1String("awayGames")));
}

void FixtureTileState::setFixture(const QVariantMap &fixture) {
    m_fixture = QJsonObject::fromVariantMap(fixture);
    emit fixtureChanged();
}

QString FixtureTileState::homeName() const { return textOf(m_fixture.value(QLatin1String("homeTeamName"))); }
QString FixtureTileState::awayName() const { return textOf(m_fixture.value(QLatin1String("awayTeamName"))); }
QString FixtureTileState::status() const { return textOf(m_fixture.value(QLatin1String("status"))); }

void FixtureTileState::tap() {
    if (m_ownTap) {
        emit tapped();
        return;
    }
    detach(openReport());
}

QCoro::Task<> FixtureTileState::openReport() {
    // The tile may be destroyed while the report is open, so the signal after the wait goes out
    // only if this pointer still holds.
    QPointer<FixtureTileState> self(this);
    const QJsonValue id = m_fixture.value(QLatin1String("id"));
    if (!id.isDouble()) co_return; // the server always sends a number
    const QVariantMap properties{{QStringLiteral("fixtureId"), truncatedInt(id)}};
    const QString file = QStringLiteral("FixtureScreen.qml");
    co_await ui().push(file, properties);
    if (self) emit self->reportClosed();
}
