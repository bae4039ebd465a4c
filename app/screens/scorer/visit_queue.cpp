#include "visit_queue.h"

#include "scorer_ending.h"
#include "scorer_screen_state.h"

#include "core/tasks.h"
#include "server/api.h"
#include "ui/login_again.h"

#include <QStringList>
#include <coroutine>

namespace {

qint64 seqOf(const QJsonObject &record) { return jsonWhole(record.value(QLatin1String("seq"))); }

QString scoresOf(const QList<QJsonObject> &visits) {
    QStringList scores;
    for (const QJsonObject &v : visits) scores.append(jsonText(v.value(QLatin1String("score"))));
    return scores.join(QStringLiteral(", "));
}

// A server error is no verdict on the visit: it is sent again later.
bool serverFault(int status) { return status >= 500; }

// The queued body as it goes out, with the sequence number the visit expects.
VisitEntry::Request requestOf(const QJsonObject &item, qint64 expectedSeq) {
    const QJsonObject body = item.value(QLatin1String("body")).toObject();
    VisitEntry::Request r;
    r.score = jsonWhole(body.value(QLatin1String("score")));
    r.darts = jsonInt(body.value(QLatin1String("darts")));
    r.playerId = jsonInt(body.value(QLatin1String("playerId")));
    r.expectedSeq = int(expectedSeq);
    return r;
}

} // namespace

namespace {

// Resumes its coroutine when the completion completes or goes, or when the
// time is up: at once, not through the event queue, so that a completion
// deleted right after it completed still wakes whoever waited for it.
class CompletionAwaiter {
public:
    CompletionAwaiter(Completion *completion, int timeoutMs) : m_completion(completion), m_timeoutMs(timeoutMs) {}
    CompletionAwaiter(CompletionAwaiter &&) = default;
    ~CompletionAwaiter() { disconnectAll(); }
    bool await_ready() const { return !m_completion || m_completion->isDone(); }
    void await_suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        m_connections << QObject::connect(m_completion, &Completion::completed, [this] { wake(); })
                      << QObject::connect(m_completion, &QObject::destroyed, [this] { wake(); });
        m_timer = std::make_unique<ClockTimer>();
        m_timer->setSingleShot(true);
        m_connections << QObject::connect(m_timer.get(), &ClockTimer::timeout, [this] { wake(); });
        m_timer->start(m_timeoutMs);
    }
    bool await_resume() const { return !m_completion || m_completion->isDone(); }

private:
    void disconnectAll() {
        for (const auto &c : std::as_const(m_connections)) QObject::disconnect(c);
        m_connections.clear();
        if (m_timer) m_timer->stop();
    }
    void wake() {
        if (!m_handle) return;
        disconnectAll();
        std::exchange(m_handle, nullptr).resume();
    }

    QPointer<Completion> m_completion;
    int m_timeoutMs;
    std::unique_ptr<ClockTimer> m_timer;
    QList<QMetaObject::Connection> m_connections;
    std::coroutine_handle<> m_handle;
};

} // namespace

QCoro::Task<bool> Completion::wait(QPointer<Completion> completion, int timeoutMs) {
    co_return co_await CompletionAwaiter(completion.data(), timeoutMs);
}

VisitQueue::VisitQueue(ScorerScreenState &scorer) : s(scorer), m_offline(scorer.gameId()) {
    connect(&m_timer, &ClockTimer::timeout, this, [this] { detach(flush()); });
}

VisitQueue::~VisitQueue() { stop(); }

void VisitQueue::stop() {
    m_timer.stop();
    // Whoever waits for the pass hears of its end now: the scorer is gone.
    if (m_flushDone) m_flushDone->complete();
}

void VisitQueue::save() { detach(m_offline.save()); }

QCoro::Task<> VisitQueue::add(VisitEntry::Request visit) {
    if (!s.shownPayload()) co_return;
    const bool wasFinished = s.game().finished();
    if (const auto error = m_offline.add(*s.shownPayload(), visit.darts, visit.playerId, visit.score)) {
        s.ui().toast(*error, true);
        co_return;
    }
    // On its way before the screen is rebuilt and the disk is asked, so that
    // neither holds the server up.
    startFlush();
    detach(flush());
    s.showQueue();
    s.clearInput();
    s.rebuild();
    if (s.game().finished() && !wasFinished) s.ending().startWinCountdown();
    // The save holds the queue's state itself: it outlives the scorer.
    co_await m_offline.save();
}

void VisitQueue::startFlush() {
    if (m_timer.isActive()) return;
    m_timer.start(s.timings().flushMs);
}

QCoro::Task<> VisitQueue::flushOrWait() {
    if (m_flushing) {
        co_await Completion::wait(m_flushDone, s.timings().flushTimeoutMs * 2);
        co_return;
    }
    co_await flush();
}

QCoro::Task<> VisitQueue::flush() {
    if (m_flushing || !s.mounted()) co_return;
    if (isEmpty()) {
        m_timer.stop();
        co_return;
    }
    const QPointer<VisitQueue> self(this);
    m_flushing = true;
    auto *pass = new Completion;
    m_flushDone = pass;
    const QPointer<Completion> done(pass);

    std::exception_ptr error;
    try {
        co_await deliver();
    } catch (...) {
        error = std::current_exception();
    }
    if (self) {
        self->m_flushing = false;
        co_await self->m_offline.save();
    }
    if (self) self->afterPass();
    if (done) {
        done->complete();
        done->deleteLater();
    }
    if (error) std::rethrow_exception(error);
}

QCoro::Task<> VisitQueue::deliver() {
    const QPointer<VisitQueue> self(this);
    while (self && !self->isEmpty() && self->s.mounted()) {
        const QJsonObject item = self->visits().first();
        const qint64 seq = seqOf(item);
        const OrderedJson body = VisitEntry::body(requestOf(item, seq - 1));
        const QPointer<Api> api = self->s.api();
        const QString gamePath = self->s.path();
        const int timeout = self->s.timings().flushTimeoutMs;

        int status = -1; // -1: delivered
        QString reason;
        QJsonValue reply;
        try {
            if (!api) throw ApiException(0, QString());
            reply = co_await api->post(gamePath + QStringLiteral("/visits"), body, timeout);
        } catch (const ApiException &e) {
            status = e.status();
            reason = e.message();
        } catch (const ApiDataError &e) {
            // A reply that is no JSON (a portal's page): nobody can tell
            // whether the server saw the visit. It goes again; a copy the
            // server already holds is then refused and found there.
            if (!self) co_return;
            self->holdUp(Holdup::Kind::Reply, e.message());
            co_return;
        }
        if (!self) co_return;

        if (status < 0) {
            // Taken, but a reply that shows no game: the next pass learns from the refusal.
            if (const auto error = scorerPayloadError(reply)) {
                self->holdUp(Holdup::Kind::Reply, *error);
                co_return;
            }
            // An undo may have taken the queue's end meanwhile, never its head.
            QList<QJsonObject> &queue = self->m_offline.queue();
            if (!queue.isEmpty() && seqOf(queue.first()) == seq && sameVisit(queue.first(), item)) queue.removeFirst();
            self->clearHoldup();
            self->s.keepServer(reply.toObject());
            continue;
        }
        if (status == 0) {
            self->clearHoldup();
            if (self->s.mounted() && !self->m_connectionLost) {
                self->m_connectionLost = true;
                self->s.rebuild();
            }
            co_return;
        }
        // No verdict on the visit: the login is gone (the queue stays for the
        // next one), or the server sends us elsewhere.
        if (status == 401) {
            self->holdUp(Holdup::Kind::Login, reason);
            co_return;
        }
        if (status >= 300 && status < 400) {
            self->holdUp(Holdup::Kind::Redirect, reason);
            co_return;
        }

        // Refused: the server's copy decides.
        QJsonValue payload;
        try {
            if (!api) co_return;
            payload = co_await api->obj(gamePath);
        } catch (const ApiException &e) {
            if (self) self->holdUp(e.status() == 401 ? Holdup::Kind::Login : Holdup::Kind::Server, e.message());
            co_return;
        } catch (const ApiDataError &e) {
            if (self) self->holdUp(Holdup::Kind::Reply, e.message());
            co_return;
        }
        if (!self || !self->s.mounted()) co_return;
        if (const auto error = scorerPayloadError(payload)) {
            self->holdUp(Holdup::Kind::Reply, *error);
            co_return;
        }
        const QJsonObject server = payload.toObject();
        const ReconcileResult r = reconcileQueue(self->visits(), server);
        if (!r.keep.isEmpty() && seqOf(r.keep.first()) == seq) {
            // The server lacks the visit and still would not take it. A server
            // error is no verdict on it: it goes again with the next pass.
            if (serverFault(status)) {
                if (self->reconcile(server)) self->holdUp(Holdup::Kind::Server, reason);
                co_return;
            }
            // Any refusal but a conflict is the server's own verdict: its message says why.
            self->lose(self->visits(), server, status == 409 ? std::nullopt : std::optional<QString>(reason));
            co_return;
        }
        if (!self->reconcile(server)) co_return;
    }
}

void VisitQueue::holdUp(Holdup::Kind kind, const QString &reason) {
    m_holdup = Holdup{kind, reason};
    emit holdupChanged();
    if (!s.mounted()) return;
    // Told once per kind: the retries every 3 s say nothing new.
    const unsigned bit = 1u << unsigned(kind);
    if (!(m_told & bit)) {
        m_told |= bit;
        // An expired login comes with the way back in, unless something else is open over the game.
        if (kind == Holdup::Kind::Login && s.ui().isCurrent())
            detach(LoginAgain::offer(&s.ui(), holdupText(*m_holdup)));
        else
            s.ui().toast(holdupText(*m_holdup), true);
    }
    s.rebuild();
}

void VisitQueue::clearHoldup() {
    if (!m_holdup) return;
    m_holdup.reset();
    emit holdupChanged();
}

QString VisitQueue::holdupText(const Holdup &holdup) {
    if (holdup.kind == Holdup::Kind::Login)
        return QStringLiteral("Anmeldung abgelaufen – bitte neu anmelden. Die Aufnahmen bleiben auf diesem Gerät "
                              "gespeichert und werden nach der nächsten Anmeldung übertragen.");
    return QStringLiteral("Der Server hat die Aufnahme noch nicht angenommen: ") + holdup.reason +
           QStringLiteral(" – sie wird erneut gesendet.");
}

void VisitQueue::afterPass() {
    if (isEmpty()) {
        clearHoldup();
        m_told = 0;
    }
    if (s.mounted() && s.server()) {
        s.showQueue();
        if (isEmpty()) m_connectionLost = false;
        s.rebuild();
    }
    if (isEmpty()) m_timer.stop();
}

bool VisitQueue::reconcile(const QJsonObject &payload) {
    const ReconcileResult r = reconcileQueue(visits(), payload);
    if (!r.lost.isEmpty()) {
        lose(r.lost, payload);
        return false;
    }
    m_offline.queue() = r.keep;
    save();
    s.setServer(payload);
    s.rebuild();
    return true;
}

void VisitQueue::lose(QList<QJsonObject> visits, const QJsonObject &payload, const std::optional<QString> &reason) {
    const QString text = lossText(visits, reason);
    clearHoldup();
    m_offline.queue().clear();
    save();
    m_timer.stop();
    s.ending().stopWinCountdown();
    s.setServer(payload);
    s.clearInput();
    s.rebuild();
    report(text, QStringLiteral("lost"));
}

void VisitQueue::report(const QString &text, const QString &name) {
    detach(s.ui().dialog(QStringLiteral("ScorerMessageDialog.qml"), {{QStringLiteral("title"), QStringLiteral("Aufnahmen nicht übertragen")},
                                                                    {QStringLiteral("text"), text},
                                                                    {QStringLiteral("name"), name}}));
}

void VisitQueue::removeLast() {
    if (isEmpty()) return;
    m_offline.queue().removeLast();
    save();
}

QCoro::Task<> VisitQueue::restore() {
    const QPointer<VisitQueue> self(this);
    const RestoreReport report = co_await m_offline.restore();
    if (!self || !report.anyLost() || !self->s.mounted()) co_return;
    self->report(damagedText(report.lost), QStringLiteral("damaged"));
}

bool VisitQueue::badgeShown() const { return !isEmpty() && (m_connectionLost || size() > 1 || m_holdup); }

QString VisitQueue::badgeText() const {
    return (m_connectionLost ? QStringLiteral("Offline") : QStringLiteral("Sende")) + QStringLiteral(" · ") +
           QString::number(size()) + QStringLiteral(" offen");
}

QString VisitQueue::lossText(const QList<QJsonObject> &visits, const std::optional<QString> &reason) {
    const QString why = reason ? QStringLiteral("Der Server hat diese Aufnahmen nicht angenommen (") + *reason + QStringLiteral("):\n\n")
                               : QStringLiteral("Der Spielstand wurde inzwischen an einem anderen Gerät geändert. Diese Aufnahmen aus der Zeit "
                                                "ohne Verbindung konnten deshalb nicht übernommen werden:\n\n");
    return why + scoresOf(visits) + QStringLiteral("\n\nBitte den Stand prüfen und fehlende Aufnahmen neu eintragen.");
}

QString VisitQueue::damagedText(const QList<QJsonValue> &entries) {
    QList<QJsonObject> named;
    for (const QJsonValue &e : entries)
        if (e.isObject() && e[QLatin1String("score")].isDouble()) named.append(e.toObject());
    QString text = QStringLiteral("Gespeicherte Aufnahmen aus der Zeit ohne Verbindung konnten nicht gelesen werden");
    text += named.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n\n") + scoresOf(named);
    return text + QStringLiteral("\n\nBitte den Stand prüfen und fehlende Aufnahmen neu eintragen.");
}
