// The check of a downloaded installer: held against writers, refused without
// a valid signature of the expected publisher, started only after that.

#include "check.h"
#include "support.h"

#include "installer_file_win.h"

#include <shellapi.h>
#include <softpub.h>
#include <tlhelp32.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <algorithm>

using installer_win::HeldFile;

namespace {

std::wstring testsExe() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// An unsigned program, named as a downloaded installer is named.
std::wstring unsignedInstaller(const support::TempDir &dir) {
    const std::wstring path = dir.file(L"Quillon-Setup-7.exe");
    CopyFileW(testsExe().c_str(), path.c_str(), FALSE);
    return path;
}

bool processRuns(const std::wstring &exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
        found = _wcsicmp(entry.szExeFile, exeName.c_str()) == 0;
    CloseHandle(snapshot);
    return found;
}

// The trust provider as if the file carried a valid signature of `g_signer`.
std::wstring g_signer;
LONG WINAPI trustedVerify(HWND, GUID *, LPVOID data) {
    auto *d = static_cast<WINTRUST_DATA *>(data);
    if (d->dwStateAction == WTD_STATEACTION_VERIFY) d->hWVTStateData = reinterpret_cast<HANDLE>(1);
    return ERROR_SUCCESS;
}
CRYPT_PROVIDER_DATA g_provider{};
CRYPT_PROVIDER_SGNR g_sgnr{};
CERT_CONTEXT g_certContext{};
CRYPT_PROVIDER_CERT g_cert{};
CRYPT_PROVIDER_DATA *WINAPI fakeProvider(HANDLE) { return &g_provider; }
CRYPT_PROVIDER_SGNR *WINAPI fakeSigner(CRYPT_PROVIDER_DATA *, DWORD, WINBOOL, DWORD) { return &g_sgnr; }
CRYPT_PROVIDER_CERT *WINAPI fakeCert(CRYPT_PROVIDER_SGNR *, DWORD) {
    g_cert.pCert = &g_certContext;
    return &g_cert;
}
DWORD WINAPI fakeName(PCCERT_CONTEXT, DWORD, DWORD, void *, LPWSTR name, DWORD size) {
    if (!name) return DWORD(g_signer.size() + 1);
    const size_t n = std::min<size_t>(g_signer.size(), size - 1);
    g_signer.copy(name, n);
    name[n] = L'\0';
    return DWORD(n + 1);
}

struct Patch {
    const char *dll;
    const char *function;
    void *replacement;
    void *original = nullptr;
};

class TrustedSignatures {
public:
    TrustedSignatures() {
        for (Patch &p : m_patches) p.original = support::patchImport(p.dll, p.function, p.replacement);
    }
    ~TrustedSignatures() {
        for (Patch &p : m_patches)
            if (p.original) support::patchImport(p.dll, p.function, p.original);
    }
    bool active() const {
        for (const Patch &p : m_patches)
            if (!p.original) return false;
        return true;
    }

private:
    Patch m_patches[5] = {
        {"wintrust.dll", "WinVerifyTrust", reinterpret_cast<void *>(trustedVerify)},
        {"wintrust.dll", "WTHelperProvDataFromStateData", reinterpret_cast<void *>(fakeProvider)},
        {"wintrust.dll", "WTHelperGetProvSignerFromChain", reinterpret_cast<void *>(fakeSigner)},
        {"wintrust.dll", "WTHelperGetProvCertFromChain", reinterpret_cast<void *>(fakeCert)},
        {"crypt32.dll", "CertGetNameStringW", reinterpret_cast<void *>(fakeName)},
    };
};

} // namespace

TEST_CASE(installerWithoutSignatureIsRefusedAndNeverStarted) {
    support::TempDir dir;
    const std::wstring text = dir.file(L"Quillon-Setup-8.exe");
    REQUIRE(support::writeFile(text, "MZ but no program"));
    struct Row {
        const char *name;
        std::wstring path;
        std::wstring publisher;
    };
    const Row rows[] = {
        {"unsigned program", unsignedInstaller(dir), L"Corvenak"},
        {"not a program", text, L"Corvenak"},
        {"no publisher set", unsignedInstaller(dir), L""},
    };
    for (const Row &row : rows) {
        std::wstring error;
        auto file = HeldFile::open(row.path, &error);
        CHECK_EQ_IN(row.name, file != nullptr, true);
        if (!file) continue;
        CHECK_EQ_IN(row.name, file->verify(row.publisher), false);
        const auto refused = file->start({L"/SILENT"});
        CHECK_EQ_IN(row.name, support::narrow(refused.value_or(L"")), std::string("Installationsdatei ist nicht geprüft"));
        CHECK_EQ_IN(row.name, processRuns(row.path.substr(row.path.rfind(L'\\') + 1)), false);
    }
}

TEST_CASE(heldInstallerCannotBeChangedUntilReleased) {
    support::TempDir dir;
    const std::wstring path = unsignedInstaller(dir);
    const std::wstring moved = dir.file(L"other.exe");
    {
        std::wstring error;
        auto file = HeldFile::open(path, &error);
        REQUIRE(file != nullptr);
        CHECK_EQ(file->head(2), (std::vector<unsigned char>{'M', 'Z'}));
        CHECK_EQ(support::writeFile(path, "evil"), false);
        HANDLE append = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        CHECK_EQ(append == INVALID_HANDLE_VALUE, true);
        if (append != INVALID_HANDLE_VALUE) CloseHandle(append);
        CHECK_EQ(DeleteFileW(path.c_str()) != 0, false);
        CHECK_EQ(MoveFileW(path.c_str(), moved.c_str()) != 0, false);
        // Readers are welcome.
        CHECK_EQ(support::readFile(path).substr(0, 2), std::string("MZ"));
    }
    CHECK_EQ(support::writeFile(path, "MZ"), true);
    std::wstring error;
    auto shortFile = HeldFile::open(path, &error);
    REQUIRE(shortFile != nullptr);
    CHECK_EQ(shortFile->head(64), (std::vector<unsigned char>{'M', 'Z'}));
}

TEST_CASE(missingInstallerGivesTheSystemsText) {
    support::TempDir dir;
    std::wstring error;
    CHECK_EQ(HeldFile::open(dir.file(L"gone.exe"), &error) == nullptr, true);
    CHECK_EQ(error.empty(), false);
}

TEST_CASE(signedInstallerStartsOnlyForTheExpectedPublisher) {
    support::TempDir dir;
    const std::wstring path = unsignedInstaller(dir);
    const std::wstring out = dir.file(L"args out.txt");
    TrustedSignatures trusted;
    REQUIRE(trusted.active());

    g_signer = L"Someone Else";
    std::wstring error;
    auto file = HeldFile::open(path, &error);
    REQUIRE(file != nullptr);
    CHECK_EQ(file->verify(L"Corvenak"), false);
    CHECK_EQ(file->start({L"--write-args", out}).has_value(), true);
    g_signer = L"Corvenak Ltd";
    CHECK_EQ(file->verify(L"Corvenak"), false);

    g_signer = L"Corvenak";
    CHECK_EQ(file->verify(L"Corvenak"), true);
    const auto failed = file->start({L"--write-args", out, L"/SILENT", L"/CURRENTUSER"});
    CHECK_EQ(support::narrow(failed.value_or(L"")), std::string());
    // Still held after the start: the file that runs cannot be swapped.
    CHECK_EQ(support::writeFile(path, "evil"), false);
    REQUIRE(support::pumpUntil([&] { return support::readFile(out).find('\n') != std::string::npos; }));
    CHECK_EQ(support::readFile(out), std::string("/SILENT|/CURRENTUSER|\n"));
}

TEST_CASE(installerCommandLineKeepsEveryArgument) {
    const std::vector<std::wstring> args = {
        L"/SILENT", L"C:\\Program Files\\Quillon", L"trailing\\", L"with blank\\", L"say \"hi\"", L"a\\\"b", L"", L"\\\\server\\x",
    };
    const std::wstring program = L"C:\\Users\\Anna Berg\\AppData\\Local\\Temp\\Quillon-Setup-7.exe";
    const std::wstring line = installer_win::commandLine(program, args);
    int count = 0;
    wchar_t **parsed = CommandLineToArgvW(line.c_str(), &count);
    REQUIRE(parsed != nullptr);
    CHECK_EQ(count, int(args.size() + 1));
    if (count == int(args.size() + 1)) {
        CHECK_EQ(support::narrow(parsed[0]), support::narrow(program));
        for (size_t i = 0; i < args.size(); ++i)
            CHECK_EQ_IN(support::narrow(args[i]), support::narrow(parsed[i + 1]), support::narrow(args[i]));
    }
    LocalFree(parsed);
}
