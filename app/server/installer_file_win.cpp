/*
 * Opens a file with a handle that shuts out writers, checks its Authenticode signature through
 * that handle and launches it as a process. The calls build on each other: open yields the object,
 * verify leaves its outcome in m_verified, and start refuses to run until that flag is set. head
 * reads through the same handle and leaves the flag alone. Launching goes by path rather than by
 * handle, so it relies on the handle staying open until the destructor runs.
 */
#include "installer_file_win.h"

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace installer_win {

namespace {

// Falls back to the bare number when the system knows no text, so code 5 without a message would
// give "Fehler 5".
std::wstring systemErrorText(DWORD code) {
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER the system expects the address of the pointer, hence the cast, and the
    // buffer must go back through LocalFree. IGNORE_INSERTS leaves placeholders such as %1 alone,
    // as no values are passed for them.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message = n ? std::wstring(text, n) : L"Fehler " + std::to_wstring(code);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

// The signer of the leaf certificate must be the expected publisher.
bool signerIs(HANDLE state, const std::wstring &publisher) {
    // This data belongs to the state that the verify action created, so the call must come before
    // the close action. Nothing obtained from it is freed here.
    CRYPT_PROVIDER_DATA *provider = state ? WTHelperProvDataFromStateData(state) : nullptr;
    if (!provider) return false;
    // Index 0 with FALSE picks the first signer itself, not a countersigner such as a timestamp.
    // Certificate 0 of its chain is the signer's own.
    CRYPT_PROVIDER_SGNR *signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
    if (!signer) return false;
    CRYPT_PROVIDER_CERT *cert = WTHelperGetProvCertFromChain(signer, 0);
    if (!cert || !cert->pCert) return false;
    wchar_t name[512];
    const DWORD n = CertGetNameStringW(cert->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, 512);
    if (n <= 1) return false; // n counts the closing zero
    // Exact and case-sensitive: for "Abc" n is 4 and three characters are compared.
    return std::wstring(name, n - 1) == publisher;
}

} // namespace

std::unique_ptr<HeldFile> HeldFile::open(const std::wstring &path, std::wstring *error) {
    // Leaving out write and delete sharing is what holds the file still. It also makes the open
    // fail while another process has the file open for writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (error) *error = systemErrorText(GetLastError());
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<HeldFile>(new HeldFile(file, path));
}

HeldFile::~HeldFile() { CloseHandle(m_handle); }

std::vector<unsigned char> HeldFile::head(size_t bytes) {
    LARGE_INTEGER begin{};
    // The limit is 1 MiB (1048576 bytes), which also keeps the cast to DWORD lossless. The rewind
    // makes repeated calls return the same bytes.
    if (bytes == 0 || bytes > 1u << 20 || !SetFilePointerEx(m_handle, begin, nullptr, FILE_BEGIN)) return {};
    std::vector<unsigned char> buffer(bytes);
    DWORD read = 0;
    if (!ReadFile(m_handle, buffer.data(), DWORD(bytes), &read, nullptr)) return {};
    // A 10-byte file asked for 64 bytes gives 10. An empty file gives an empty vector, just like a
    // failure.
    buffer.resize(read);
    return buffer;
}

bool HeldFile::verify(const std::wstring &publisher) {
    // Cleared first, so that a failed second check withdraws an earlier pass.
    m_verified = false;
    if (publisher.empty()) return false;
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = m_path.c_str();
    file.hFile = m_handle; // the held handle: what is checked is what is held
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
    // The signer is looked at only after the signature itself has passed, and before the state is
    // closed below.
    const bool ok = status == ERROR_SUCCESS && signerIs(data.hWVTStateData, publisher);
    // The verify action allocates state that only this second call releases, so it runs after a
    // failed check too.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(noWindow, &action, &data);
    m_verified = ok;
    return ok;
}

std::optional<std::wstring> HeldFile::start(const std::vector<std::wstring> &arguments) {
    if (!m_verified) return std::wstring(L"Installationsdatei ist nicht geprüft");
    // CreateProcessW may write into the command line it is given, so it needs this modifiable
    // string.
    std::wstring line = commandLine(m_path, arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The program by its full path, never looked up on the search path.
    if (!CreateProcessW(m_path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return systemErrorText(GetLastError());
    // Closing these handles does not end the process; it only gives up this program's references
    // to it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::nullopt;
}

namespace {

void appendQuoted(std::wstring &line, const std::wstring &argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    // Length of the current run of backslashes, held back until the character after it decides how
    // many to write.
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // A run at the end stands before the closing quote and is doubled, or it would escape that
    // quote.
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

} // namespace

std::wstring commandLine(const std::wstring &program, const std::vector<std::wstring> &arguments) {
    // The program's own name is read up to the next quote, without escapes.
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring &a : arguments) {
        line += L' ';
        appendQuoted(line, a);
    }
    return line;
}

} // namespace installer_win
