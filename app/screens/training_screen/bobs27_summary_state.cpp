/*
 * Turns a finished training into the texts and lists of its result page. The result arrives either
 * through the constructor or, packed in a QVariant by pageProperties(), through take(); both fill
 * the same three fields. Everything shown is derived from those fields on each read, with a busted
 * game taking precedence over any record.
 */
#include "bobs27_summary_state.h"

#include "training_texts.h"

#include <QVariantMap>

Bobs27SummaryState::Bobs27SummaryState(QObject *parent) : ResultPage(parent) {}

Bobs27SummaryState::Bobs27SummaryState(Bobs27Game game, std::optional<int> previousRecord, bool newRecord,
                                       QObject *parent)
    : ResultPage(parent), m_game(std::move(game)), m_previous(previousRecord), m_newRecord(newRecord) {}

void Bobs27SummaryState::take(const QVariant &result) {
    // The type has to match exactly; with anything else the fields keep what they had.
    if (result.metaType() != QMetaType::fromType<Bobs27Result>()) return;
    const Bobs27Result r = result.value<Bobs27Result>();
    m_game = r.game;
    m_previous = r.previousRecord;
    m_newRecord = r.newRecord;
}

QString Bobs27SummaryState::headline() const {
    // Rounds are indexed from 0, so the last one played is rounds() - 1: a game that ended in its
    // fifth round names the target at index 4.
    if (m_game.busted()) return QStringLiteral("Unter 0 bei ") + Bobs27Game::labelOf(m_game.rounds() - 1);
    if (m_newRecord) return QStringLiteral("Neuer Rekord: %1!").arg(m_game.score());
    return QStringLiteral("%1 Punkte").arg(m_game.score());
}

QString Bobs27SummaryState::subline() const {
    if (m_game.busted()) return QStringLiteral("Alle 21 Doppel schaffst du beim nächsten Mal");
    // The old record appears only if there was one and it still stands: 250 points against a
    // record of 300 give "250 Punkte" above "Rekord: 300".
    if (m_newRecord || !m_previous) return QStringLiteral("Alle 21 Doppel gespielt");
    return QStringLiteral("Rekord: %1").arg(*m_previous);
}

QVariantList Bobs27SummaryState::tiles() const {
    auto tile = [](const QString &label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    return {tile(QStringLiteral("Endstand"), QString::number(m_game.score())),
            tile(QStringLiteral("Runden"), QStringLiteral("%1 von %2").arg(m_game.rounds()).arg(Bobs27Game::roundCount)),
            tile(QStringLiteral("Trefferquote"), TrainingTexts::percent(m_game.hitRate())),
            tile(QStringLiteral("Treffer"), QString::number(m_game.hitCount()))};
}

QVariantList Bobs27SummaryState::rounds() const {
    QVariantList out;
    // The hits and the history share the round index, so entry i of both belongs to the same
    // target.
    const QList<int> history = m_game.history();
    for (int i = 0; i < m_game.rounds(); ++i) {
        const int hits = m_game.hits[i];
        out.append(QVariantMap{{QStringLiteral("label"), Bobs27Game::labelOf(i)},
                               {QStringLiteral("hits"), QString::number(hits) + QStringLiteral("×")},
                               {QStringLiteral("hit"), hits > 0},
                               {QStringLiteral("score"), QString::number(history[i])}});
    }
    return out;
}
