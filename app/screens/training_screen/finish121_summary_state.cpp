/*
 * Turns a finished 121 game and its record into the German texts and lists that the result page
 * shows. The data comes in through the second constructor or through take, which the base class
 * calls before it emits changed. The getters cache nothing and work from the same three members on
 * each read, so those have to be set together.
 */
#include "finish121_summary_state.h"

#include "training_texts.h"

#include <QVariantMap>

Finish121SummaryState::Finish121SummaryState(QObject *parent) : ResultPage(parent) {}

Finish121SummaryState::Finish121SummaryState(Finish121Game game, std::optional<int> previousRecord, bool newRecord,
                                             QObject *parent)
    : ResultPage(parent), m_game(std::move(game)), m_previous(previousRecord), m_newRecord(newRecord) {}

void Finish121SummaryState::take(const QVariant &result) {
    // The exact type is compared because value() would otherwise hand back a default-constructed
    // result for a foreign or empty QVariant and overwrite the game already held.
    if (result.metaType() != QMetaType::fromType<Finish121Result>()) return;
    const Finish121Result r = result.value<Finish121Result>();
    m_game = r.game;
    m_previous = r.previousRecord;
    m_newRecord = r.newRecord;
}

QString Finish121SummaryState::headline() const {
    const auto best = m_game.best();
    if (!best) return QStringLiteral("Kein Ziel gecheckt");
    if (m_newRecord) return QStringLiteral("Neuer Rekord: %1!").arg(*best);
    return QStringLiteral("Bis %1 geschafft").arg(*best);
}

QString Finish121SummaryState::subline() const {
    // Without an old record to name, the count stands in: 1 gives "1 Ziel gecheckt", 0 or 3 take
    // "Ziele".
    if (m_newRecord || !m_previous) {
        const int checked = m_game.checkedCount();
        return QStringLiteral("%1 %2 gecheckt").arg(checked).arg(checked == 1 ? QStringLiteral("Ziel") : QStringLiteral("Ziele"));
    }
    return QStringLiteral("Rekord: %1").arg(*m_previous);
}

QVariantList Finish121SummaryState::tiles() const {
    const int checked = m_game.checkedCount();
    const int closed = m_game.attemptCount();
    const auto average = m_game.avgCheckoutDarts();
    auto tile = [](const QString &label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    // The factor 100.0 keeps the division in floating point: 2 checked of 3 closed gives 66.67,
    // shown as "67 %". With nothing closed the dash also avoids dividing by zero.
    return {tile(QStringLiteral("Höchstes Ziel"), TrainingTexts::orDash(m_game.best())),
            tile(QStringLiteral("Gecheckt"), QStringLiteral("%1 von %2").arg(checked).arg(closed)),
            tile(QStringLiteral("Checkout-Quote"),
                 closed > 0 ? TrainingTexts::percent(100.0 * checked / closed) : QStringLiteral("–")),
            tile(QStringLiteral("Ø Darts je Checkout"),
                 average ? QString::number(*average, 'f', 1) : QStringLiteral("–"))};
}

QVariantList Finish121SummaryState::attempts() const {
    QVariantList out;
    for (const FinishAttempt &a : m_game.attempts()) {
        if (!a.closed()) continue;
        // A target of 121 checked with 8 darts reads "121 · 8 Darts", a missed one just "121".
        const QString text = a.checked ? QStringLiteral("%1 · %2 Darts").arg(a.target).arg(a.darts)
                                       : QString::number(a.target);
        out.append(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("checked"), a.checked}});
    }
    return out;
}
