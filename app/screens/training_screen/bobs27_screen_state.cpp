/*
 * Runs a training in which one number, the hits of a round, moves the game on. The digit keys and
 * shortcuts both end in submit(), which books the round in the game object, signals the change
 * and, once the game is finished, starts finish(). The texts are worked out from the game on every
 * read, so nothing has to be kept in step with it. The record is the exception: it is loaded once
 * after the start and stays as shown while the training runs.
 */
#include "bobs27_screen_state.h"

#include "bobs27_summary_state.h"
#include "training_records.h"
#include "training_texts.h"

#include "core/tasks.h"
#include "ui/ctx.h"

#include <QPointer>

Bobs27ScreenState::Bobs27ScreenState(QObject *parent) : TrainingInput(parent) {}

void Bobs27ScreenState::started() {
    TrainingInput::started();
    detach(loadRecord());
}

BoardState Bobs27ScreenState::boardState() const {
    const bool finished = m_game.finished();
    BoardState board;
    board.title = title();
    board.info = finished ? QStringLiteral("Training beendet")
                          : QStringLiteral("Runde %1 von 21").arg(std::min(m_game.rounds() + 1, Bobs27Game::roundCount));
    BoardSide side;
    side.name = !finished ? QStringLiteral("Ziel ") + targetLabel()
                : m_game.busted() ? QStringLiteral("Unter 0")
                                  : QStringLiteral("Geschafft");
    side.score = QString::number(score());
    side.caption = QStringLiteral("Punkte");
    side.active = !finished;
    side.stats = {{QStringLiteral("Trefferquote"), hitRateText()},
                  {QStringLiteral("Treffer"), QString::number(m_game.hitCount())},
                  {QStringLiteral("Rekord"), recordText()}};
    board.sides = {side};
    if (!finished) board.footer = changeText();
    return board;
}

// The page can be destroyed while the read is pending, so the guarded pointer is checked before
// any member is touched.
QCoro::Task<> Bobs27ScreenState::loadRecord() {
    QPointer<Bobs27ScreenState> self(this);
    const auto record = co_await TrainingRecords::loadRecord(QStringLiteral("bobs27"));
    if (!self) co_return;
    m_record = record;
    emit changed();
}

// The running round counts as one more than those played: after 4 rounds this gives "5/21". The
// cap matters once the last round is booked, when the count would otherwise pass the end.
QString Bobs27ScreenState::roundText() const {
    return QStringLiteral("%1/21").arg(std::min(m_game.rounds() + 1, Bobs27Game::roundCount));
}

QString Bobs27ScreenState::hitRateText() const { return TrainingTexts::percent(m_game.hitRate()); }

QString Bobs27ScreenState::hitCaption() const {
    return QStringLiteral("%1 von %2 Darts").arg(m_game.hitCount()).arg(m_game.rounds() * 3);
}

QString Bobs27ScreenState::recordText() const { return TrainingTexts::orDash(m_record); }

QString Bobs27ScreenState::changeText() const {
    return QStringLiteral("Treffer +%1 · daneben \u2212%1").arg(value());
}

QVariantList Bobs27ScreenState::lastRounds(int count) const {
    const QList<int> history = m_game.history();
    QVariantList out;
    // With 8 rounds played and a count of 5 this covers indices 3 to 7; with fewer rounds than
    // asked for it starts at 0.
    for (int i = std::max(0, m_game.rounds() - count); i < m_game.rounds(); ++i) {
        const int hits = m_game.hits[i];
        const int v = Bobs27Game::valueOf(i);
        // A round worth 10 shows "+20" for two hits, but "−10" for none, since a miss costs the
        // value once.
        out << QVariantMap{{QStringLiteral("label"), Bobs27Game::labelOf(i)},
                           {QStringLiteral("change"), hits > 0 ? QStringLiteral("+%1").arg(hits * v)
                                                               : QStringLiteral("\u2212%1").arg(v)},
                           {QStringLiteral("hit"), hits > 0},
                           {QStringLiteral("score"), QString::number(history[i])}};
    }
    return out;
}

QList<KbShortcut> Bobs27ScreenState::shortcuts() const {
    // The list is built in a const method, yet its actions change the game, hence the cast. The
    // guarded pointer turns an action into a no-op if it outlives the page.
    QPointer<Bobs27ScreenState> self(const_cast<Bobs27ScreenState *>(this));
    QList<KbShortcut> out;
    for (int hits = 0; hits <= 3; ++hits)
        out << KbShortcut{QString::number(hits), QStringLiteral("%1 Treffer").arg(hits), [self, hits] {
                              if (self) self->submit(hits);
                          }};
    out << undoShortcut();
    return out;
}

void Bobs27ScreenState::tap(const QString &digit) {
    // Digits 4 to 9 pass on purpose, so that submit() can answer them with its message.
    if (isFinished() || digit.size() != 1 || !digit.at(0).isDigit()) return;
    submit(digit.toInt());
}

void Bobs27ScreenState::submit(int hits) {
    if (isFinished()) return;
    if (hits >= 4) {
        ui().toast(QStringLiteral("Höchstens 3 Treffer pro Runde"), true);
        return;
    }
    try {
        m_game.add(hits);
    } catch (const GameInputError &) {
        return;
    }
    clearTyped();
    emit changed();
    if (m_game.finished()) detach(finish());
}

QCoro::Task<> Bobs27ScreenState::finish() {
    QPointer<Bobs27ScreenState> self(this);
    bool newRecord = false;
    // A busted game skips the save and can't count as a new record.
    if (!m_game.busted()) {
        newRecord = co_await TrainingRecords::saveRecord(m_game.score());
        if (!self) co_return;
    }
    if (!self->onPage()) co_return;
    // m_record still holds the value from before this game, so it can serve as the previous
    // record.
    const QVariantMap result = Bobs27SummaryState::pageProperties({m_game, newRecord ? std::nullopt : m_record, newRecord});
    auto shown = showResult(QStringLiteral("Bobs27Summary.qml"), result, QStringLiteral("again"),
                            QStringLiteral("Bobs27Screen.qml"), {});
    co_await std::move(shown);
}
