#pragma once
// Entering a visit, as every scorer does it: the typed digits, what a key of
// an X01 scorer asks for, the rest entry, the finish keys and the question
// after how many darts a checkout fell. The local and the online scorer read
// their keys alike; the training screens share the typed digits, the rest
// hint and the checkout question.

#include "controls/keyboard_scorer.h"
#include "core/hotkeys.h"
#include "ui/dialogs.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

class Session;

// The digits typed for a visit: at most three, and no leading zero in front
// of a further digit ("0" stays "0", "05" becomes "5").
class TypedScore {
public:
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Each gives whether the text changed.
    bool tap(const QString &digit);
    bool back();
    bool clear();
    // The typed number; nothing typed is 0.
    int number() const { return m_text.isEmpty() ? 0 : m_text.toInt(); }

private:
    QString m_text;
};

// What a key-down or key-repeat event asks of an X01 scorer.
struct ScorerKey {
    enum class Kind {
        Ignored,  // left to the next handler
        Handled,  // taken, nothing to do (a held minus with nothing typed)
        Digit,    // tap(digit)
        Submit,   // Enter: the typed visit
        Backspace,
        AskUndo,  // the undo question
        Score,    // a quick score
        Action,   // a bound scorer action
    };
    Kind kind = Kind::Ignored;
    QString digit;
    int score = 0;
    ScorerAction action = ScorerAction::rest;
    bool handled() const { return kind != Kind::Ignored; }
    friend bool operator==(const ScorerKey &, const ScorerKey &) = default;
};

// In this order: digits, Enter, Backspace, numpad minus while minus-undo is
// on (Backspace when something is typed, else the undo question on key-down
// only), then held keys are ignored, then quick scores, then bound actions.
ScorerKey readScorerKey(KeyId key, bool repeat, const Session *session, bool typedEmpty);

// "Erst den Rest eintippen, dann „Rest“" with the hint of the rest key.
QString restFirstText(const Session *session);
// "Rest": the points that leave the typed rest, or the refusal to show.
std::variant<QString, int> restEntry(const TypedScore &typed, int rest, const Session *session);

// A finish key with the n-th dart on `rest` (`minimum`: its fewest
// checkout darts, none when it cannot be checked out): the rest, or the refusal.
std::variant<QString, int> finishEntry(int rest, std::optional<int> minimum, int n);
QString finishTitle(int n);       // "Finish mit dem <n>. Dart"
QString finishQuestion(int rest); // "<rest> checken?"

// The checkout question ("CheckoutDartsDialog.qml"): the darts chosen, from
// `minimum` to 3, or none when it was dismissed. An empty title keeps the
// dialog's own.
QCoro::Task<std::optional<int>> askCheckoutDarts(const DialogOpener &open, int minimum, const QString &title = {});

// The keyboard scorer's shortcut bar of an X01 scorer, as its view reads it:
// the scorer's typing operations while its entry is open (backspace,
// enterRest, finish, enterScore), its `swap` while it offers the swap, its
// requestUndo while it offers the undo; the keys from the session.
QVariantList shortcutBar(const ScorerCallbacks &callbacks, const Session *session, bool showSwap);
template <typename Scorer>
QVariantList scorerShortcutBar(Scorer *scorer, bool entry, void (Scorer::*swap)(), bool undo, bool showSwap = true) {
    const QPointer<Scorer> self(scorer);
    ScorerCallbacks c;
    if (entry) {
        c.onDelete = [self] { if (self) self->backspace(); };
        c.onRest = [self] { if (self) self->enterRest(); };
        c.onFinish = [self](int n) { if (self) self->finish(n); };
        c.onExtra = [self](int score) { if (self) self->enterScore(score); };
    }
    if (swap) c.onSwap = [self, swap] { if (self) (self.data()->*swap)(); };
    if (undo) c.onUndo = [self] { if (self) self->requestUndo(); };
    return shortcutBar(c, scorer->session(), showSwap);
}
