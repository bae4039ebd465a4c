#pragma once
// The keyboard scorer's helpers: German key caps, the standard shortcut list
// of a scorer, the typed-points box's caption and when a game page may use
// its keyboard arrangement.

#include "kb_shortcut.h"

#include "core/hotkeys.h"

#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>

// The key's name as its cap shows it: the toolkit's label with German names
// for the keys a German keyboard prints differently ("Delete" → "Entf").
QString keyCapName(KeyId key);
// The same for a toolkit key name.
QString keyCapFor(const QString &toolkitName);

using ScoreKeyList = QList<QPair<KeyId, int>>; // one-key scores, in the order shown

struct ScorerCallbacks {
    std::function<void()> onDelete;
    std::function<void(int)> onFinish; // darts, 1 to 3
    std::function<void()> onRest;
    std::function<void(int)> onExtra; // the score of a one-key score
    std::function<void()> onSwap;
    std::function<void()> onUndo;
};

// The bar of a scorer: one shortcut per one-key score, then "←" Löschen,
// Rest, the three finishes, Spielerwechsel (only with `showSwap`) and
// Rückgängig. A missing callback dims its shortcuts. `keys` holds the key of
// each scorer action, indexed by the action.
QList<KbShortcut> scorerShortcuts(const std::array<KeyId, 6> &keys, const ScorerCallbacks &callbacks,
                                  const ScoreKeyList &extras, bool showSwap = true);

// The caption above the typed points: the label, else "<thrower> wirft", else "Eingabe".
QString kbInputCaption(const QString &label, const QString &thrower);

// A game page shows its keyboard arrangement only from 760 × 420 on, and only
// while the session asks for the keyboard layout.
bool useKeyboardArrangement(QSizeF space, bool keyboardLayout);
