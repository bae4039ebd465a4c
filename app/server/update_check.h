#pragma once
// The update check: the update feed on the product's web site, read through
// the same request path as the league server client, and the postponed build
// of this run. The download of the installer is installer_download; the
// dialogs around both live with the app info.

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// An available Windows update, as the feed offers it.
struct AppUpdate {
    QString version;
    int build = 0;
    QString notes;
    QString url;
    std::optional<qint64> size;
    bool operator==(const AppUpdate &) const = default;
};

// None unless the feed is an object with an integer "build" above the
// installed one, a text "version" and a plain "*.exe" file name.
std::optional<AppUpdate> parseWindowsUpdate(const QJsonValue &feed, int installedBuild);

// Reads the feed; never fails: every failure gives none and a line in the
// start log. Only Windows gets an update, since the feed offers Windows installers.
QCoro::Task<std::optional<AppUpdate>> checkForUpdate();

// Postponing build n hides the dialog for every build up to n for this run.
void postponeUpdate(const AppUpdate &update);
bool updatePostponed(const AppUpdate &update);

// The settings the update check works with. Tests point them elsewhere.
namespace UpdateSettings {
QString siteUrl();
void setSiteUrl(const QString &url); // empty: the build's site address
// Whether this platform takes the feed's installers (Windows only).
bool offersUpdates();
void setOffersUpdates(std::optional<bool> offers); // none: the platform decides
QString installedVersion();
QString installedBuild();
void setInstalledVersion(const QString &version, const QString &build); // empty: the build's own
// What ends the app once the installer runs; tests replace it.
void quitApp();
void setQuit(std::function<void()> quit); // none: leave the event loop with 0
void resetForTests();
} // namespace UpdateSettings
