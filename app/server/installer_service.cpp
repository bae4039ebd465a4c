/*
 * Decides which installer service the program uses: one put in by setInstallerService, or else the
 * platform's. Outside Windows that is a service whose files can be opened and read, while each
 * signature check fails and each start is refused with a text.
 */
#include "installer_service.h"

#include "version.h"

#include <QFile>

#ifndef Q_OS_WIN
namespace {

// Without the platform's code-signature check nothing can be verified, and
// so nothing downloaded is ever started.
class UnverifiableInstaller : public HeldInstaller {
public:
    explicit UnverifiableInstaller(const QString &path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::ReadOnly); }
    QString errorString() const { return m_file.errorString(); }
    QByteArray head(int bytes) override {
        m_file.seek(0);
        return m_file.read(bytes);
    }
    bool signatureValid() override { return false; }
    std::optional<QString> start(const QStringList &) override {
        return QStringLiteral("Installationsdatei kann auf diesem System nicht geprüft werden");
    }

private:
    QFile m_file;
};

class UnverifiableService : public InstallerService {
public:
    std::unique_ptr<HeldInstaller> hold(const QString &path, QString *error) override {
        auto file = std::make_unique<UnverifiableInstaller>(path);
        // Opened before it is handed out, so a caller never gets an object whose file could not be
        // read.
        if (!file->open()) {
            if (error) *error = QStringLiteral("Datei kann nicht gelesen werden: ") + path;
            return nullptr;
        }
        return file;
    }
};

} // namespace

InstallerService *platformInstallerService() {
    // Built on the first call and kept until the program ends; callers must not delete it.
    static UnverifiableService service;
    return &service;
}
#endif // Windows: installer_service_win.cpp

namespace {
InstallerService *s_service = nullptr;
}

InstallerService *installerService() { return s_service ? s_service : platformInstallerService(); }
// The pointer is not owned, so the service must outlive its time in this place.
void setInstallerService(InstallerService *service) { s_service = service; }

QString expectedInstallerPublisher() { return QStringLiteral(QUILLON_INSTALLER_PUBLISHER); }
