/*
 * Builds the shortcut bar of a keyboard scorer and answers two questions for the page around it:
 * which caption the typed points get and whether the keyboard arrangement fits. A key id becomes
 * its toolkit name, then a German cap, and ends up in a shortcut beside its label and action. The
 * constant name table is the only thing kept between calls.
 */
#include "keyboard_scorer.h"

#include <QHash>

QString keyCapFor(const QString &name) {
    static const QHash<QString, QString> german{
        {QStringLiteral("Delete"), QStringLiteral("Entf")},
        {QStringLiteral("Backspace"), QStringLiteral("←")},
        {QStringLiteral("Insert"), QStringLiteral("Einfg")},
        {QStringLiteral("Home"), QStringLiteral("Pos1")},
        {QStringLiteral("End"), QStringLiteral("Ende")},
        {QStringLiteral("Page Up"), QStringLiteral("Bild ↑")},
        {QStringLiteral("Page Down"), QStringLiteral("Bild ↓")},
        {QStringLiteral("Escape"), QStringLiteral("Esc")},
        {QStringLiteral("Space"), QStringLiteral("Leertaste")},
        {QStringLiteral("Arrow Up"), QStringLiteral("Pfeil ↑")},
        {QStringLiteral("Arrow Down"), QStringLiteral("Pfeil ↓")},
        {QStringLiteral("Arrow Left"), QStringLiteral("Pfeil ←")},
        {QStringLiteral("Arrow Right"), QStringLiteral("Pfeil →")},
    };
    // A name without an entry comes back unchanged, so only caps that differ need a row.
    return german.value(name, name);
}

QString keyCapName(KeyId key) { return keyCapFor(keyName(key)); }

namespace {
std::function<void()> bound(const std::function<void(int)> &f, int value) {
    // An empty callback has to stay empty: wrapped in a lambda it would pass for a callable one
    // and throw std::bad_function_call when run.
    if (!f) return {};
    return [f, value] { f(value); };
}
} // namespace

QList<KbShortcut> scorerShortcuts(const std::array<KeyId, 6> &keys, const ScorerCallbacks &c,
                                  const ScoreKeyList &extras, bool showSwap) {
    // The action is used as an index without a check, so its value must stay below 6.
    const auto cap = [&keys](ScorerAction a) { return keyCapName(keys[size_t(a)]); };
    QList<KbShortcut> list;
    for (const auto &[key, score] : extras)
        list.append({keyCapName(key), QString::number(score), bound(c.onExtra, score)});
    list.append({QStringLiteral("←"), QStringLiteral("Löschen"), c.onDelete});
    list.append({cap(ScorerAction::rest), QStringLiteral("Rest"), c.onRest});
    const ScorerAction finishes[] = {ScorerAction::finish1, ScorerAction::finish2, ScorerAction::finish3};
    // Darts count from 1 but the array from 0: n = 3 reads finishes[2] and binds 3 to onFinish.
    for (int n = 1; n <= 3; ++n)
        list.append({cap(finishes[n - 1]), QStringLiteral("Finish %1. Dart").arg(n), bound(c.onFinish, n)});
    if (showSwap) list.append({cap(ScorerAction::swap), QStringLiteral("Spielerwechsel"), c.onSwap});
    list.append({cap(ScorerAction::undo), QStringLiteral("Rückgängig"), c.onUndo});
    return list;
}

QString kbInputCaption(const QString &label, const QString &thrower) {
    if (!label.isEmpty()) return label;
    if (!thrower.isEmpty()) return thrower + QStringLiteral(" wirft");
    return QStringLiteral("Eingabe");
}

bool useKeyboardArrangement(QSizeF space, bool keyboardLayout) {
    // Both limits are inclusive: 760 × 420 qualifies, 759 × 900 does not.
    return keyboardLayout && space.width() >= 760 && space.height() >= 420;
}
