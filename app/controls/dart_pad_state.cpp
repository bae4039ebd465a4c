/*
 * Collects the darts of a visit and turns them into one signal. hit() appends a dart, has
 * padOutcome judge all darts so far, and emits checkout with the dart count or submit with the
 * points, 0 for a bust. The pad is reset before either signal goes out, so a handler that sets a
 * new rest meets an empty pad.
 */
#include "dart_pad_state.h"

#include "haptics.h"

DartPadState::DartPadState(QQuickItem *parent) : ControlItem(parent) {}

void DartPadState::setRest(int rest) {
    // change() notifies first, so views briefly see the new rest with the old darts until reset()
    // notifies again.
    if (change(m_rest, rest)) reset();
}

void DartPadState::setResetKey(const QString &key) {
    if (change(m_resetKey, key)) reset();
}

void DartPadState::reset() {
    if (m_darts.isEmpty() && m_multiplier == 1) return;
    m_darts.clear();
    m_multiplier = 1;
    emit changed();
}

QString DartPadState::restText() const {
    const int left = m_rest - sum();
    return QStringLiteral("Rest ") + (left < 0 ? QStringLiteral("–") : QString::number(left));
}

QStringList DartPadState::slotLabels() const {
    QStringList labels;
    for (int i = 0; i < 3; ++i) labels.append(i < m_darts.size() ? m_darts[i].label() : QStringLiteral("–"));
    return labels;
}

int DartPadState::nextSlot() const { return m_locked || m_darts.size() >= 3 ? -1 : int(m_darts.size()); }

QString DartPadState::numberLabel(int number, int multiplier) {
    if (multiplier == 2) return QStringLiteral("D") + QString::number(number);
    if (multiplier == 3) return QStringLiteral("T") + QString::number(number);
    return QString::number(number);
}

void DartPadState::hit(int number) {
    // There is no treble bull, so that key does nothing while treble is selected.
    if (m_locked || m_darts.size() >= 3 || (number == 25 && m_multiplier == 3)) return;
    if (number != 0 && number != 25 && (number < 1 || number > 20)) return;
    Haptics::selectionClick();
    // A miss is stored with multiplier 1 whatever is selected, as PadDart requires.
    m_darts.append({number == 0 ? 1 : m_multiplier, number});
    m_multiplier = 1;
    // Views see this dart even when it ends the visit just below; after an overshoot the rest is
    // negative for that moment and restText() shows a dash.
    emit changed();
    switch (padOutcome(m_rest, m_darts, m_doubleOut, m_masterOut, m_doubleIn)) {
    case PadOutcome::checkout: {
        // Counted before reset() empties the list; the totals are taken early for the same reason.
        const int darts = int(m_darts.size());
        reset();
        emit checkout(darts);
        return;
    }
    case PadOutcome::bust:
        reset();
        emit submit(0);
        return;
    case PadOutcome::open:
        if (m_darts.size() == 3) {
            const int total = sum();
            reset();
            emit submit(total);
        }
        return;
    }
}

void DartPadState::back() {
    if (m_locked) return;
    if (m_multiplier != 1) {
        m_multiplier = 1;
        emit changed();
    } else if (!m_darts.isEmpty()) {
        m_darts.removeLast();
        emit changed();
    }
}

// With no darts entered this submits 0.
void DartPadState::submitNow() {
    if (m_locked) return;
    const int total = sum();
    reset();
    emit submit(total);
}

void DartPadState::selectMultiplier(int multiplier) {
    if (m_locked || multiplier < 1 || multiplier > 3) return;
    const int m = m_multiplier == multiplier ? 1 : multiplier;
    if (m == m_multiplier) return;
    m_multiplier = m;
    emit changed();
}
