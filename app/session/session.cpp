#include "session.h"

#include "core/clock.h"
#include "core/app_paths.h"
#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"
#include "core/tasks.h"
#include "core/token_vault.h"
#include "rules/local_setup_entries.h"
#include "rules/x01.h"
#include "version.h"

#include <QQmlEngine>
#include <qcoro/qcorosignal.h>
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

Session::Session(QObject *parent, TokenVault vault) : QObject(parent), m_vault(std::move(vault)) {
    m_customQuickScores = quickScores20();
    connect(StoreNotice::instance(), &StoreNotice::changed, this, &Session::storeNoticeChanged);
}

QString Session::storeNotice() const { return StoreNotice::instance()->text(); }

void Session::dismissStoreNotice() { StoreNotice::instance()->dismiss(); }

Session::~Session() = default;

QString Session::defaultServerUrl() { return QStringLiteral(QUILLON_SITE_URL); }

void Session::setFixtureId(std::optional<int> id) {
    m_fixtureId = id;
    notify();
}

namespace {

// A restore write whose failure is logged and passed over: the field already
// holds the value for this run.
template <typename Write> void writeLogged(Write write) {
    try {
        write();
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Einstellung nicht gespeichert: ") + e.message());
    }
}

std::optional<int> asInt(std::optional<qint64> n) {
    if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
    return int(*n);
}

// Bounds on what restore takes from the store, far above anything the app
// writes: a value past them falls back like an unreadable one, and a list is
// cut, so that a damaged store cannot hold the start or a screen up.
constexpr qsizetype maxStoredText = 500;
constexpr qsizetype maxStoredEntries = 1000;
constexpr int maxBoard = 999; // the board chooser offers a chip for every board up to it

std::optional<QString> storedText(Preferences &prefs, const QString &key) {
    std::optional<QString> text = prefs.getText(key);
    if (text && text->size() > maxStoredText) return std::nullopt;
    return text;
}

// The first `count` entries of at most `length` characters; longer ones are dropped.
QStringList storedList(Preferences &prefs, const QString &key, qsizetype count, qsizetype length) {
    QStringList out;
    for (const QString &entry : prefs.getTextList(key).value_or(QStringList())) {
        if (out.size() == count) break;
        if (entry.size() <= length) out.append(entry);
    }
    return out;
}

} // namespace

QCoro::Task<> Session::restore() {
    // A store that cannot be read must not keep the spinner up: whatever fails
    // is logged, the fields keep their constructor values, and `ready` is set.
    const QPointer<Session> self(this);
    Preferences *prefs = co_await openStore();
    if (!self) co_return;
    if (prefs) {
        markFirstStart(*prefs);
        migrateServerUrl(*prefs);
        readLogin(*prefs);
        readQuickMode(*prefs, readQuickScores(*prefs));
        readDeviceSettings(*prefs);
        readFavoriteLeagues(*prefs);
        readActionKeys(*prefs);
        readScoreKeys(*prefs);
        co_await readToken(prefs);
        if (!self) co_return;
    }

    m_ready = true;
    notify();

    // The start screen is up already and follows `resuming`.
    if (m_savedToken) co_await resume();
}

void Session::holdKeyringUntilFirstFrame(int maxWaitMs) {
    m_keyringHeld = true;
    auto *wait = new ClockTimer(this);
    wait->setSingleShot(true);
    connect(wait, &ClockTimer::timeout, this, [this, wait] {
        wait->deleteLater();
        firstFrameShown();
    });
    wait->start(maxWaitMs);
}

void Session::firstFrameShown() {
    if (!m_keyringHeld) return;
    m_keyringHeld = false;
    emit keyringReleased();
}

QCoro::Task<> Session::keyringReachable() {
    if (m_keyringHeld) co_await qCoro(this, &Session::keyringReleased);
}

QCoro::Task<> Session::forgetTokenWhenReachable() {
    const QPointer<Session> self(this);
    co_await keyringReachable();
    if (self) co_await removeStoredToken();
}

QCoro::Task<Preferences *> Session::openStore() {
    Preferences *prefs = nullptr;
    try {
        prefs = co_await Preferences::obtain();
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Einstellungen nicht lesbar: ") + e.message());
        co_return nullptr;
    }
    if (!prefs->readable()) {
        StartLog::write(QStringLiteral("Einstellungen nicht lesbar: ") + prefs->filePath());
        co_return nullptr;
    }
    co_return prefs;
}

// On a first start the one-time hints count as seen. Both go to the disk in
// one write, in this order, and off the UI thread. Restore does not wait for
// the disk: they read back at once, and a start that ends before they are
// there is a first start again, with the same outcome.
void Session::markFirstStart(Preferences &prefs) {
    if (!prefs.keys().isEmpty()) return;
    QList<std::pair<QString, bool>> hints;
    hints.append({QString(PrefKeys::hintPalette), true});
    hints.append({QString(PrefKeys::hintCaller), true});
    detach([](QCoro::Task<> write) -> QCoro::Task<> {
        try {
            co_await std::move(write);
        } catch (const PreferencesError &e) {
            StartLog::write(QStringLiteral("Einstellung nicht gespeichert: ") + e.message());
        }
    }(prefs.writeBoolsInBackground(std::move(hints))));
}

// The two former default addresses become the current one, also in the store.
void Session::migrateServerUrl(Preferences &prefs) {
    m_serverUrl = storedText(prefs, PrefKeys::serverUrl).value_or(QString());
    if (m_serverUrl != QLatin1String(QUILLON_FORMER_URL_1) &&
        trimmedTrailingSlashes(m_serverUrl) != QLatin1String(QUILLON_FORMER_URL_2))
        return;
    m_serverUrl = defaultServerUrl();
    writeLogged([&] { prefs.writeText(PrefKeys::serverUrl, m_serverUrl); });
}

// Login name, board and venue of this device, and whether the token is kept.
void Session::readLogin(Preferences &prefs) {
    m_email = storedText(prefs, PrefKeys::email).value_or(QString());
    if (const auto board = asInt(prefs.getInt(PrefKeys::board)); board && *board >= 1 && *board <= maxBoard) m_board = *board;
    if (const auto venue = storedText(prefs, PrefKeys::venue)) m_venue = *venue;
    m_remember = prefs.getBool(PrefKeys::remember).value_or(false);
}

// The user's own quick scores: 11 parseable entries, or 9 that the last two
// of the "20" list complete. A score no visit can make was never stored by
// the quick-score dialog: such a list is invalid. True when the list was valid.
bool Session::readQuickScores(Preferences &prefs) {
    const auto stored = prefs.getTextList(PrefKeys::quickScores);
    if (!stored) return false;
    QList<int> values;
    for (const QString &entry : *stored) {
        const auto n = asInt(parseDecimal(entry));
        if (!n) continue;
        if (!isPossibleScore(*n)) return false;
        values.append(*n);
    }
    if (values.size() == 9) values << 140 << 180;
    if (values.size() != 11) return false;
    std::sort(values.begin(), values.end());
    m_customQuickScores = values;
    return true;
}

// A known stored mode is kept; otherwise "custom" when the user's list was
// valid, else "20". Not written back.
void Session::readQuickMode(Preferences &prefs, bool validList) {
    const QString mode = storedText(prefs, PrefKeys::quickMode).value_or(QString());
    if (mode == QLatin1String("20") || mode == QLatin1String("19") || mode == QLatin1String("custom"))
        m_device.quickMode = mode;
    else
        m_device.quickMode = validList ? QStringLiteral("custom") : DeviceSettings().quickMode;
}

// Local players, the last setup and the device settings; stored texts are
// taken as they are, within the bounds above. A name longer than any
// person's is dropped, and the list keeps its 100 newest names.
void Session::readDeviceSettings(Preferences &prefs) {
    m_localPlayers = storedList(prefs, PrefKeys::localPlayers, 100, maxPlayerNameLength);
    m_lastLocalSetup = boundedSetupEntries(prefs.getTextList(PrefKeys::lastLocalSetup).value_or(QStringList()));
    const DeviceSettings d;
    m_device.botSpeed = storedText(prefs, PrefKeys::botSpeed).value_or(d.botSpeed);
    m_device.inputMode = storedText(prefs, PrefKeys::inputMode).value_or(d.inputMode);
    m_device.showCheckout = prefs.getBool(PrefKeys::showCheckout).value_or(d.showCheckout);
    m_device.caller = prefs.getBool(PrefKeys::caller).value_or(d.caller);
    m_device.showPad = prefs.getBool(PrefKeys::showPad).value_or(d.showPad);
    m_device.minusUndo = prefs.getBool(PrefKeys::minusUndo).value_or(d.minusUndo);
    m_device.palette = storedText(prefs, PrefKeys::palette).value_or(d.palette);
}

// Every stored entry that is an integer, in stored order.
void Session::readFavoriteLeagues(Preferences &prefs) {
    m_favLeagues.clear();
    for (const QString &entry : storedList(prefs, PrefKeys::favLeagues, maxStoredEntries, maxStoredText))
        if (const auto n = asInt(parseDecimal(entry)); n && !m_favLeagues.contains(*n)) m_favLeagues.append(*n);
}

void Session::readActionKeys(Preferences &prefs) {
    for (ScorerAction a : kScorerActions) m_keys.readActionKey(a, prefs.getInt(actionPrefKey(a)));
}

// A score key's score is one that a visit can make.
void Session::readScoreKeys(Preferences &prefs) {
    m_keys.readScoreEntries(storedList(prefs, PrefKeys::scoreKeys, maxStoredEntries, maxStoredText), isPossibleScore);
}

// The kept token, only ever in protected storage, and only while "remember"
// holds; without a server address nothing is resumed and the token stays.
QCoro::Task<> Session::readToken(Preferences *prefs) {
    const QPointer<Session> self(this);
    if (!m_remember) {
        // Nothing is read, so `ready` does not wait for the keyring: a token
        // an earlier run kept goes once the keyring may be reached. A store
        // that never held a login (a first start) has nothing kept to remove,
        // and the start log says nothing of a keyring that is not there.
        if (prefs->contains(PrefKeys::remember) || prefs->contains(PrefKeys::legacyToken))
            detach(forgetTokenWhenReachable());
        co_return;
    }
    // `ready` waits for this read, and the start screen for `ready`: it goes
    // at once, while the first frame is made, rather than after it.
    const std::optional<QString> legacy = prefs->getText(PrefKeys::legacyToken);
    std::optional<QString> token = co_await moveLegacyToken(legacy);
    if (!token) {
        const TokenVault::Outcome read = co_await m_vault.read();
        if (read.ok)
            token = read.token;
        else
            StartLog::write(QStringLiteral("Anmeldung nicht gemerkt, kein Schlüsselbund erreichbar: ") + read.error);
    }
    if (!self) co_return;
    m_savedToken = m_serverUrl.isEmpty() ? std::nullopt : token;
}

// A token that an older installation left in the plain store counts as kept.
// It goes to protected storage first and leaves the plain store only once
// it is there, so that a missing keychain does not cost the kept login.
QCoro::Task<std::optional<QString>> Session::moveLegacyToken(std::optional<QString> legacy) {
    if (!legacy) co_return std::nullopt;
    co_await storeToken(*legacy);
    co_return legacy;
}

// --- derived ---

bool Session::keyboardLayout() const { return isDesktopPlatform() && !m_device.showPad; }

QList<int> Session::quickScores() const {
    if (m_device.quickMode == QLatin1String("19")) return quickScores19();
    if (m_device.quickMode == QLatin1String("custom")) return m_customQuickScores;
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
    if (board) return writeThrough(PrefKeys::board, qint64(*board));
    return removeThrough(PrefKeys::board);
}

QCoro::Task<> Session::setVenue(QString venue) {
    m_venue = venue;
    return writeThrough(PrefKeys::venue, venue);
}

QCoro::Task<> Session::setPalette(QString palette) {
    m_device.palette = palette;
    return writeThrough(PrefKeys::palette, palette);
}

QCoro::Task<> Session::setInputMode(QString mode) {
    m_device.inputMode = mode;
    return writeThrough(PrefKeys::inputMode, mode);
}

QCoro::Task<> Session::setBotSpeed(QString speed) {
    m_device.botSpeed = speed;
    return writeThrough(PrefKeys::botSpeed, speed);
}

QCoro::Task<> Session::setCaller(bool on) {
    m_device.caller = on;
    return writeThrough(PrefKeys::caller, on);
}

QCoro::Task<> Session::setShowCheckout(bool on) {
    m_device.showCheckout = on;
    return writeThrough(PrefKeys::showCheckout, on);
}

QCoro::Task<> Session::setMinusUndo(bool on) {
    m_device.minusUndo = on;
    return writeThrough(PrefKeys::minusUndo, on);
}

QCoro::Task<> Session::setShowPad(bool on) {
    m_device.showPad = on;
    return writeThrough(PrefKeys::showPad, on);
}

QCoro::Task<> Session::setQuickMode(QString mode) {
    m_device.quickMode = mode;
    return writeThrough(PrefKeys::quickMode, mode);
}

QCoro::Task<> Session::setQuickScore(int index, int score) {
    if (index < 0 || index >= m_customQuickScores.size()) co_return;
    m_customQuickScores[index] = score;
    std::sort(m_customQuickScores.begin(), m_customQuickScores.end());
    co_await writeThrough(PrefKeys::quickScores, decimalTexts(m_customQuickScores));
}

QCoro::Task<> Session::resetQuickScores() {
    m_customQuickScores = quickScores20();
    return removeThrough(PrefKeys::quickScores);
}

QCoro::Task<> Session::setKey(ScorerAction action, KeyId key) {
    // A key bound to an action has no score.
    if (m_keys.bindAction(action, key)) co_await saveScoreKeys();
    // All six bindings are stored, the swapped one among them.
    co_await keep(QStringLiteral("Tastenbelegung"), [keys = m_keys.actionKeys()](Preferences *p) {
        for (ScorerAction a : kScorerActions) p->writeInt(actionPrefKey(a), qint64(keys[size_t(a)]));
    });
}

QCoro::Task<> Session::resetKeys() {
    m_keys.resetActions();
    return keep(QStringLiteral("Tastenbelegung"), [](Preferences *p) {
        for (ScorerAction a : kScorerActions) p->removeKey(actionPrefKey(a));
    });
}

QCoro::Task<> Session::setScoreKey(KeyId key, int score, std::optional<KeyId> previous) {
    m_keys.bindScore(key, score, previous);
    co_await saveScoreKeys();
}

QCoro::Task<> Session::removeScoreKey(KeyId key) {
    m_keys.removeScore(key);
    co_await saveScoreKeys();
}

QCoro::Task<> Session::saveScoreKeys() { return writeThrough(PrefKeys::scoreKeys, m_keys.scoreEntries()); }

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

QCoro::Task<> Session::saveLocalPlayers() { return writeThrough(PrefKeys::localPlayers, m_localPlayers); }

// Stored without telling the listeners: nothing on screen shows it.
QCoro::Task<> Session::setLastLocalSetup(QStringList entries) {
    m_lastLocalSetup = entries;
    return writeThrough(PrefKeys::lastLocalSetup, entries, false);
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
    return writeThrough(PrefKeys::favLeagues, decimalTexts(m_favLeagues));
}

// The write-through of every setter: the field has changed already; the new
// value goes to the store, and only then are the listeners told. A store that
// refuses the write is logged, and the window says so once (StoreNotice); the
// listeners are told all the same, so that the screen shows what the Session
// holds for this run.
QCoro::Task<> Session::keep(QString what, std::function<void(Preferences *)> write, bool notifyAfter) {
    const QPointer<Session> self(this);
    try {
        write(co_await Preferences::obtain());
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Einstellung „%1“ nicht gespeichert: %2").arg(what, e.message()));
    }
    if (self && notifyAfter) notify();
}

template <typename V> QCoro::Task<> Session::writeThrough(QString key, V value, bool notifyAfter) {
    return keep(
        key,
        [key, value](Preferences *p) {
            if constexpr (std::is_same_v<V, bool>)
                p->writeBool(key, value);
            else if constexpr (std::is_same_v<V, qint64>)
                p->writeInt(key, value);
            else if constexpr (std::is_same_v<V, QStringList>)
                p->writeTextList(key, value);
            else
                p->writeText(key, value);
        },
        notifyAfter);
}

QCoro::Task<> Session::removeThrough(QString key) {
    return keep(key, [key](Preferences *p) { p->removeKey(key); });
}

// A plain-text token of an older installation goes once the token is kept
// protected, or once no token is to be kept at all.
void Session::dropLegacyToken() {
    try {
        Preferences *prefs = Preferences::instance();
        if (prefs->contains(PrefKeys::legacyToken)) prefs->removeKey(PrefKeys::legacyToken);
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Einstellung nicht gespeichert: ") + e.message());
    }
}

QCoro::Task<bool> Session::storeToken(QString token) {
    const TokenVault::Outcome out = co_await m_vault.write(token);
    if (!out.ok) {
        StartLog::write(QStringLiteral("Anmeldung nicht gemerkt, kein Schlüsselbund erreichbar: ") + out.error);
        co_return false;
    }
    dropLegacyToken();
    co_return true;
}

QCoro::Task<bool> Session::removeStoredToken() {
    dropLegacyToken();
    const TokenVault::Outcome out = co_await m_vault.remove();
    if (!out.ok) StartLog::write(QStringLiteral("Gemerkte Anmeldung nicht entfernt: ") + out.error);
    co_return out.ok;
}
