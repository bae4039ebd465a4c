#pragma once
// The self-update: the update feed on the product's web site, the postponed
// build of this run, the download of the installer with its checks, and the
// installer's switches. The dialogs around it live with the app info.

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class QNetworkReply;
class InstallerService;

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

// The installer's switches; "/CURRENTUSER" when the program lies below
// LOCALAPPDATA (compared without regard to letter case).
QStringList windowsInstallerArgs(const QString &programPath, const std::optional<QString> &localAppData);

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
// The time without any data after which a download gives up (30 s).
int stallTimeoutMs();
void setStallTimeoutMs(int ms); // 0: 30 s
// What ends the app once the installer runs; tests replace it.
void quitApp();
void setQuit(std::function<void()> quit); // none: leave the event loop with 0
void resetForTests();
} // namespace UpdateSettings

// One download of an installer: streams it into the temporary folder, shows
// its progress, checks its length, its "MZ" header and its code signature,
// starts it with its switches and ends the app. Nothing downloaded is ever
// started unchecked.
class InstallerDownload : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Ein Download entsteht mit seinem Update.")
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool hasFraction READ hasFraction NOTIFY progressChanged)
    Q_PROPERTY(double fraction READ fractionOrZero NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
public:
    enum class Outcome { Started, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString failure; // the text after "Update fehlgeschlagen: "
    };

    explicit InstallerDownload(AppUpdate update = {}, QObject *parent = nullptr);
    ~InstallerDownload() override;

    // The whole way from the request to the started installer.
    QCoro::Task<Result> run();
    // The cancel mark: the transfer stops at the next chunk.
    Q_INVOKABLE void cancel();
    bool cancelled() const { return m_cancelled; }

    std::optional<double> fraction() const { return m_fraction; }
    bool hasFraction() const { return m_fraction.has_value(); }
    double fractionOrZero() const { return m_fraction.value_or(0.0); }
    // "Verbindung …" until a fraction is known, then "42 %".
    QString progressText() const;
    const AppUpdate &update() const { return m_update; }
    QString version() const { return m_update.version; }
    // "<temp>/Quillon-Setup-<build>.exe"
    QString targetPath() const;

Q_SIGNALS:
    void progressChanged();
    void chunk(); // every chunk written, for watchers
    void finished(); // the run is over, whatever its outcome

private:
    QCoro::Task<Result> download();
    Result check();
    void setFraction(std::optional<double> fraction);

    AppUpdate m_update;
    std::unique_ptr<QNetworkAccessManager> m_client;
    std::optional<double> m_fraction;
    bool m_cancelled = false;
};
