// Windows: the update_check's view of the held installer (installer_file_win).

#include "installer_service.h"

#include "installer_file_win.h"

#include <QDir>

namespace {

QString fromWide(const std::wstring &text) { return QString::fromStdWString(text); }

// Translates between Qt types and HeldFile, which it owns: destroying this object closes the
// handle and ends the hold on the file.
class WindowsInstaller : public HeldInstaller {
public:
    explicit WindowsInstaller(std::unique_ptr<installer_win::HeldFile> file) : m_file(std::move(file)) {}

    QByteArray head(int bytes) override {
        // A negative count would turn into a huge size_t in the cast below.
        if (bytes <= 0) return {};
        const std::vector<unsigned char> h = m_file->head(size_t(bytes));
        // This constructor copies the bytes, so the result outlives the local vector.
        return QByteArray(reinterpret_cast<const char *>(h.data()), qsizetype(h.size()));
    }
    // Runs the full check on each call. It must have passed before start, which goes by the latest
    // outcome.
    bool signatureValid() override { return m_file->verify(expectedInstallerPublisher().toStdWString()); }
    std::optional<QString> start(const QStringList &arguments) override {
        std::vector<std::wstring> args;
        for (const QString &a : arguments) args.push_back(a.toStdWString());
        // A value here means failure, an empty optional success.
        if (const std::optional<std::wstring> failed = m_file->start(args)) return fromWide(*failed);
        return std::nullopt;
    }

private:
    std::unique_ptr<installer_win::HeldFile> m_file;
};

class WindowsInstallerService : public InstallerService {
public:
    std::unique_ptr<HeldInstaller> hold(const QString &path, QString *error) override {
        std::wstring failure;
        // Qt paths use forward slashes; the path is converted once here because HeldFile keeps it
        // for the signature check and the launch.
        auto file = installer_win::HeldFile::open(QDir::toNativeSeparators(path).toStdWString(), &failure);
        if (!file) {
            if (error) *error = fromWide(failure);
            return nullptr;
        }
        return std::make_unique<WindowsInstaller>(std::move(file));
    }
};

} // namespace

InstallerService *platformInstallerService() {
    static WindowsInstallerService service;
    return &service;
}
