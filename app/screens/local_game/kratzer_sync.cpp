/*
 * Mirrors the visits of a running heat to the server and to a copy on the device, each time as the
 * whole list. KratzerHeatRun::follow turns the game into that list, stores it and passes it to
 * KratzerSync, which has at most one call running and one list waiting. A failed call is tried
 * again after a pause unless a newer list has taken its place. The result goes out separately
 * through send, and accepted then removes the copy.
 */
#include "kratzer_sync.h"

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"
#include "core/tasks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <cmath>

namespace {

// The store, or none (logged) when there is none: the heat is then mirrored
// without a copy on the device.
Preferences *heatStore() {
    try {
        return Preferences::instance();
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Kratzer-Aufnahmen: ") + e.message());
    }
    return nullptr;
}

// Refuses instead of rounding or clamping: with the range 0 to 180 both 60.5 and 181 give none.
// The range is checked before the cast, so the value fits an int.
std::optional<int> whole(const QJsonValue &v, int low, int high) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < low || d > high) return std::nullopt;
    return int(d);
}

} // namespace

// Yields {darts, score} pairs, the order follow uses too: a score of 60 with 3 darts becomes {3,
// 60}. No store, no copy and a damaged copy all give an empty list.
QList<QPair<int, int>> keptHeatVisits(int heatId) {
    Preferences *prefs = heatStore();
    const auto text = prefs ? prefs->getText(PrefKeys::kratzerVisits(heatId)) : std::nullopt;
    if (!text) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
    // A damaged copy is no record: the heat starts as the server's heat JSON says.
    const auto unreadable = [heatId]() -> QList<QPair<int, int>> {
        StartLog::write(QStringLiteral("Kratzer-Aufnahmen von Heat ") + QString::number(heatId) +
                        QStringLiteral(" unlesbar, nicht übernommen"));
        return {};
    };
    // Text that is not JSON ends here too, since a failed parse gives a null document.
    if (!doc.isArray()) return unreadable();
    QList<QPair<int, int>> out;
    for (const QJsonValue &item : doc.array()) {
        const auto score = whole(item.toObject().value(QStringLiteral("score")), 0, 180);
        const auto darts = whole(item.toObject().value(QStringLiteral("darts")), 1, 3);
        // One bad entry rejects the whole list; skipping it would leave a shorter list that looks
        // complete.
        if (!score || !darts) return unreadable();
        out.append({*darts, *score});
    }
    return out;
}

// A PreferencesError is only logged, so follow still goes on to hand the list to the server.
void keepHeatVisits(int heatId, const OrderedJson &list) {
    Preferences *prefs = heatStore();
    if (!prefs) return;
    try {
        prefs->writeText(PrefKeys::kratzerVisits(heatId), QString::fromUtf8(list.toJson()));
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Kratzer-Aufnahmen: ") + e.message());
    }
}

void forgetHeatVisits(int heatId) {
    Preferences *prefs = heatStore();
    if (!prefs) return;
    try {
        prefs->removeKey(PrefKeys::kratzerVisits(heatId));
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Kratzer-Aufnahmen: ") + e.message());
    }
}

KratzerSync::KratzerSync(KratzerMode::VisitsCall send, int retryMs, QObject *parent)
    : QObject(parent), m_send(std::move(send)) {
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(retryMs);
    connect(&m_retryTimer, &ClockTimer::timeout, this, &KratzerSync::pump);
}

void KratzerSync::update(const OrderedJson &list) {
    if (m_stopped) return;
    // A waiting list is replaced even by one equal to the last delivered, or the outdated one
    // would go out.
    if (!m_pending && m_lastSent && m_lastSent->toJson() == list.toJson()) return;
    m_pending = list;
    pump();
}

// Final: update and pump refuse from now on. A call already running is not cancelled.
void KratzerSync::stop() {
    m_stopped = true;
    m_retryTimer.stop();
}

void KratzerSync::pump() {
    // One call at a time, because two at once could reach the server out of order.
    if (m_inFlight || !m_pending || m_stopped) return;
    // Set before sendOne starts: the coroutine runs at once up to its first suspension and may
    // already clear the flag before detach returns.
    m_inFlight = true;
    OrderedJson list = *m_pending;
    m_pending.reset();
    detach(sendOne(std::move(list)));
}

QCoro::Task<> KratzerSync::sendOne(OrderedJson list) {
    const QPointer<KratzerSync> self(this);
    bool delivered = true;
    // The call's closure must outlive this object, which may go while it runs.
    const KratzerMode::VisitsCall send = m_send;
    try {
        co_await send(list);
    } catch (...) {
        delivered = false; // retried below, silently
    }
    // After the await this object may be gone, so no member is touched before this check.
    if (!self) co_return;
    if (delivered) {
        m_lastSent = list;
    } else {
        // If the list with 3 visits fails while one with 4 waits, only the one with 4 is sent
        // next.
        if (!m_pending) m_pending = list;
        if (!m_stopped) m_retryTimer.start();
    }
    m_inFlight = false;
    // An active timer means the call just failed; pumping now would retry without the pause.
    if (m_pending && !m_retryTimer.isActive()) pump();
}

KratzerHeatRun::KratzerHeatRun(KratzerMode mode, QObject *parent) : QObject(parent), m_mode(std::move(mode)) {}

void KratzerHeatRun::follow(const LocalGame &game) {
    if (!m_mode.onVisits || m_stopped) return;
    if (!m_sync) {
        // Nothing is sent before the first visit. Once the sync exists an empty list goes out as
        // well, so visits taken back disappear on the server.
        if (game.visits.isEmpty()) return;
        m_sync = new KratzerSync(m_mode.onVisits, KratzerSync::defaultRetryMs, this);
    }
    QList<QPair<int, int>> pairs;
    pairs.reserve(game.visits.size());
    for (const LocalVisit &v : game.visits) pairs.append({v.darts, v.score});
    const OrderedJson list = kratzerVisitsBody(pairs);
    if (pairs != m_kept && !m_resultSent) {
        m_kept = pairs;
        keepHeatVisits(m_mode.heat.id, list);
    }
    m_sync->update(list);
}

void KratzerHeatRun::stop() {
    m_stopped = true;
    if (m_sync) m_sync->stop();
}

// Leaves the copy on the device alone, so it survives a refused result until accepted is called.
// The local copy of the call keeps its closure alive if this object goes during the await.
QCoro::Task<std::optional<QString>> KratzerHeatRun::send(LocalGame game) {
    const QPointer<KratzerHeatRun> self(this);
    m_sending = true;
    const OrderedJson body = kratzerFinishBody(m_mode.heat, game.remaining(), game.winner().value_or(0));
    const KratzerMode::FinishCall finish = m_mode.onFinish;
    std::optional<QString> error = co_await finish(body);
    if (self) m_sending = false;
    co_return error;
}

// The flag stays set, so a later follow cannot write the removed copy again.
void KratzerHeatRun::accepted() {
    m_resultSent = true;
    forgetHeatVisits(m_mode.heat.id);
}
