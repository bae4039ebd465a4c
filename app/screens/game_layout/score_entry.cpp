/*
 * Turns keys and typed digits into what a scorer should do, and checks rest and finish entries
 * before they count. readScorerKey() only classifies a key and changes nothing; the scorer acts on
 * the result. restEntry() and finishEntry() give either a number to go on with or the text of a
 * refusal, told apart by the variant's type.
 */
#include "score_entry.h"

#include "session/session.h"

#include <QVariantMap>

QVariantList shortcutBar(const ScorerCallbacks &callbacks, const Session *session, bool showSwap) {
    // Without a session the six keys are value-initialised and there are no quick scores, so the
    // bar can still be built.
    const std::array<KeyId, 6> keys = session ? session->actionKeys() : std::array<KeyId, 6>{};
    const ScoreKeyList extras = session ? session->scoreKeys() : ScoreKeyList{};
    QVariantList out;
    for (const KbShortcut &shortcut : scorerShortcuts(keys, callbacks, extras, showSwap)) out.append(QVariant::fromValue(shortcut));
    return out;
}

bool TypedScore::tap(const QString &digit) {
    if (m_text.size() >= 3 || digit.size() != 1 || !digit.at(0).isDigit()) return false;
    // Works on a copy to tell whether anything changed: "0" then "5" gives "05" and so "5", while
    // "0" then "0" ends as "0" again and returns false.
    QString text = m_text + digit;
    while (text.size() > 1 && text.startsWith(QLatin1Char('0'))) text.remove(0, 1);
    if (text == m_text) return false;
    m_text = text;
    return true;
}

bool TypedScore::back() {
    if (m_text.isEmpty()) return false;
    m_text.chop(1);
    return true;
}

bool TypedScore::clear() {
    if (m_text.isEmpty()) return false;
    m_text.clear();
    return true;
}

ScorerKey readScorerKey(KeyId key, bool repeat, const Session *session, bool typedEmpty) {
    using Kind = ScorerKey::Kind;
    ScorerKey out;
    const auto &digits = digitKeys();
    // Digits come before the held-key check further down, so a held digit key keeps typing.
    if (const auto it = digits.find(key); it != digits.end()) {
        out.kind = Kind::Digit;
        out.digit = it.value();
        return out;
    }
    if (key == Keys::enter || key == Keys::numpadEnter) {
        out.kind = Kind::Submit;
        return out;
    }
    if (key == Keys::backspace) {
        out.kind = Kind::Backspace;
        return out;
    }
    if (key == Keys::numpadSubtract && session && session->minusUndo()) {
        // Held down, the key deletes digit by digit; once nothing is left, repeats are swallowed
        // as Handled, so holding it too long does not open the undo question.
        out.kind = !typedEmpty ? Kind::Backspace : repeat ? Kind::Handled : Kind::AskUndo;
        return out;
    }
    // From here on a key fires once per press, so holding it cannot enter a score twice.
    if (repeat || !session) return out;
    if (const auto score = session->scoreFor(key)) {
        out.kind = Kind::Score;
        out.score = *score;
        return out;
    }
    if (const auto action = session->actionFor(key)) {
        out.kind = Kind::Action;
        out.action = *action;
    }
    return out;
}

QString restFirstText(const Session *session) {
    const KeyId key = session ? session->actionKey(ScorerAction::rest) : actionDefaultKey(ScorerAction::rest);
    return QStringLiteral("Erst den Rest eintippen, dann „Rest“") + keyHint(key);
}

std::variant<QString, int> restEntry(const TypedScore &typed, int rest, const Session *session) {
    if (typed.isEmpty()) return restFirstText(session);
    // With 170 left and 110 typed, 60 points were thrown; 180 typed gives -10 and is refused.
    // Typing the full 170 gives 0 points, which is allowed.
    const int points = rest - typed.number();
    if (points < 0) return QStringLiteral("Rest ist größer als der aktuelle Stand");
    return points;
}

std::variant<QString, int> finishEntry(int rest, std::optional<int> minimum, int n) {
    if (!minimum) return QString::number(rest) + QStringLiteral(" ist nicht checkbar");
    // A rest of 100 takes at least two darts, so a finish with the first (n = 1) is refused and
    // with the second accepted.
    if (n < *minimum)
        return QString::number(rest) + QStringLiteral(" braucht mindestens ") + QString::number(*minimum) +
               QStringLiteral(" Darts");
    return rest;
}

QString finishTitle(int n) { return QStringLiteral("Finish mit dem ") + QString::number(n) + QStringLiteral(". Dart"); }

QString finishQuestion(int rest) { return QString::number(rest) + QStringLiteral(" checken?"); }

namespace {

QCoro::Task<std::optional<int>> dartsOf(QCoro::Task<std::optional<QVariant>> dialog, int minimum) {
    const auto answer = co_await std::move(dialog);
    if (!answer || !answer->isValid() || answer->isNull()) co_return std::nullopt;
    bool ok = false;
    const int n = answer->toInt(&ok);
    // An answer that is no number or lies outside `minimum` to 3 counts as dismissed.
    if (!ok || n < minimum || n > 3) co_return std::nullopt;
    co_return n;
}

} // namespace

// Not a coroutine itself: `open` and `title` are references and are used up before it returns,
// while dartsOf() owns all it keeps across the wait.
QCoro::Task<std::optional<int>> askCheckoutDarts(const DialogOpener &open, int minimum, const QString &title) {
    QVariantMap properties{{QStringLiteral("minimum"), minimum}};
    if (!title.isEmpty()) properties.insert(QStringLiteral("title"), title);
    return dartsOf(open(QStringLiteral("CheckoutDartsDialog.qml"), properties), minimum);
}
