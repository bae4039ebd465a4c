#include "kratzer_sync.h"

#include "core/tasks.h"

#include <QPointer>

KratzerSync::KratzerSync(KratzerMode::VisitsCall send, int retryMs, QObject *parent)
    : QObject(parent), m_send(std::move(send)) {
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(retryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &KratzerSync::pump);
}

void KratzerSync::update(const OrderedJson &list) {
    if (m_stopped) return;
    if (!m_pending && m_lastSent && m_lastSent->toJson() == list.toJson()) return;
    m_pending = list;
    pump();
}

void KratzerSync::stop() {
    m_stopped = true;
    m_retryTimer.stop();
}

void KratzerSync::pump() {
    if (m_inFlight || !m_pending || m_stopped) return;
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
    if (!self) co_return;
    if (delivered) {
        m_lastSent = list;
    } else {
        if (!m_pending) m_pending = list;
        if (!m_stopped) m_retryTimer.start();
    }
    m_inFlight = false;
    if (m_pending && !m_retryTimer.isActive()) pump();
}
