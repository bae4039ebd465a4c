#include "session.h"

#include "core/app_paths.h"
#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"
#include "core/tasks.h"
#include "core/token_vault.h"
#include "rules/local_setup_entries.h"
#include "version.h"

#include <QQmlEngine>
#include <algorithm>

namespace {

QString actionPrefKey(ScorerAction a) { return PrefKeys::actionKey(actionName(a)); }

std::optional<qint64> parseDecimal(const QString &text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

QStringList decimalTexts(const QList<int> &values) {
    QStringList out;
    for (int v : values) out.append(QString::number(v));
    return out;
}

QString trimmedTrailingSlashes(QString s) {
    while (s.endsWith(QLatin1Char('/'))) s.chop(1);
    return s;
}

} // namespace

const QList<int> &quickScores20() {
    static const QList<int> list{26, 41, 45, 55, 60, 81, 85, 100, 121, 140, 180};
    return list;
}

const QList<int> &quickScores19() {
    static const QList<int> list{26, 41, 45, 57, 76, 79, 83, 95, 114, 133, 171};
    return list;
}

Session::Session(QObject *parent) : QObject(parent), m_showPad(!isDesktopPlatform()) {
    for (ScorerAction a : kScorerActions) m_actionKeys[size_t(a)] = actionDefaultKey(a);
    m_customQuickScores = quickScores20();
}

Session::~Session() = default;

QString Session::defaultServerUrl() { return QStringLiteral(QUILLON_SITE_URL); }

void Session::setFixtureId(std::optional<int> id) {
    m_fixtureId = id;
    notify();
}

QCoro::Task<> Session::restore() {
    // A store that cannot be read must not keep the spinner up: whatever fails
    // is logged, the field keeps its constructor value, and `ready` is set.
    Preferences *prefs = nullptr;
    try {
        prefs = co_await Preferences::obtain();
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Einstellungen nicht lesbar: ") + e.message());
    }
    if (prefs && !prefs->readable()) {
        StartLog::write(QStringLiteral("Einstellungen nicht lesbar: ") + prefs->filePath());
        prefs = nullptr;
    }
    auto tryWrite = [](auto &&write) {
        try {
            write();
        } catch (const PreferencesError &e) {
            StartLog::write(QStringLiteral("Einstellung nicht gespeichert: ") + e.message());
        }
    };

    if (prefs) {
        // 2. First start.
        if (prefs->keys().isEmpty()) {
            tryWrite([&] { prefs->writeBool(PrefKeys::hintPalette, true); });
            tryWrite([&] { prefs->writeBool(PrefKeys::hintCaller, true); });
        }
        // 3. Server address, with the two former defaults migrated.
        m_serverUrl = prefs->getText(PrefKeys::serverUrl).value_or(QString());
        if (m_serverUrl == QLatin1String(QUILLON_FORMER_URL_1) ||
            trimmedTrailingSlashes(m_serverUrl) == QLatin1String(QUILLON_FORMER_URL_2)) {
            m_serverUrl = defaultServerUrl();
            tryWrite([&] { prefs->writeText(PrefKeys::serverUrl, m_serverUrl); });
        }
        // 4.-6.
        m_email = prefs->getText(PrefKeys::email).value_or(QString());
        if (const auto b = prefs->getInt(PrefKeys::board); b && *b >= INT_MIN && *b <= INT_MAX) m_board = int(*b);
        if (const auto v = prefs->getText(PrefKeys::venue)) m_venue = *v;
        m_remember = prefs->getBool(PrefKeys::remember).value_or(false);
        // 7. Quick scores.
        bool validList = false;
        if (const auto stored = prefs->getTextList(PrefKeys::quickScores)) {
            QList<int> values;
            for (const QString &entry : *stored)
                if (const auto n = parseDecimal(entry); n && *n >= INT_MIN && *n <= INT_MAX) values.append(int(*n));
            if (values.size() == 9) values << 140 << 180;
            if (values.size() == 11) {
                std::sort(values.begin(), values.end());
                m_customQuickScores = values;
                validList = true;
            }
        }
        // 8.
        const QString mode = prefs->getText(PrefKeys::quickMode).value_or(QString());
        if (mode == QLatin1String("20") || mode == QLatin1String("19") || mode == QLatin1String("custom"))
            m_quickMode = mode;
        else
            m_quickMode = validList ? QStringLiteral("custom") : QStringLiteral("20");
        // 9.-10.
        m_localPlayers = prefs->getTextList(PrefKeys::localPlayers).value_or(QStringList());
        m_lastLocalSetup = prefs->getTextList(PrefKeys::lastLocalSetup).value_or(QStringList());
        m_botSpeed = prefs->getText(PrefKeys::botSpeed).value_or(QStringLiteral("normal"));
        m_inputMode = prefs->getText(PrefKeys::inputMode).value_or(QStringLiteral("total"));
        m_showCheckout = prefs->getBool(PrefKeys::showCheckout).value_or(false);
        m_caller = prefs->getBool(PrefKeys::caller).value_or(true);
        m_showPad = prefs->getBool(PrefKeys::showPad).value_or(!isDesktopPlatform());
        m_minusUndo = prefs->getBool(PrefKeys::minusUndo).value_or(true);
        m_palette = prefs->getText(PrefKeys::palette).value_or(QStringLiteral("blue"));
        // 11.
        m_favLeagues.clear();
        for (const QString &entry : prefs->getTextList(PrefKeys::favLeagues).value_or(QStringList()))
            if (const auto n = parseDecimal(entry); n && *n >= INT_MIN && *n <= INT_MAX && !m_favLeagues.contains(int(*n)))
                m_favLeagues.append(int(*n));
        // 12. Action keys.
        for (ScorerAction a : kScorerActions) {
            const auto stored = prefs->getInt(actionPrefKey(a));
            m_actionKeys[size_t(a)] = stored && *stored >= 0 && isKnownKey(KeyId(*stored)) ? KeyId(*stored) : actionDefaultKey(a);
        }
        // 13. Score keys.
        m_scoreKeys.clear();
        for (const QString &entry : prefs->getTextList(PrefKeys::scoreKeys).value_or(QStringList())) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            if (parts.size() != 2) continue;
            const auto key = parseDecimal(parts[0]);
            const auto score = parseDecimal(parts[1]);
            if (!key || !score || *key < 0 || *score < INT_MIN || *score > INT_MAX) continue;
            const KeyId id = KeyId(*key);
            if (!isKnownKey(id) || actionFor(id) || isReservedKey(id)) continue;
            auto it = std::find_if(m_scoreKeys.begin(), m_scoreKeys.end(), [id](const auto &e) { return e.first == id; });
            if (it != m_scoreKeys.end())
                it->second = int(*score);
            else
                m_scoreKeys.append({id, int(*score)});
        }
        // 14. Token: only ever in protected storage. A token that an older
        // installation left in the plain store moves there first.
        const std::optional<QString> legacy = prefs->getText(PrefKeys::legacyToken);
        if (prefs->contains(PrefKeys::legacyToken)) tryWrite([&] { prefs->removeKey(PrefKeys::legacyToken); });
        if (!m_remember) {
            co_await removeStoredToken();
        } else {
            std::optional<QString> token;
            if (legacy) {
                if (co_await storeToken(*legacy)) token = legacy;
            } else {
                const TokenVault::Outcome read = co_await TokenVault::read();
                if (read.ok)
                    token = read.token;
                else
                    StartLog::write(QStringLiteral("Anmeldung nicht gemerkt, kein Schlüsselbund erreichbar: ") + read.error);
            }
            m_savedToken = m_serverUrl.isEmpty() ? std::nullopt : token;
        }
    }

    // 15.
    m_ready = true;
    notify();

    // 16. The start screen is up already and follows `resuming`.
    if (m_savedToken) co_await resume();
}

// --- derived ---

std::optional<int> Session::scoreFor(KeyId key) const {
    for (const auto &e : m_scoreKeys)
        if (e.first == key) return e.second;
    return std::nullopt;
}

std::optional<ScorerAction> Session::actionFor(KeyId key) const {
    for (ScorerAction a : kScorerActions)
        if (m_actionKeys[size_t(a)] == key) return a;
    return std::nullopt;
}

bool Session::keyboardLayout() const { return isDesktopPlatform() && !m_showPad; }

int Session::botDartDelay() const {
    if (m_botSpeed == QLatin1String("fast")) return 350;
    if (m_botSpeed == QLatin1String("slow")) return 1400;
    return 800;
}

QList<int> Session::quickScores() const {
    if (m_quickMode == QLatin1String("19")) return quickScores19();
    if (m_quickMode == QLatin1String("custom")) return m_customQuickScores;
    return quickScores20();
}

QStringList Session::lastPlayerNames() const {
    QStringList names;
    for (const QString &e : m_lastLocalSetup)
        if (e.startsWith(QLatin1String("name:"))) names.append(e.mid(5));
    return names;
}

// --- setters ---

QCoro::Task<> Session::setBoard(std::optional<int> board) {
    m_board = board;
    Preferences *p = co_await Preferences::obtain();
    if (board)
        co_await p->setInt(PrefKeys::board, *board);
    else
        co_await p->remove(PrefKeys::board);
    notify();
}

QCoro::Task<> Session::setVenue(QString venue) {
    m_venue = venue;
    co_await (co_await Preferences::obtain())->setText(PrefKeys::venue, venue);
    notify();
}

QCoro::Task<> Session::setPalette(QString palette) {
    m_palette = palette;
    co_await (co_await Preferences::obtain())->setText(PrefKeys::palette, palette);
    notify();
}

QCoro::Task<> Session::setInputMode(QString mode) {
    m_inputMode = mode;
    co_await (co_await Preferences::obtain())->setText(PrefKeys::inputMode, mode);
    notify();
}

QCoro::Task<> Session::setBotSpeed(QString speed) {
    m_botSpeed = speed;
    co_await (co_await Preferences::obtain())->setText(PrefKeys::botSpeed, speed);
    notify();
}

QCoro::Task<> Session::setCaller(bool on) {
    m_caller = on;
    co_await (co_await Preferences::obtain())->setBool(PrefKeys::caller, on);
    notify();
}

QCoro::Task<> Session::setShowCheckout(bool on) {
    m_showCheckout = on;
    co_await (co_await Preferences::obtain())->setBool(PrefKeys::showCheckout, on);
    notify();
}

QCoro::Task<> Session::setMinusUndo(bool on) {
    m_minusUndo = on;
    co_await (co_await Preferences::obtain())->setBool(PrefKeys::minusUndo, on);
    notify();
}

QCoro::Task<> Session::setShowPad(bool on) {
    m_showPad = on;
    co_await (co_await Preferences::obtain())->setBool(PrefKeys::showPad, on);
    notify();
}

QCoro::Task<> Session::setQuickMode(QString mode) {
    m_quickMode = mode;
    co_await (co_await Preferences::obtain())->setText(PrefKeys::quickMode, mode);
    notify();
}

QCoro::Task<> Session::setQuickScore(int index, int score) {
    if (index < 0 || index >= m_customQuickScores.size()) co_return;
    m_customQuickScores[index] = score;
    std::sort(m_customQuickScores.begin(), m_customQuickScores.end());
    co_await (co_await Preferences::obtain())->setTextList(PrefKeys::quickScores, decimalTexts(m_customQuickScores));
    notify();
}

QCoro::Task<> Session::resetQuickScores() {
    m_customQuickScores = quickScores20();
    co_await (co_await Preferences::obtain())->remove(PrefKeys::quickScores);
    notify();
}

QCoro::Task<> Session::setKey(ScorerAction action, KeyId key) {
    // 1.-2. Swap with the action that holds the key, so none is left without one.
    if (const auto other = actionFor(key); other && *other != action)
        m_actionKeys[size_t(*other)] = m_actionKeys[size_t(action)];
    m_actionKeys[size_t(action)] = key;
    // 3. A key bound to an action has no score.
    const auto it = std::find_if(m_scoreKeys.begin(), m_scoreKeys.end(), [key](const auto &e) { return e.first == key; });
    if (it != m_scoreKeys.end()) {
        m_scoreKeys.erase(it);
        co_await saveScoreKeys();
    }
    // 4.-5.
    Preferences *p = co_await Preferences::obtain();
    for (ScorerAction a : kScorerActions) co_await p->setInt(actionPrefKey(a), qint64(m_actionKeys[size_t(a)]));
    notify();
}

QCoro::Task<> Session::resetKeys() {
    Preferences *p = co_await Preferences::obtain();
    for (ScorerAction a : kScorerActions) {
        m_actionKeys[size_t(a)] = actionDefaultKey(a);
        co_await p->remove(actionPrefKey(a));
    }
    notify();
}

QCoro::Task<> Session::setScoreKey(KeyId key, int score, std::optional<KeyId> previous) {
    const bool replacePrevious = previous && *previous != key && scoreFor(*previous).has_value();
    if (replacePrevious) {
        ScoreKeys rebuilt;
        for (const auto &e : m_scoreKeys) {
            if (e.first == *previous)
                rebuilt.append({key, score});
            else if (e.first != key)
                rebuilt.append(e);
        }
        m_scoreKeys = rebuilt;
    } else {
        auto it = std::find_if(m_scoreKeys.begin(), m_scoreKeys.end(), [key](const auto &e) { return e.first == key; });
        if (it != m_scoreKeys.end())
            it->second = score;
        else
            m_scoreKeys.append({key, score});
    }
    co_await saveScoreKeys();
}

QCoro::Task<> Session::removeScoreKey(KeyId key) {
    m_scoreKeys.removeIf([key](const auto &e) { return e.first == key; });
    co_await saveScoreKeys();
}

QStringList Session::encodeScoreKeys() const {
    QStringList out;
    for (const auto &e : m_scoreKeys) out.append(QString::number(e.first) + QLatin1Char(':') + QString::number(e.second));
    return out;
}

QCoro::Task<> Session::saveScoreKeys() {
    co_await (co_await Preferences::obtain())->setTextList(PrefKeys::scoreKeys, encodeScoreKeys());
    notify();
}

QCoro::Task<> Session::addLocalPlayers(QStringList names) {
    QStringList fresh;
    for (const QString &n : names) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) fresh.append(t);
    }
    if (fresh.isEmpty()) co_return;
    QStringList lower;
    for (const QString &n : fresh) lower.append(n.toLower());
    QStringList list = fresh;
    for (const QString &old : m_localPlayers)
        if (!lower.contains(old.toLower())) list.append(old);
    if (list.size() > 100) list = list.mid(0, 100);
    m_localPlayers = list;
    co_await saveLocalPlayers();
}

QCoro::Task<> Session::removeLocalPlayer(QString name) {
    m_localPlayers.removeAll(name);
    co_await saveLocalPlayers();
}

QCoro::Task<> Session::saveLocalPlayers() {
    co_await (co_await Preferences::obtain())->setTextList(PrefKeys::localPlayers, m_localPlayers);
    notify();
}

QCoro::Task<> Session::setLastLocalSetup(QStringList entries) {
    m_lastLocalSetup = entries;
    co_await (co_await Preferences::obtain())->setTextList(PrefKeys::lastLocalSetup, entries);
}

QCoro::Task<> Session::setLastPlayerNames(QStringList names) {
    // The handicap starts follow their seats, so none lands on another player.
    co_await setLastLocalSetup(withPlayerNames(m_lastLocalSetup, names));
}

QCoro::Task<> Session::toggleFavoriteLeague(int id) {
    if (m_favLeagues.contains(id))
        m_favLeagues.removeAll(id);
    else
        m_favLeagues.append(id);
    co_await (co_await Preferences::obtain())->setTextList(PrefKeys::favLeagues, decimalTexts(m_favLeagues));
    notify();
}

void Session::choosePalette(const QString &palette) { detach(setPalette(palette)); }

QCoro::Task<bool> Session::storeToken(QString token) {
    const TokenVault::Outcome out = co_await TokenVault::write(token);
    if (!out.ok) StartLog::write(QStringLiteral("Anmeldung nicht gemerkt, kein Schlüsselbund erreichbar: ") + out.error);
    co_return out.ok;
}

QCoro::Task<bool> Session::removeStoredToken() {
    const TokenVault::Outcome out = co_await TokenVault::remove();
    if (!out.ok) StartLog::write(QStringLiteral("Gemerkte Anmeldung nicht entfernt: ") + out.error);
    co_return out.ok;
}
