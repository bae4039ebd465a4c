/*
 * Queues visits a game could not deliver yet and lays them over the server's copy for display. add
 * judges a visit against the shown payload and appends it, view replays the queue on top of the
 * server's visits, and restore and save carry the queue between memory and the preferences store.
 * All of them work on one shared State, which the coroutines hold by their own pointer while they
 * wait. reconcileQueue stands apart: it takes a queue and a payload and only reports what to keep
 * and what is lost.
 */
#include "offline_visits.h"

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "rules/x01_replay.h"

#include <QHash>
#include <QJsonDocument>

namespace {

// Numbers compare by value, so 60 and 60.0 agree. A member missing on both sides counts as equal.
bool sameValue(const QJsonValue &a, const QJsonValue &b) {
    if (a.isDouble() && b.isDouble()) return a.toDouble() == b.toDouble();
    return a == b;
}

qint64 seqOf(const QJsonObject &record) { return jsonWhole(record.value(QLatin1String("seq"))); }

// The objects that still stand whole at the top level of a damaged list
// text (one cut short by a crash, say), so that its visits can be named.
QList<QJsonValue> salvage(const QString &text) {
    // For the text [{"a":1},{"b": the first object closes back to depth 1 and is taken; the second
    // never closes and is left out.
    QList<QJsonValue> found;
    if (!text.trimmed().startsWith(QLatin1Char('['))) return found;
    int depth = 0;
    bool inString = false, escaped = false;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Brackets inside strings must not move the depth, and an escaped quote must not end the
        // string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == QLatin1Char('\\')) escaped = true;
            else if (c == QLatin1Char('"')) inString = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            if (depth == 1 && c == QLatin1Char('{')) start = i;
            ++depth;
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            // The outer list has closed; whatever follows is ignored.
            if (--depth < 1) break;
            if (depth == 1 && start >= 0) {
                const QJsonDocument one = QJsonDocument::fromJson(text.mid(start, i - start + 1).toUtf8());
                // Balanced brackets do not prove valid JSON, so each piece is parsed by itself and
                // a bad one is skipped without ending the scan.
                if (one.isObject()) found.append(one.object());
                start = -1;
            }
        }
    }
    return found;
}

} // namespace

OfflineVisits::OfflineVisits(int gameId) : m_gameId(gameId), m_state(std::make_shared<State>()) {}

QString OfflineVisits::key() const { return PrefKeys::offlineVisits(m_gameId); }

bool OfflineVisits::supported(const QJsonValue &payload) {
    return payload.isObject() && payload[QLatin1String("allVisits")].isArray() && payload[QLatin1String("game")].isObject();
}

QJsonObject OfflineVisits::visitOnly(const QJsonObject &record) {
    QJsonObject copy = record;
    copy.remove(QLatin1String("body"));
    return copy;
}

bool OfflineVisits::isQueuedVisit(const QJsonValue &value) {
    if (!isVisitRecord(value)) return false;
    const QJsonValue body = value[QLatin1String("body")];
    return body.isObject() && body[QLatin1String("score")].isDouble();
}

std::optional<QString> OfflineVisits::add(const QJsonObject &payload, std::optional<int> darts, std::optional<int> playerId,
                                          int score) {
    // A missing "state" or "current" yields an undefined value, so it is refused in the same way
    // as a finished game.
    const QJsonValue currentValue = payload.value(QLatin1String("state"))[QLatin1String("current")];
    if (!currentValue.isObject()) return QStringLiteral("Spiel ist beendet");
    const QJsonObject current = currentValue.toObject();
    const QString turn = current.value(QLatin1String("turn")).toString();
    const int rest = jsonWhole(current.value(QLatin1String("remaining"))[turn]);
    // Only an explicit false switches double-out off; a missing member counts as on.
    const bool doubleOut = payload.value(QLatin1String("game"))[QLatin1String("doubleOut")] != QJsonValue(false);

    const VisitEvaluation e = evaluateVisit(rest, score, darts, doubleOut);
    if (e.rejection) return e.rejection;

    // The caller's player wins, then the one in the current turn. With neither, the record holds
    // null and the body leaves the member out.
    QJsonValue player(QJsonValue::Null);
    if (playerId)
        player = *playerId;
    else if (const QJsonValue p = current.value(QLatin1String("playerId")); p.isDouble())
        player = jsonWhole(p);

    QJsonObject body{{QStringLiteral("score"), score}};
    // The body carries the darts only if the caller gave them, while the record below takes the
    // number from the evaluation.
    if (darts) body.insert(QStringLiteral("darts"), *darts);
    if (!player.isNull()) body.insert(QStringLiteral("playerId"), player);

    // With "lastSeq" 41 the visit gets 42. The payload must already include the queued visits:
    // adding twice on the same payload would give both visits the same number.
    const double seq = double(jsonWhole(payload.value(QLatin1String("lastSeq")))) + 1;
    queue().append(QJsonObject{{QStringLiteral("seq"), seq},
                               {QStringLiteral("legNo"), jsonWhole(current.value(QLatin1String("legNo")))},
                               {QStringLiteral("side"), turn},
                               {QStringLiteral("playerId"), player},
                               {QStringLiteral("score"), score},
                               {QStringLiteral("darts"), e.darts},
                               {QStringLiteral("bust"), e.bust},
                               {QStringLiteral("checkout"), e.checkout},
                               {QStringLiteral("body"), body}});
    return std::nullopt;
}

QJsonObject OfflineVisits::view(const QJsonObject &serverPayload) const {
    if (queue().isEmpty()) return serverPayload;
    const QJsonObject game = serverPayload.value(QLatin1String("game")).toObject();
    const QJsonArray serverVisits = serverPayload.value(QLatin1String("allVisits")).toArray();
    // serverReplay returns a copy, so the queued visits appended here do not get into the stored
    // base.
    if (std::optional<GameReplay> replay = m_state->serverReplay(game, serverVisits)) {
        bool inOrder = true;
        for (const QJsonObject &record : queue())
            if (!(inOrder = replay->append(visitOnly(record)))) break;
        if (inOrder) return replay->payload();
    }
    // Queued visits that go before the server's last one: the whole list in "seq" order.
    QJsonArray visits = serverVisits;
    for (const QJsonObject &record : queue()) visits.append(visitOnly(record));
    return localGamePayload(game, visits);
}

std::optional<GameReplay> OfflineVisits::State::serverReplay(const QJsonObject &game, const QJsonArray &visits) {
    const std::shared_ptr<const VisitList> list = VisitList::of(visits);
    if (base && base->game() == game) {
        // Compares pointers, not contents: an equal list in another object goes on to extendTo.
        if (list == baseList) return base;
        // The server's copy went on from what was replayed: only its new visits.
        if (base->extendTo(*list)) {
            baseList = list;
            return base;
        }
    }
    // A first view, another game object, or a copy changed below what was
    // replayed (an undo, a correction): replayed from its start.
    base = GameReplay::of(game, *list);
    // Base and list are set or cleared together. Without a replay, view falls back to
    // localGamePayload.
    baseList = base ? list : nullptr;
    return base;
}

QList<QJsonObject> OfflineVisits::decode(const QString &text, RestoreReport &report) {
    QList<QJsonObject> entries;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Damage is handled at two levels: a broken text loses the whole queue, while in a readable
    // list only the unusable entries are reported and the rest is kept.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        report.unreadableText = true;
        report.lost = salvage(text);
        return entries;
    }
    for (const QJsonValue &item : doc.array()) {
        if (isQueuedVisit(item))
            entries.append(item.toObject());
        else
            report.lost.append(item);
    }
    return entries;
}

// The parameters are taken by value because references could dangle once the coroutine is
// suspended.
QCoro::Task<> OfflineVisits::write(QString key, QList<QJsonObject> queue) {
    Preferences *prefs = Preferences::instance();
    if (queue.isEmpty()) {
        co_await prefs->removeKeyInBackground(key);
        co_return;
    }
    OrderedJson list = OrderedJson::array();
    for (const QJsonObject &record : queue) list.append(visitRecordJson(record));
    co_await prefs->writeTextInBackground(key, QString::fromUtf8(list.toJson()));
}

QCoro::Task<RestoreReport> OfflineVisits::restore() {
    // State and key are copied before the first wait, as this object may be gone when the
    // coroutine resumes.
    const std::shared_ptr<State> state = m_state;
    const QString storeKey = key();
    RestoreReport report;
    // While this is above zero, save writes nothing. It is a count, so that overlapping restores
    // do not release each other's block.
    ++state->restoring;
    Preferences *prefs = nullptr;
    try {
        prefs = co_await Preferences::obtain();
    } catch (const std::exception &) {
        // No store: nothing stored can be read, and nothing is overwritten either.
    }
    --state->restoring;
    if (!prefs) co_return report;

    QList<QJsonObject> stored;
    // Nothing suspends between this read and the assignment of the merged queue, so no visit can
    // slip in between and be overwritten.
    if (const auto text = prefs->getText(storeKey))
        stored = decode(*text, report);
    else if (prefs->contains(storeKey))
        report.unreadableText = true; // a value of another type

    // Visits queued while the store was read stay, behind the stored ones.
    const QList<QJsonObject> meanwhile = state->queue;
    QList<QJsonObject> merged = stored;
    for (const QJsonObject &record : meanwhile) {
        // With 5 and 6 stored and 6 and 7 queued meanwhile, the result is 5, 6, 7. A queued 6 with
        // another score is no duplicate and stays as well.
        const bool known = std::any_of(stored.cbegin(), stored.cend(), [&](QJsonObject s) {
            return seqOf(s) == seqOf(record) && sameVisit(s, record);
        });
        if (!known) merged.append(record);
    }
    state->queue = merged;
    // Saves skipped during the read are made up for now. A damaged text stays
    // as it is until the next save: the report names what it held.
    if (!meanwhile.isEmpty()) {
        try {
            co_await write(storeKey, state->queue);
        } catch (const std::exception &) {
        }
    }
    co_return report;
}

QCoro::Task<> OfflineVisits::save() {
    const std::shared_ptr<State> state = m_state;
    const QString storeKey = key();
    try {
        // The wait comes before the queue is read, so visits added in the meantime are saved too.
        co_await Preferences::obtain();
        // A restore still reading would be overwritten; it stores the merged queue itself.
        if (state->restoring > 0) co_return;
        // The queue is copied into the call; changes made during the write need another save.
        co_await write(storeKey, state->queue);
    } catch (const std::exception &) {
        // Kept in memory only.
    }
}

// "seq" is left out on purpose of the comparison, so callers must match it themselves.
bool sameVisit(const QJsonObject &a, const QJsonObject &b) {
    for (const char *key : {"legNo", "side", "score", "darts", "bust", "checkout"})
        if (!sameValue(a.value(QLatin1String(key)), b.value(QLatin1String(key)))) return false;
    return true;
}

// With "lastSeq" 10 and the queue 9, 11, 12, a matching 9 on the server counts as delivered and
// appears in neither list, while 11 and 12 follow on and are kept. With 9, 11, 13 the gap makes
// both 11 and 13 lost.
ReconcileResult reconcileQueue(const QList<QJsonObject> &queue, const QJsonObject &serverPayload) {
    QHash<qint64, QJsonObject> server;
    for (const QJsonValue &v : serverPayload.value(QLatin1String("allVisits")).toArray())
        if (v.isObject()) server.insert(seqOf(v.toObject()), v.toObject());
    const qint64 last = jsonWhole(serverPayload.value(QLatin1String("lastSeq")));

    ReconcileResult result;
    QList<QJsonObject> pending;
    for (qsizetype j = 0; j < queue.size(); ++j) {
        const QJsonObject &entry = queue[j];
        const qint64 seq = seqOf(entry);
        const auto it = server.constFind(seq);
        // A number the server already has must hold the same visit. Any other must come directly
        // after the server's last one and the visits already pending.
        const bool fits = it != server.cend() ? sameVisit(*it, entry) : seq == last + pending.size() + 1;
        if (!fits) {
            // Undelivered visits before this one are lost with it, not dropped unseen.
            result.lost = pending + queue.mid(j);
            return result;
        }
        if (it == server.cend()) pending.append(entry);
    }
    const QJsonValue game = serverPayload.value(QLatin1String("game"));
    // Without a game object its mode cannot be read, so the visits are kept rather than given up.
    if (pending.isEmpty() || !game.isObject()) {
        result.keep = pending;
        return result;
    }
    // A missing flag reads as false. Either flag set means that all pending visits are lost, even
    // though their numbers fit.
    const bool manual = game[QLatin1String("manual")].toBool();
    const bool finished = serverPayload.value(QLatin1String("state"))[QLatin1String("finished")].toBool();
    if (manual || finished)
        result.lost = pending;
    else
        result.keep = pending;
    return result;
}
