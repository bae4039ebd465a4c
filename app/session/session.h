#pragma once
// The one app-wide state object: login, device settings, key bindings,
// remembered local players, the last local setup and favourite leagues.
// Every setter changes its field, awaits the store write of its key and only
// then notifies listeners (the `changed` signal). A write that the store
// refuses is logged and shown once (`storeNotice`); the listeners are told
// all the same, so that no screen shows other than what the Session holds.

#include "core/hotkeys.h"
#include "core/key_bindings.h"
#include "core/token_vault.h"
#include "device_settings.h"

#include <QJSValue>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class Api;
class Preferences;
class QQmlEngine;
class ClockTimer;

// The quick-score lists of the pads.
const QList<int> &quickScores20();
const QList<int> &quickScores19();

class Session : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Sitzung entsteht beim Start.")
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString serverUrl READ serverUrl NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QVariant board READ boardValue NOTIFY changed)
    Q_PROPERTY(QVariant venue READ venueValue NOTIFY changed)
    Q_PROPERTY(bool remember READ remember NOTIFY changed)
    Q_PROPERTY(bool hasSavedToken READ hasSavedToken NOTIFY changed)
    Q_PROPERTY(bool resuming READ resuming NOTIFY changed)
    Q_PROPERTY(QString resumeError READ resumeErrorText NOTIFY changed)
    Q_PROPERTY(QString palette READ palette NOTIFY changed)
    Q_PROPERTY(bool showCheckout READ showCheckout NOTIFY changed)
    Q_PROPERTY(bool caller READ caller NOTIFY changed)
    Q_PROPERTY(bool showPad READ showPad NOTIFY changed)
    Q_PROPERTY(bool minusUndo READ minusUndo NOTIFY changed)
    Q_PROPERTY(QString inputMode READ inputMode NOTIFY changed)
    Q_PROPERTY(QString botSpeed READ botSpeed NOTIFY changed)
    Q_PROPERTY(QString quickMode READ quickMode NOTIFY changed)
    Q_PROPERTY(QList<int> quickScores READ quickScores NOTIFY changed)
    Q_PROPERTY(bool keyboardLayout READ keyboardLayout NOTIFY changed)
    Q_PROPERTY(bool dartInput READ dartInput NOTIFY changed)
    Q_PROPERTY(QStringList localPlayers READ localPlayers NOTIFY changed)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(bool loginRefused READ loginRefused NOTIFY changed)
    Q_PROPERTY(QString userName READ userNameOrEmpty NOTIFY changed)
    Q_PROPERTY(QString role READ roleOrEmpty NOTIFY changed)
    // What the window tells the user when settings are not kept as they
    // should be; empty while the store does its job.
    Q_PROPERTY(QString storeNotice READ storeNotice NOTIFY storeNoticeChanged)

public:
    using ScoreKeys = KeyBindings::ScoreKeys;

    // The kept login lives in `vault` (the app's own keychain entry by default).
    explicit Session(QObject *parent = nullptr, TokenVault vault = TokenVault());
    ~Session() override;

    // Loads every key once. Sets `ready` whatever the store does.
    QCoro::Task<> restore();
    // Restore removes a token that is no longer kept only once the window
    // has shown its first frame, or `maxWaitMs` went by without one. A kept
    // login is read at once, on the keyring's own thread: `ready`, and with
    // it the start screen, waits for it. Without this call the removal goes
    // at once as well.
    void holdKeyringUntilFirstFrame(int maxWaitMs = 500);
    void firstFrameShown();

    // Fields.
    bool ready() const { return m_ready; }
    QString serverUrl() const { return m_serverUrl; }
    QString email() const { return m_email; }
    std::optional<int> board() const { return m_board; }
    std::optional<int> fixtureId() const { return m_fixtureId; }
    void setFixtureId(std::optional<int> id); // memory only, owned by the board screen
    std::optional<QString> venue() const { return m_venue; }
    bool remember() const { return m_remember; }
    std::optional<QString> savedToken() const { return m_savedToken; }
    bool hasSavedToken() const { return m_savedToken.has_value(); }
    bool resuming() const { return m_resuming; }
    std::optional<QString> resumeError() const { return m_resumeError; }
    const KeyBindings &keys() const { return m_keys; }
    const std::array<KeyId, 6> &actionKeys() const { return m_keys.actionKeys(); }
    KeyId actionKey(ScorerAction action) const { return m_keys.actionKey(action); }
    const ScoreKeys &scoreKeys() const { return m_keys.scoreKeys(); }
    std::optional<int> scoreFor(KeyId key) const { return m_keys.scoreFor(key); }
    const DeviceSettings &device() const { return m_device; }
    bool showCheckout() const { return m_device.showCheckout; }
    bool caller() const { return m_device.caller; }
    bool showPad() const { return m_device.showPad; }
    QString palette() const { return m_device.palette; }
    bool minusUndo() const { return m_device.minusUndo; }
    QString inputMode() const { return m_device.inputMode; }
    QString botSpeed() const { return m_device.botSpeed; }
    QStringList lastLocalSetup() const { return m_lastLocalSetup; }
    QStringList localPlayers() const { return m_localPlayers; }
    QList<int> favLeagues() const { return m_favLeagues; }
    bool isFavoriteLeague(int id) const { return m_favLeagues.contains(id); }
    QString quickMode() const { return m_device.quickMode; }
    QList<int> customQuickScores() const { return m_customQuickScores; }

    // Derived.
    std::optional<ScorerAction> actionFor(KeyId key) const { return m_keys.actionFor(key); }
    bool dartInput() const { return m_device.inputMode == QLatin1String("darts"); }
    bool keyboardLayout() const;
    int botDartDelay() const { return DeviceSettings::botDartDelay(m_device.botSpeed); } // milliseconds
    QList<int> quickScores() const;
    QStringList lastPlayerNames() const;

    // Setters: field first, then the awaited store write, then the notification.
    QCoro::Task<> setBoard(std::optional<int> board);
    QCoro::Task<> setVenue(QString venue);
    QCoro::Task<> setPalette(QString palette);
    QCoro::Task<> setInputMode(QString mode);
    QCoro::Task<> setBotSpeed(QString speed);
    QCoro::Task<> setCaller(bool on);
    QCoro::Task<> setShowCheckout(bool on);
    QCoro::Task<> setMinusUndo(bool on);
    QCoro::Task<> setShowPad(bool on);
    QCoro::Task<> setQuickMode(QString mode);
    QCoro::Task<> setQuickScore(int index, int score);
    QCoro::Task<> resetQuickScores();
    QCoro::Task<> setKey(ScorerAction action, KeyId key);
    QCoro::Task<> resetKeys();
    QCoro::Task<> setScoreKey(KeyId key, int score, std::optional<KeyId> previous = std::nullopt);
    QCoro::Task<> removeScoreKey(KeyId key);
    QCoro::Task<> addLocalPlayers(QStringList names);
    QCoro::Task<> removeLocalPlayer(QString name);
    QCoro::Task<> setLastLocalSetup(QStringList entries);
    QCoro::Task<> setLastPlayerNames(QStringList names);
    QCoro::Task<> toggleFavoriteLeague(int id);

    QString storeNotice() const;
    Q_INVOKABLE void dismissStoreNotice();

    // The token in protected storage. Failures are logged, never thrown: the
    // login on this device stays valid when the keychain does not answer.
    QCoro::Task<bool> storeToken(QString token);
    QCoro::Task<bool> removeStoredToken();

    static QString defaultServerUrl();

    // --- Login, resume, token renewal and logout (session_login.cpp) ---
    // Logged in means `api` is set; `user` is then set too. The Api belongs to
    // the Session until logout; hold it in a QPointer across awaits.
    Api *api() const { return m_api; }
    const std::optional<QJsonObject> &user() const { return m_user; }
    bool loggedIn() const { return m_api != nullptr; }
    // Logged in, but the server no longer takes the token: the screens offer
    // to log in again. Ends with the next login, resume or logout.
    bool loginRefused() const { return m_api != nullptr && m_loginRefused; }

    // Getters on the user record, all safe while logged out. A member of
    // another JSON type than expected fails with ApiTypeError (a record that
    // was taken has none).
    QString userName() const;
    QString role() const;
    bool isTeamUser() const;
    bool isClubAdmin() const;
    bool canManage() const;
    QSet<int> teamIds() const;
    std::optional<int> clubId() const;
    QString clubName() const;
    QList<QJsonObject> myTeams() const;
    QStringList venues() const;
    std::optional<QString> activeVenue() const;
    int clubBoards() const;
    QString adminUrl() const;
    // A record whose members are not of the types the getters read is refused
    // where it arrives (login, resume, reload) with ApiTypeError, so that no
    // getter fails on a Session that is logged in.
    static void checkUserRecord(const QJsonObject &user);

    // Fails with what the server or the address check says; on failure the
    // Session is unchanged. A login that was to be kept but that protected
    // storage did not take is a login all the same: `remember` becomes false,
    // and `loginNotKept` is emitted before the listeners are told.
    QCoro::Task<> login(QString address, QString name, QString password, bool remember);
    // Reconnects with the kept token; server errors become `resumeError`.
    QCoro::Task<> resume();
    QCoro::Task<> forgetSaved();
    // Never fails; a reply for an Api that is no longer ours is ignored.
    QCoro::Task<> renewToken();
    // Takes the token of a reply that changed the credentials, when it has one.
    QCoro::Task<> adoptToken(QJsonValue reply);
    // Reloads the user record (keeping the old one on failure), then renews the token.
    QCoro::Task<> refreshUser();
    QCoro::Task<> logout();

    // On the clock, so a test steps the six hours.
    static constexpr int renewPeriodMs = 21600 * 1000;

    // notifyListeners
    void notify() { emit changed(); }

Q_SIGNALS:
    void changed();
    void storeNoticeChanged();
    void keyringReleased();
    void loginNotKept();

private:
    QVariant boardValue() const { return m_board ? QVariant(*m_board) : QVariant(); }
    QVariant venueValue() const { return m_venue ? QVariant(*m_venue) : QVariant(); }
    QString resumeErrorText() const { return m_resumeError.value_or(QString()); }
    // Restore, step by step.
    QCoro::Task<Preferences *> openStore();
    void markFirstStart(Preferences &prefs);
    void migrateServerUrl(Preferences &prefs);
    void readLogin(Preferences &prefs);
    bool readQuickScores(Preferences &prefs);
    void readQuickMode(Preferences &prefs, bool validList);
    void readDeviceSettings(Preferences &prefs);
    void readFavoriteLeagues(Preferences &prefs);
    void readActionKeys(Preferences &prefs);
    void readScoreKeys(Preferences &prefs);
    QCoro::Task<> keyringReachable();
    QCoro::Task<> forgetTokenWhenReachable();
    QCoro::Task<> readToken(Preferences *prefs);
    QCoro::Task<std::optional<QString>> moveLegacyToken(std::optional<QString> legacy);
    void dropLegacyToken();

    template <typename V> QCoro::Task<> writeThrough(QString key, V value, bool notifyAfter = true);
    QCoro::Task<> removeThrough(QString key);
    QCoro::Task<> keep(QString what, std::function<void(Preferences *)> write, bool notifyAfter = true);
    QCoro::Task<> saveScoreKeys();
    QCoro::Task<> saveLocalPlayers();
    void startRenewTimer();
    void replaceApi(Api *api);
    void onTokenRefused(const Api *api, const QString &path);
    QCoro::Task<> checkToken();
    QString userNameOrEmpty() const;
    QString roleOrEmpty() const;

    bool m_ready = false;
    TokenVault m_vault;
    bool m_keyringHeld = false;
    QString m_serverUrl;
    QString m_email;
    std::optional<int> m_board;
    std::optional<int> m_fixtureId;
    std::optional<QString> m_venue;
    bool m_remember = false;
    std::optional<QString> m_savedToken;
    bool m_resuming = false;
    std::optional<QString> m_resumeError;
    KeyBindings m_keys;
    DeviceSettings m_device;
    QStringList m_lastLocalSetup;
    QStringList m_localPlayers;
    QList<int> m_favLeagues;
    QList<int> m_customQuickScores;
    Api *m_api = nullptr;
    bool m_loginRefused = false;
    bool m_checkingToken = false;
    std::optional<QJsonObject> m_user;
    ClockTimer *m_renewTimer = nullptr; // from the first login or resume on, never stopped
};
