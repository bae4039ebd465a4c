#pragma once
// The platform's part of installing an update: hold the downloaded file so
// that nobody can change it, check its code signature and publisher, and
// start it. Windows does all of it; elsewhere nothing can be verified, so
// nothing is ever started.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A downloaded installer, held open against writes from hold() until the
// object goes, so that the file that was checked is the file that starts.
class HeldInstaller {
public:
    virtual ~HeldInstaller() = default;
    // The first bytes of the file (fewer when it is shorter).
    virtual QByteArray head(int bytes) = 0;
    // A valid code signature of the publisher the build expects.
    virtual bool signatureValid() = 0;
    // Starts the file with these arguments and returns once the process runs;
    // none on success, else the failure's text.
    virtual std::optional<QString> start(const QStringList &arguments) = 0;
};

class InstallerService {
public:
    virtual ~InstallerService() = default;
    // None (and the failure's text in `error`) when the file cannot be opened.
    virtual std::unique_ptr<HeldInstaller> hold(const QString &path, QString *error) = 0;
};

// The platform's service; tests put their own in its place (null: the platform's).
InstallerService *installerService();
InstallerService *platformInstallerService();
void setInstallerService(InstallerService *service);

// The publisher named in the installer's signature, a setting of the build.
QString expectedInstallerPublisher();
