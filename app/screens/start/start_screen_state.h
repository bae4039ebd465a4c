#pragma once
// The start screen: local games, the league, the settings; in the background
// the update check, and once per installation the caller hint.

#include "server/update_check.h"
#include "ui/screen_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

class Session;

// The subtitle of the settings card, parts joined by " · ".
QString settingsSubtitle(const Session *session);

class StartScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY updateChanged)
    Q_PROPERTY(QString infoTooltip READ infoTooltip NOTIFY updateChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(QString leagueTitle READ leagueTitle NOTIFY changed)
    Q_PROPERTY(QString leagueIcon READ leagueIcon NOTIFY changed)
    Q_PROPERTY(QString leagueSubtitle READ leagueSubtitle NOTIFY changed)
    Q_PROPERTY(QString settingsSubtitle READ settingsSubtitleText NOTIFY changed)
public:
    using ScreenState::ScreenState;

    const std::optional<AppUpdate> &update() const { return m_update; }
    bool hasUpdate() const { return m_update.has_value(); }
    QString infoTooltip() const { return hasUpdate() ? QStringLiteral("Update verfügbar") : QStringLiteral("Was ist neu"); }
    bool loggedIn() const;
    QString leagueTitle() const;
    QString leagueIcon() const;
    QString leagueSubtitle() const;
    QString settingsSubtitleText() const { return settingsSubtitle(session()); }

    Q_INVOKABLE void openLocalMode();
    Q_INVOKABLE void openLeague();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openAppInfo();

    // The background work of one start: the update, then the caller hint.
    QCoro::Task<> startup();
    QCoro::Task<> lookForUpdate();
    // True when the hint was shown.
    QCoro::Task<bool> callerHint();
    // Set once the background work of this start is over.
    bool startupDone() const { return m_startupDone; }

Q_SIGNALS:
    void updateChanged();

protected:
    void started() override;

private:
    bool isCurrentPage() const;
    QCoro::Task<> inWindow();
    void prepareAfterFirstFrame();
    std::optional<AppUpdate> m_update;
    bool m_startupDone = false;
};

// The league gate: the areas when logged in, the login form when no login was
// kept, else the resume view with its two ways on.
class LeagueGateState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString page READ page NOTIFY changed)
    Q_PROPERTY(bool resuming READ resuming NOTIFY changed)
    Q_PROPERTY(QString resumeError READ resumeError NOTIFY changed)
public:
    using ScreenState::ScreenState;
    // "areas", "login" or "resume".
    QString page() const;
    bool resuming() const;
    QString resumeError() const;
    Q_INVOKABLE void retry();
    Q_INVOKABLE void forget();
};
