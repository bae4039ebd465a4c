#include "bot_reveal.h"

#include <QStringList>

int revealedRest(int rest, bool needsIn, RevealStep step) {
    if (!step.visit) return rest;
    // The bot stops at the dart that busts (below 0, on 1, or on 0 without the
    // needed double): from then on the rest is the one before the visit.
    if (step.visit->bust && step.allShown()) return rest;
    // Before the double in, thrown darts do not count.
    bool in = !needsIn;
    int left = rest;
    for (int i = 0; i < step.shown && i < step.visit->darts.size(); ++i) {
        const BotDart &dart = step.visit->darts[i];
        in = in || dart.isDouble;
        if (in) left -= dart.value;
    }
    return left < 0 ? rest : left;
}

QString revealedDarts(RevealStep step) {
    if (!step.visit) return {};
    QStringList cells;
    for (int i = 0; i < 3; ++i)
        cells.append(i < step.shown && i < step.visit->darts.size() ? step.visit->darts[i].segment : QStringLiteral("·"));
    QString line = cells.join(QStringLiteral("   "));
    if (step.allShown()) {
        if (step.visit->bust)
            line += QStringLiteral("   → Bust");
        else if (step.visit->checkout)
            line += QStringLiteral("   → Check!");
        else
            line += QStringLiteral("   = ") + QString::number(step.visit->points);
    }
    return line;
}

BotReveal::BotReveal(QObject *parent) : QObject(parent) {
    connect(&m_timer, &ClockTimer::timeout, this, &BotReveal::tick);
}

void BotReveal::start(BotVisit visit, int delayMs) {
    m_visit = std::move(visit);
    m_shown = 0;
    m_timer.setInterval(delayMs);
    m_timer.start();
}

void BotReveal::stop() {
    m_timer.stop();
    m_visit.reset();
    m_shown = 0;
}

void BotReveal::tick() {
    if (!m_visit) {
        m_timer.stop();
        return;
    }
    if (m_waiting && m_waiting()) return;
    if (m_shown < m_visit->darts.size()) {
        ++m_shown;
        emit stepped();
        return;
    }
    const BotVisit visit = *m_visit;
    stop();
    emit done(visit);
}
