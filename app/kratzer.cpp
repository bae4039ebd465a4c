/*
 * Reads a heat from JSON, builds the bodies and the result line for its end, and sends the visit
 * list in the background. The free functions share one seat numbering: index i is the same player
 * in the heat, the rests and the names. KratzerSync holds at most one waiting list beside the one
 * being sent; update, the retry timer and the end of a send all go through pump, which alone
 * starts a send. Its flags are plain members without a lock.
 */
#include "kratzer.h"

#include "tasks.h"
#include "x01_replay.h"

#include <QJsonDocument>
#include <QLocale>
#include <QPointer>

namespace {

int requiredInt(const QJsonObject &json, const char *key, const QString &what) {
    const QJsonValue v = json.value(QLatin1String(key));
    if (!v.isDouble()) throw KratzerFormatError(what + QStringLiteral(" ohne gültiges „") + QLatin1String(key) + QStringLiteral("“."));
    return jsonWhole(v);
}

QString textOf(const QJsonValue &v) {
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    // Null and absent values end here, so a player without a name gets a question mark.
    default: return QStringLiteral("?");
    }
}

QByteArray jsonText(const QJsonArray &list) { return QJsonDocument(list).toJson(QJsonDocument::Compact); }

} // namespace

KratzerPlayer KratzerPlayer::fromJson(const QJsonObject &json) {
    const QString what = QStringLiteral("Spieler im Kratzer-Lauf");
    KratzerPlayer p;
    p.id = requiredInt(json, "id", what);
    // Neither value is kept, only checked. Absent is accepted, but null is not, because null is
    // neither undefined nor a number.
    for (const char *key : {"kratzer", "lives"}) {
        const QJsonValue v = json.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isDouble())
            throw KratzerFormatError(what + QStringLiteral(" mit ungültigem „") + QLatin1String(key) + QStringLiteral("“."));
    }
    p.name = textOf(json.value(QLatin1String("name")));
    return p;
}

KratzerHeat KratzerHeat::fromJson(const QJsonObject &json) {
    const QString what = QStringLiteral("Kratzer-Lauf");
    KratzerHeat heat;
    heat.id = requiredInt(json, "id", what);
    heat.round = requiredInt(json, "round", what);
    if (const QJsonValue b = json.value(QLatin1String("board")); b.isDouble()) heat.board = jsonWhole(b);
    heat.startScore = jsonWhole(json.value(QLatin1String("startScore")), 501);
    // Only a literal false turns double out off; absent, null or a value of another type leaves it
    // on.
    heat.doubleOut = json.value(QLatin1String("doubleOut")) != QJsonValue(false);
    const QJsonValue players = json.value(QLatin1String("players"));
    if (!players.isArray()) throw KratzerFormatError(QStringLiteral("Kratzer-Lauf ohne Spielerliste."));
    for (const QJsonValue &p : players.toArray()) {
        if (!p.isObject()) throw KratzerFormatError(QStringLiteral("Kratzer-Lauf mit ungültigem Spieler."));
        heat.players.append(KratzerPlayer::fromJson(p.toObject()));
    }
    return heat;
}

QJsonArray kratzerVisitsBody(const QList<QPair<int, int>> &visits) {
    QJsonArray list;
    for (const auto &[darts, score] : visits) list.append(QJsonObject{{QStringLiteral("score"), score}, {QStringLiteral("darts"), darts}});
    return list;
}

QJsonObject kratzerFinishBody(const KratzerHeat &heat, const QList<int> &rests, int winner) {
    const qsizetype seats = std::min(heat.players.size(), rests.size());
    QJsonObject others;
    for (qsizetype i = 0; i < seats; ++i)
        if (i != winner) others.insert(QString::number(heat.players[i].id), rests[i]);
    // A winner outside the seats, such as -1, is sent as null.
    const QJsonValue winnerId = winner >= 0 && winner < heat.players.size() ? QJsonValue(heat.players[winner].id) : QJsonValue();
    return {{QStringLiteral("winner"), winnerId}, {QStringLiteral("rests"), others}};
}

// The first pass finds the highest rest, the second collects the seats that have it. Rests 0, 40,
// 32, 40 with winner 0 give highest 40 and seats 1 and 3. Without another seat highest stays
// empty, which equals no rest, so the list is empty.
QList<int> kratzerLosers(const QList<int> &rests, int winner) {
    QList<int> losers;
    std::optional<int> highest;
    for (int i = 0; i < rests.size(); ++i)
        if (i != winner && (!highest || rests[i] > *highest)) highest = rests[i];
    for (int i = 0; i < rests.size(); ++i)
        if (i != winner && rests[i] == highest) losers.append(i);
    return losers;
}

QString kratzerResultLine(const QStringList &names, const QList<int> &rests, int winner) {
    auto name = [&](int seat) { return seat >= 0 && seat < names.size() ? names[seat] : QStringLiteral("?"); };
    const QList<int> losers = kratzerLosers(rests, winner);
    // A heat of one player has nobody to take the Kratzer.
    if (losers.isEmpty()) return name(winner) + QStringLiteral(" checkt");
    QStringList loserNames;
    for (int seat : losers) loserNames.append(name(seat));
    return name(winner) + QStringLiteral(" checkt · Kratzer für ") + loserNames.join(QStringLiteral(", ")) +
           QStringLiteral(" (Rest ") + QString::number(rests[losers.first()]) + QStringLiteral(")");
}

KratzerSync::KratzerSync(KratzerMode::VisitsCall send, int retryMs, QObject *parent)
    : QObject(parent), m_send(std::move(send)) {
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(retryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &KratzerSync::pump);
}

void KratzerSync::update(const QJsonArray &list) {
    if (m_stopped) return;
    if (!m_pending && m_lastSent && jsonText(*m_lastSent) == jsonText(list)) return;
    m_pending = list;
    pump();
}

// A send under way still runs to its end, but pump starts no further one and a failure no longer
// arms the timer.
void KratzerSync::stop() {
    m_stopped = true;
    m_retryTimer.stop();
}

void KratzerSync::pump() {
    if (m_inFlight || !m_pending || m_stopped) return;
    // Set before the coroutine starts, since it runs at once up to its first suspension and may
    // even finish inside detach.
    m_inFlight = true;
    QJsonArray list = *m_pending;
    m_pending.reset();
    detach(sendOne(std::move(list)));
}

QCoro::Task<> KratzerSync::sendOne(QJsonArray list) {
    const QPointer<KratzerSync> self(this);
    bool delivered = true;
    // The call's closure must outlive this object, which may go while it runs.
    const KratzerMode::VisitsCall send = m_send;
    try {
        co_await send(list);
    } catch (...) {
        delivered = false; // retried below, silently
    }
    // The object may have been deleted during the wait; since then only locals in the coroutine
    // frame have been touched.
    if (!self) co_return;
    if (delivered) {
        m_lastSent = list;
    } else {
        // A list that arrived during the send is newer and takes precedence over the failed one.
        if (!m_pending) m_pending = list;
        if (!m_stopped) m_retryTimer.start();
    }
    m_inFlight = false;
    // The armed timer keeps a failed send from being repeated in a tight loop. The flag has to be
    // cleared first, or pump would return without sending.
    if (m_pending && !m_retryTimer.isActive()) pump();
}
