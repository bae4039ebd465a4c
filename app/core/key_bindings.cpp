/*
 * Keeps two lookups from a key, one to an action through a fixed array and one to a score through
 * an ordered list, both searched linearly. Binding an action swaps keys between actions and clears
 * a score in the way, while binding a score edits only the list. When loading, read the action
 * keys before the score entries, because entries are checked against the actions held at that
 * moment.
 */
#include "key_bindings.h"

KeyBindings::KeyBindings() { resetActions(); }

std::optional<ScorerAction> KeyBindings::actionFor(KeyId key) const {
    for (ScorerAction a : kScorerActions)
        if (m_actionKeys[size_t(a)] == key) return a;
    return std::nullopt;
}

qsizetype KeyBindings::scoreIndex(KeyId key) const {
    for (qsizetype i = 0; i < m_scoreKeys.size(); ++i)
        if (m_scoreKeys[i].first == key) return i;
    return -1;
}

std::optional<int> KeyBindings::scoreFor(KeyId key) const {
    const qsizetype i = scoreIndex(key);
    return i >= 0 ? std::optional<int>(m_scoreKeys[i].second) : std::nullopt;
}

bool KeyBindings::bindAction(ScorerAction action, KeyId key) {
    // Must run before the assignment below, which overwrites the old key the other action
    // receives. Rebinding an action to its own key swaps nothing.
    if (const auto other = actionFor(key); other && *other != action)
        m_actionKeys[size_t(*other)] = m_actionKeys[size_t(action)];
    m_actionKeys[size_t(action)] = key;
    const qsizetype i = scoreIndex(key);
    if (i < 0) return false;
    m_scoreKeys.removeAt(i);
    return true;
}

void KeyBindings::resetActions() {
    for (ScorerAction a : kScorerActions) m_actionKeys[size_t(a)] = actionDefaultKey(a);
}

void KeyBindings::bindScore(KeyId key, int score, std::optional<KeyId> previous) {
    // Moving a score to another key drops that key's older entry, so no key appears twice: with
    // A:20, B:60, moving A to B with score 100 leaves just B:100.
    if (previous && *previous != key && scoreFor(*previous)) {
        ScoreKeys rebuilt;
        for (const auto &e : m_scoreKeys) {
            if (e.first == *previous)
                rebuilt.append({key, score});
            else if (e.first != key)
                rebuilt.append(e);
        }
        m_scoreKeys = rebuilt;
        return;
    }
    if (const qsizetype i = scoreIndex(key); i >= 0)
        m_scoreKeys[i].second = score;
    else
        m_scoreKeys.append({key, score});
}

void KeyBindings::removeScore(KeyId key) {
    if (const qsizetype i = scoreIndex(key); i >= 0) m_scoreKeys.removeAt(i);
}

void KeyBindings::readActionKey(ScorerAction action, std::optional<qint64> stored) {
    // The sign is tested before the cast, so a negative number never becomes a key.
    m_actionKeys[size_t(action)] =
        stored && *stored >= 0 && isKnownKey(KeyId(*stored)) && !isReservedKey(KeyId(*stored)) ? KeyId(*stored)
                                                                                               : actionDefaultKey(action);
}

void KeyBindings::readScoreEntries(const QStringList &entries, bool (*scoreAllowed)(int)) {
    m_scoreKeys.clear();
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        // An entry like "65:20:1" splits into three parts and is skipped; the remaining entries
        // still load.
        if (parts.size() != 2) continue;
        bool keyOk = false, scoreOk = false;
        const qint64 key = parts[0].toLongLong(&keyOk, 10);
        const int score = parts[1].toInt(&scoreOk, 10);
        if (!keyOk || !scoreOk || key < 0 || !scoreAllowed(score)) continue;
        const KeyId id = KeyId(key);
        if (!isKnownKey(id) || actionFor(id) || isReservedKey(id)) continue;
        bindScore(id, score);
    }
}

// List order is kept, so reading the entries back restores the same sequence.
QStringList KeyBindings::scoreEntries() const {
    QStringList out;
    for (const auto &e : m_scoreKeys) out.append(QString::number(e.first) + QLatin1Char(':') + QString::number(e.second));
    return out;
}
