/*
 * Runs a checkout training in which every kind of input ends in addScore(). Typed points pass
 * through enter(), which may first ask for the number of darts; a typed rest is turned into points
 * and takes the same way, while a direct checkout already knows its darts and skips the question.
 * addScore() books the visit, brings the records in line and signals the change, and starts
 * finish() when no life is left. Each record is held twice, as loaded and as shown, so that
 * undoing a visit can bring the loaded value back.
 */
#include "finish121_screen_state.h"

#include "finish121_summary_state.h"
#include "training_records.h"
#include "training_texts.h"

#include "controls/keyboard_scorer.h"
#include "core/tasks.h"
#include "rules/x01.h"
#include "session/session.h"
#include "ui/ctx.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"

#include <QPointer>

Finish121ScreenState::Finish121ScreenState(QObject *parent) : TrainingInput(parent) {}

void Finish121ScreenState::started() {
    TrainingInput::started();
    detach(loadRecords());
}

BoardState Finish121ScreenState::boardState() const {
    BoardState board;
    board.title = title();
    board.info = alive() ? QStringLiteral("Aufnahme %1 von 3").arg(visitNo()) : QStringLiteral("Training beendet");
    // Both heart counts are string lengths, so the clamp keeps them from going negative; filled
    // and hollow hearts together always make startLives.
    const int lives = std::clamp(livesLeft(), 0, Finish121Game::startLives);
    BoardSide side;
    side.name = QString(lives, QChar(0x2665)) + QString(Finish121Game::startLives - lives, QChar(0x2661));
    side.score = QString::number(rest());
    side.caption = QStringLiteral("Ziel %1").arg(target());
    side.active = alive();
    side.stats = {{QStringLiteral("Darts übrig"), QString::number(dartsLeft())},
                  {QStringLiteral("Bestes heute"), todayText()},
                  {QStringLiteral("Rekord"), recordText()},
                  {QStringLiteral("Gecheckt"), checkedText()}};
    board.sides = {side};
    if (const QString p = pathText(); !p.isEmpty()) board.footer = p;
    board.footerHighlight = true;
    return board;
}

QCoro::Task<> Finish121ScreenState::loadRecords() {
    QPointer<Finish121ScreenState> self(this);
    // Either read may finish after the first visits; it then replaces the
    // values at the start and what is shown.
    const auto record = co_await TrainingRecords::loadRecord(QStringLiteral("121"));
    if (!self) co_return;
    m_recordAtStart = record;
    m_record = record;
    // Signalled separately from the second read, so the record shows without waiting for today's
    // best.
    emit changed();
    const auto today = co_await TrainingRecords::loadTodayBest();
    if (!self) co_return;
    m_todayAtStart = today;
    m_today = today;
    emit changed();
}

QStringList Finish121ScreenState::path() const {
    if (!alive()) return {};
    // The result is a pointer that is null when no path exists; the caller gets a copy or an empty
    // list.
    const QStringList *p = suggestFinish(m_game.rest(), 3, true);
    return p ? *p : QStringList();
}

QString Finish121ScreenState::pathText() const {
    const QStringList p = path();
    return p.isEmpty() ? QString() : QStringLiteral("Weg: ") + p.join(QStringLiteral("  ·  "));
}

QString Finish121ScreenState::visitLine() const {
    return QStringLiteral("Aufnahme %1 von 3 · %2 Darts übrig").arg(visitNo()).arg(dartsLeft());
}

QString Finish121ScreenState::recordText() const { return TrainingTexts::orDash(m_record); }
QString Finish121ScreenState::todayText() const { return TrainingTexts::orDash(m_today); }

QString Finish121ScreenState::checkedText() const {
    return QStringLiteral("%1/%2").arg(m_game.checkedCount()).arg(m_game.attemptCount());
}

QVariantList Finish121ScreenState::history() const {
    QVariantList out;
    // Kept in a local so that both reverse iterators belong to the same list.
    const QList<FinishAttempt> attempts = m_game.attempts();
    for (auto a = attempts.crbegin(); a != attempts.crend(); ++a) {
        if (!a->closed()) continue;
        // A checked attempt also names its darts, as in "121 · 6 D"; a failed one shows the target
        // alone.
        const QString text = a->checked ? QStringLiteral("%1 · %2 D").arg(a->target).arg(a->darts)
                                        : QString::number(a->target);
        out.append(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("checked"), a->checked}});
    }
    return out;
}

int Finish121ScreenState::checkoutMinDarts() const { return minCheckoutDarts(m_game.rest(), true).value_or(0); }

QList<KbShortcut> Finish121ScreenState::shortcuts() const {
    const Session *s = session();
    if (!s) return {};
    QPointer<Finish121ScreenState> self(const_cast<Finish121ScreenState *>(this));
    ScorerCallbacks c;
    c.onDelete = [self] { if (self) self->back(); };
    c.onFinish = [self](int n) { if (self) self->checkout(n); };
    c.onRest = [self] { if (self) self->submitRest(); };
    c.onExtra = [self](int score) { if (self) self->enterScore(score); };
    // Undo is offered only while there is a visit to take back, so the list depends on the state
    // of the game.
    if (hasEntries()) c.onUndo = [self] { if (self) self->undoRound(); };
    return scorerShortcuts(s->actionKeys(), c, s->scoreKeys(), false);
}

void Finish121ScreenState::submitInput() { enterScore(typedNumber()); }

void Finish121ScreenState::enterScore(int score) { detach(enter(score)); }

QCoro::Task<> Finish121ScreenState::enter(int score) {
    if (isFinished()) co_return;
    if (!isPossibleScore(score)) {
        ui().toast(QStringLiteral("%1 ist mit drei Darts nicht möglich").arg(score), true);
        co_return;
    }
    const auto min = m_game.checkoutMin(score);
    int darts = 3;
    // Only a checkout has a minimum, and the question makes sense only below 3: a minimum of 2
    // leaves 2 or 3 to choose from, while a minimum of 3 leaves no choice. Other visits count as
    // three darts.
    if (min && *min < 3) {
        QPointer<Finish121ScreenState> self(this);
        const auto answer = co_await askDarts(*min);
        // A dismissed dialog books nothing, and the typed number stays because only addScore()
        // clears it.
        if (!self || !self->onPage() || !answer) co_return;
        // The game may have changed while the dialog was open.
        if (m_game.checkoutMin(score) != min) co_return;
        darts = *answer;
    }
    addScore(score, darts);
}

QCoro::Task<std::optional<int>> Finish121ScreenState::askDarts(int min) {
    return askCheckoutDarts(ui().opener(), min, QStringLiteral("Gecheckt! Mit wie vielen Darts?"));
}

// The order matters: add() comes first because it can throw, and a refused visit must leave both
// the typed number and the records as they are. The records are synced before the signal so that
// readers see them match the game.
void Finish121ScreenState::addScore(int score, int darts) {
    try {
        m_game.add(score, darts);
    } catch (const GameInputError &e) {
        ui().toast(e.message(), true);
        return;
    } catch (const GameStateError &) {
        return;
    }
    clearTyped();
    syncRecord();
    emit changed();
    if (m_game.livesLeft() < 1) detach(finish());
}

// Works out both records anew from the best of the current game. With 130 at the start, a best of
// 135 raises the record to 135; if an undo drops the best to 125, it returns to 130. Storage is
// written only when a value differs from the one shown, and a record that didn't exist at the
// start becomes none again.
void Finish121ScreenState::syncRecord() {
    // From the values at the start, never from what was written since, so
    // that taking an input back lowers them again.
    const auto best = m_game.best();
    auto raised = [&best](std::optional<int> atStart) {
        if (best && (!atStart || *atStart < *best)) return best;
        return atStart;
    };
    const auto record = raised(m_recordAtStart);
    const auto today = raised(m_todayAtStart);
    if (record != m_record) {
        m_record = record;
        detach(TrainingRecords::writeRecord(record));
    }
    if (today != m_today) {
        m_today = today;
        detach(TrainingRecords::writeTodayBest(today));
    }
}

// Undoing can lower the game's best, so the records have to follow.
void Finish121ScreenState::undoEntry() {
    m_game.undo();
    syncRecord();
}

// The result tells the caller whether the action was handled here; the others are left to it.
bool Finish121ScreenState::onAction(ScorerAction action) {
    switch (action) {
    case ScorerAction::finish1: checkout(1); return true;
    case ScorerAction::finish2: checkout(2); return true;
    case ScorerAction::finish3: checkout(3); return true;
    case ScorerAction::rest: submitRest(); return true;
    default: return false;
    }
}

void Finish121ScreenState::submitRest() {
    if (isFinished()) return;
    // An empty field must be told apart from a typed 0, which is a valid rest and means a
    // checkout.
    if (typedEmpty()) {
        ui().toast(restFirstText(session()), true);
        return;
    }
    const int typedRest = typedNumber();
    const int rest = m_game.rest();
    if (typedRest > rest) {
        ui().toast(QStringLiteral("Rest %1 ist größer als %2").arg(typedRest).arg(rest), true);
        return;
    }
    // Points are what is missing between the two rests: 121 left and 60 typed book 61. Typing the
    // full rest books 0, and typing 0 books all of it, which enter() then treats as a checkout.
    enterScore(rest - typedRest);
}

void Finish121ScreenState::checkout(int n) {
    if (isFinished() || n < 1 || n > 3) return;
    const int rest = m_game.rest();
    // Checked up front so that the player learns whether the rest can't be checked at all or just
    // not with so few darts: with a minimum of 2, n = 1 is refused and 2 or 3 are booked.
    const auto min = minCheckoutDarts(rest, true);
    if (!min) {
        ui().toast(QStringLiteral("%1 ist nicht zu checken").arg(rest), true);
        return;
    }
    if (n < *min) {
        ui().toast(QStringLiteral("%1 geht nicht mit %2 Dart%3").arg(rest).arg(n).arg(n == 1 ? "" : "s"),
                   true);
        return;
    }
    addScore(rest, n);
}

QCoro::Task<> Finish121ScreenState::finish() {
    QPointer<Finish121ScreenState> self(this);
    const auto best = m_game.best();
    // Compared with the value at the start, because syncRecord() has already raised m_record to
    // this game's best and a comparison with it would never find a new record.
    const bool newRecord = best && (!m_recordAtStart || *m_recordAtStart < *best);
    // The writes in syncRecord() run detached; these two are awaited, so the result page opens
    // only after they have completed.
    co_await TrainingRecords::writeRecord(m_record);
    if (!self) co_return;
    co_await TrainingRecords::writeTodayBest(m_today);
    if (!self || !self->onPage()) co_return;
    const QVariantMap result =
        Finish121SummaryState::pageProperties({m_game, newRecord ? std::nullopt : m_recordAtStart, newRecord});
    auto shown = showResult(QStringLiteral("Finish121Summary.qml"), result, QStringLiteral("again"),
                            QStringLiteral("Finish121Screen.qml"), {});
    co_await std::move(shown);
}
