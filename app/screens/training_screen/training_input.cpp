/*
 * Turns taps and key presses into typed digits, scores and undos, and takes the page through
 * leaving and through its result. State changes are announced with the changed signal, which also
 * triggers publish, so the board and the QML bindings follow the same event. Subclasses supply the
 * game itself through hooks such as boardState, undoEntry and enterScore.
 */
#include "training_input.h"

#include "controls/keyboard_scorer.h"
#include "core/tasks.h"
#include "session/session.h"
#include "ui/dialogs.h"

#include <QPointer>

// boardState is pure virtual in this class, so the constructor may only connect; the first publish
// waits for started.
TrainingInput::TrainingInput(QObject *parent) : ScreenState(parent), GameDisplay(this) {
    connect(this, &ScreenState::changed, this, &TrainingInput::publish);
}

void TrainingInput::started() { publish(); }

void TrainingInput::publish() { showOnBoard(boardState()); }

QString TrainingInput::undoKeyName() const { return keyCapName(undoKeyId()); }

QString TrainingInput::undoTooltip() const { return QStringLiteral("Rückgängig") + keyHint(undoKeyId()); }

QVariantList TrainingInput::shortcutValues() const {
    QVariantList out;
    for (const KbShortcut &s : shortcuts()) out << QVariant::fromValue(s);
    return out;
}

// The action stays empty while there is nothing to take back. It captures a QPointer because a
// shortcut can be kept longer than the screen, and the const_cast is needed since undoRound
// changes state.
KbShortcut TrainingInput::undoShortcut() const {
    QPointer<TrainingInput> self(const_cast<TrainingInput *>(this));
    KbShortcut undo{keyCapName(undoKeyId()), QStringLiteral("Rückgängig"), {}};
    if (hasEntries())
        undo.action = [self]() {
            if (self) self->undoRound();
        };
    return undo;
}

KeyId TrainingInput::undoKeyId() const {
    const Session *s = session();
    return s ? s->actionKey(ScorerAction::undo) : actionDefaultKey(ScorerAction::undo);
}

void TrainingInput::clearTyped() {
    if (m_typed.clear()) emit changed();
}

void TrainingInput::tap(const QString &digit) {
    if (!isFinished() && m_typed.tap(digit)) emit changed();
}

void TrainingInput::back() {
    if (m_typed.back()) emit changed();
}

void TrainingInput::undoRound() {
    if (!hasEntries()) return;
    // Half-typed digits go together with the entry, and the single signal below covers both
    // changes.
    m_typed.clear();
    undoEntry();
    emit changed();
}

bool TrainingInput::onKey(const QVariant &key, bool autoRepeat) {
    if (!key.isValid() || key.isNull()) return false;
    return onKey(KeyId(key.toDouble()), autoRepeat);
}

// The order decides what a key means: a key bound to a score enters that score before it could
// count as a digit, and an action that the screen declines falls through to the later steps.
bool TrainingInput::onKey(KeyId key, bool autoRepeat) {
    if (autoRepeat) return false;
    if (key == Keys::backspace) {
        back();
        return true;
    }
    const Session *s = session();
    if (const auto action = s ? s->actionFor(key) : std::nullopt) {
        // Undo comes before the isFinished test, so the last entry of a finished game can still be
        // taken back.
        if (*action == ScorerAction::undo) {
            undoRound();
            return true;
        }
        if (!isFinished() && onAction(*action)) return true;
    }
    if (takesScoreKeys() && s && !isFinished()) {
        if (const auto score = s->scoreFor(key)) {
            enterScore(*score);
            return true;
        }
    }
    if (const auto digit = digitKeys().find(key); digit != digitKeys().end()) {
        tap(digit.value());
        return true;
    }
    if (key == Keys::enter || key == Keys::numpadEnter) {
        submitInput();
        return true;
    }
    return false;
}

void TrainingInput::leave() {
    if (isFinished()) {
        ui().close({});
        return;
    }
    detach(confirmLeave());
}

QCoro::Task<> TrainingInput::confirmLeave() {
    QPointer<TrainingInput> self(this);
    auto asked = ui().confirmLeaveGame();
    const bool yes = co_await std::move(asked);
    // The answer may come after this object is gone or its page was left. self has to be tested
    // first, as onPage reads the object.
    if (!self || !yes || !self->onPage()) co_return;
    self->ui().close({});
}

QCoro::Task<> TrainingInput::showResult(QString page, QVariantMap properties, QString restartWord, QString restartPage,
                                        QVariantMap restartProperties) {
    QPointer<TrainingInput> self(this);
    // A page that was already left must not open a result on top of whatever is shown now.
    if (!onPage()) co_return;
    auto shown = ui().push(page, properties);
    const QString result = co_await std::move(shown);
    if (!self || !self->onPage()) co_return;
    if (result == QLatin1String("undo")) {
        undoEntry();
        emit changed();
    } else if (result == restartWord) {
        detach(ui().replace(restartPage, restartProperties));
    } else {
        ui().closeAll();
    }
}
