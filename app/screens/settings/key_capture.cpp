/*
 * Lets the user pick a key or a quick score in a dialog and judges the input while the dialog is
 * open. A state object made for each dialog goes to it as "logic"; it either emits the accepted
 * value or keeps a message to show. The coroutines open the dialog, release that object after the
 * answer and turn the answer back into a typed value. Callers differ in the check they pass in,
 * which decides which assigned keys are refused. The session is held weakly and tested after each
 * wait.
 */
#include "key_capture.h"

#include "rules/x01.h"
#include "session/session.h"
#include "ui/dialogs.h"

#include <QPointer>

KeyCaptureState::KeyCaptureState(KeyCheck check, QString hint, QString title, QObject *parent)
    : QObject(parent), m_check(std::move(check)), m_hint(std::move(hint)), m_title(std::move(title)) {}

bool KeyCaptureState::press(int key, int modifiers, quint32 nativeScanCode, bool autoRepeat) {
    if (autoRepeat) return false; // a held key counts once
    const std::optional<KeyId> id = keyIdFromQt(key, Qt::KeyboardModifiers(modifiers), nativeScanCode);
    if (!id) return false;
    return pressId(*id);
}

bool KeyCaptureState::pressId(KeyId key) {
    // Escape is left unhandled and without a message, as it stands for cancelling. Reserved keys
    // are refused before the caller's check, which therefore never sees them.
    if (key == Keys::escape) return false;
    std::optional<QString> refusal;
    if (isReservedKey(key))
        refusal = keyName(key) + QStringLiteral(" ist fest belegt – bitte eine andere Taste");
    else if (m_check)
        refusal = m_check(key);
    if (refusal) {
        m_refusal = refusal;
        emit messageChanged();
        return false;
    }
    // Sent as a double, the number type of QML's JavaScript; captureAnyKey converts it back to a
    // KeyId.
    emit accepted(double(key));
    return true;
}

bool QuickScoreState::submit(const QString &text) {
    bool ok = false;
    // Surrounding blanks are allowed, so " 26 " gives 26. Empty text or letters leave ok false and
    // end in the error message.
    const int n = text.trimmed().toInt(&ok, 10);
    if (ok && isPossibleScore(n)) {
        emit accepted(n);
        return true;
    }
    m_error = QStringLiteral("Bitte eine werfbare Punktzahl von 0 bis 180 eingeben");
    emit errorChanged();
    return false;
}

QCoro::Task<std::optional<KeyId>> captureAnyKey(DialogOpener open, KeyCheck check, QString hint, QString title) {
    auto *state = new KeyCaptureState(std::move(check), std::move(hint), std::move(title));
    const QVariantMap properties{{QStringLiteral("logic"), QVariant::fromValue(state)}};
    const QString file = QStringLiteral("KeyCaptureDialog.qml");
    const auto answer = co_await open(file, properties);
    // Created without a parent, so it has to be released here. The deferred delete lets a signal
    // handler of this object that is still running return first.
    state->deleteLater();
    if (!answer || !answer->canConvert<double>()) co_return std::nullopt;
    co_return KeyId(answer->toDouble());
}

QCoro::Task<std::optional<KeyId>> captureKey(DialogOpener open, QPointer<Session> session, ScorerAction action) {
    // Only a clash with a score key is refused. A key held by another action passes, because the
    // hint promises a swap for that case.
    KeyCheck check = [session](KeyId key) -> std::optional<QString> {
        if (!session) return std::nullopt;
        if (const auto score = session->scoreFor(key))
            return keyName(key) + QStringLiteral(" ist schon für die Punktzahl ") + QString::number(*score) +
                   QStringLiteral(" vergeben");
        return std::nullopt;
    };
    return captureAnyKey(std::move(open), std::move(check),
                         QStringLiteral("Esc = Abbrechen. Ist die Taste schon vergeben, werden die Belegungen getauscht."),
                         actionLabel(action));
}

QCoro::Task<std::optional<int>> editQuickScore(DialogOpener open, int initial, QString title) {
    auto *state = new QuickScoreState;
    const QVariantMap properties{{QStringLiteral("logic"), QVariant::fromValue(state)},
                                 {QStringLiteral("title"), title},
                                 {QStringLiteral("initial"), QString::number(initial)}};
    const QString file = QStringLiteral("QuickScoreDialog.qml");
    const auto answer = co_await open(file, properties);
    state->deleteLater();
    if (!answer) co_return std::nullopt;
    // The dialog's answer is an untyped value, so it is checked again here; anything unusable
    // counts as cancelled.
    bool ok = false;
    const int n = answer->toInt(&ok);
    if (!ok || !isPossibleScore(n)) co_return std::nullopt;
    co_return n;
}

QCoro::Task<> editScoreKey(DialogOpener open, QPointer<Session> session, std::optional<KeyId> existing) {
    if (!session) co_return;
    // A new key starts with 26 in the field, an existing one with its present score.
    const int initial = existing ? session->scoreFor(*existing).value_or(26) : 26;
    const QString scoreTitle = QStringLiteral("Punktzahl für die Taste");
    const std::optional<int> score = co_await editQuickScore(open, initial, scoreTitle);
    if (!score || !session) co_return;
    KeyCheck check = [session, existing](KeyId key) -> std::optional<QString> {
        if (!session) return std::nullopt;
        if (const auto action = session->actionFor(key))
            return keyName(key) + QStringLiteral(" ist schon für „") + actionLabel(*action) + QStringLiteral("“ belegt");
        // The key being edited may keep its place. Without an existing key the comparison with the
        // empty optional is true, so each key that already has a score is refused.
        if (const auto other = session->scoreFor(key); other && key != existing)
            return keyName(key) + QStringLiteral(" ist schon für die Punktzahl ") + QString::number(*other) +
                   QStringLiteral(" belegt");
        return std::nullopt;
    };
    const QString hint = existing ? QStringLiteral("Esc = Abbrechen. Mit ") + keyName(*existing) +
                                        QStringLiteral(" bleibt die Taste gleich.")
                                  : QStringLiteral("Esc = Abbrechen.");
    const QString keyTitle = QStringLiteral("Taste für ") + QString::number(*score);
    const std::optional<KeyId> key = co_await captureAnyKey(open, std::move(check), hint, keyTitle);
    // Cancelling the second dialog also drops the score chosen in the first: nothing is stored
    // until both answers are there.
    if (!key || !session) co_return;
    co_await session->setScoreKey(*key, *score, existing);
}
