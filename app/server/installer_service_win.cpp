// Windows: the downloaded installer is opened without write or delete
// sharing and stays open until its process has started, so the file whose
// Authenticode signature was checked is the file that runs.

#include "installer_service.h"

#include <QDir>

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <string>
#include <vector>

namespace {

QString systemErrorText(DWORD code) {
    wchar_t *text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = n ? QString::fromWCharArray(text, int(n)).trimmed() : QStringLiteral("Fehler %1").arg(code);
    if (text) LocalFree(text);
    return message;
}

// The signer of the leaf certificate must be the publisher the build expects.
bool publisherMatches(HANDLE state) {
    const QString expected = expectedInstallerPublisher();
    if (expected.isEmpty()) return false;
    CRYPT_PROVIDER_DATA *provider = WTHelperProvDataFromStateData(state);
    if (!provider) return false;
    CRYPT_PROVIDER_SGNR *signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
    if (!signer) return false;
    CRYPT_PROVIDER_CERT *cert = WTHelperGetProvCertFromChain(signer, 0);
    if (!cert || !cert->pCert) return false;
    wchar_t name[512];
    const DWORD n = CertGetNameStringW(cert->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, 512);
    if (n <= 1) return false; // n counts the closing zero
    return QString::fromWCharArray(name, int(n - 1)) == expected;
}

class WindowsInstaller : public HeldInstaller {
public:
    WindowsInstaller(HANDLE file, std::wstring path) : m_file(file), m_path(std::move(path)) {}
    ~WindowsInstaller() override { CloseHandle(m_file); }

    QByteArray head(int bytes) override {
        LARGE_INTEGER start{};
        if (bytes <= 0 || !SetFilePointerEx(m_file, start, nullptr, FILE_BEGIN)) return {};
        QByteArray buffer(bytes, '\0');
        DWORD read = 0;
        if (!ReadFile(m_file, buffer.data(), DWORD(bytes), &read, nullptr)) return {};
        buffer.resize(int(read));
        return buffer;
    }

    bool signatureValid() override {
        WINTRUST_FILE_INFO file{};
        file.cbStruct = sizeof(file);
        file.pcwszFilePath = m_path.c_str();
        file.hFile = m_file; // the held handle, not the path: no second open
        GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
        WINTRUST_DATA data{};
        data.cbStruct = sizeof(data);
        data.dwUIChoice = WTD_UI_NONE;
        data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
        data.dwUnionChoice = WTD_CHOICE_FILE;
        data.pFile = &file;
        data.dwStateAction = WTD_STATEACTION_VERIFY;
        const HWND noWindow = static_cast<HWND>(INVALID_HANDLE_VALUE);
        const LONG status = WinVerifyTrust(noWindow, &action, &data);
        const bool ok = status == ERROR_SUCCESS && publisherMatches(data.hWVTStateData);
        data.dwStateAction = WTD_STATEACTION_CLOSE;
        WinVerifyTrust(noWindow, &action, &data);
        return ok;
    }

    std::optional<QString> start(const QStringList &arguments) override {
        // The switches hold no blanks or quotes; only the path is quoted.
        std::wstring command = L"\"" + m_path + L"\"";
        for (const QString &a : arguments) command += L" " + a.toStdWString();
        std::vector<wchar_t> line(command.begin(), command.end());
        line.push_back(L'\0');
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        // The program by its full path, never looked up on the search path.
        if (!CreateProcessW(m_path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return systemErrorText(GetLastError());
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return std::nullopt;
    }

private:
    HANDLE m_file;
    std::wstring m_path;
};

class WindowsInstallerService : public InstallerService {
public:
    std::unique_ptr<HeldInstaller> hold(const QString &path, QString *error) override {
        std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        // Readers only: nobody may write, rename or delete it while it is held.
        HANDLE file = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (error) *error = systemErrorText(GetLastError());
            return nullptr;
        }
        return std::make_unique<WindowsInstaller>(file, std::move(native));
    }
};

} // namespace

InstallerService *platformInstallerService() {
    static WindowsInstallerService service;
    return &service;
}
