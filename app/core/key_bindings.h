#pragma once
// The key bindings of the scorers as one value: a key for each of the six
// actions, and the keys that enter a score. A key holds either an action or a
// score, never both; an action never loses its key.

#include "hotkeys.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <array>
#include <optional>

class KeyBindings {
public:
    using ScoreKeys = QList<QPair<KeyId, int>>;

    // The default key of every action, and no score keys.
    KeyBindings();

    const std::array<KeyId, 6> &actionKeys() const { return m_actionKeys; }
    KeyId actionKey(ScorerAction action) const { return m_actionKeys[size_t(action)]; }
    std::optional<ScorerAction> actionFor(KeyId key) const;
    // In the order they were added.
    const ScoreKeys &scoreKeys() const { return m_scoreKeys; }
    std::optional<int> scoreFor(KeyId key) const;

    // The action that held the key takes this action's old key; a score on
    // the key goes. True when a score went.
    bool bindAction(ScorerAction action, KeyId key);
    void resetActions();
    // A key that has a score gets the new one in its place, a new key goes
    // last; with `previous` (a score key being edited) the new key takes the
    // previous one's place.
    void bindScore(KeyId key, int score, std::optional<KeyId> previous = std::nullopt);
    void removeScore(KeyId key);

    // The stored forms: an action's key as a number (a stored key counts when
    // it is known and may take an action: digits, Enter and the like never
    // do; else the default stays), and the score keys as "key:score" entries
    // (those of known keys that no action holds and that are not reserved,
    // with a score that `scoreAllowed` takes; a later entry for a key
    // replaces its score in its place).
    void readActionKey(ScorerAction action, std::optional<qint64> stored);
    void readScoreEntries(const QStringList &entries, bool (*scoreAllowed)(int));
    QStringList scoreEntries() const;

    bool operator==(const KeyBindings &) const = default;

private:
    qsizetype scoreIndex(KeyId key) const; // -1 when the key has no score
    std::array<KeyId, 6> m_actionKeys{};
    ScoreKeys m_scoreKeys;
};
