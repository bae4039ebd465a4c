#pragma once
// The Windows side of installing a downloaded update: the file is held open
// against writers from the moment it is opened until its process has
// started, so the file whose code signature was checked is the file that
// runs. Plain Win32 without Qt, so that the Windows host's build compiles
// and tests it too.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace installer_win {

class HeldFile {
public:
    // Opens `path` for reading, shared with readers only: nobody may write,
    // rename or delete it while it is held. None, and the system's text in
    // `error`, when it cannot be opened.
    static std::unique_ptr<HeldFile> open(const std::wstring &path, std::wstring *error);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    // The first bytes of the file (fewer when it is shorter).
    std::vector<unsigned char> head(size_t bytes);
    // A valid Authenticode signature whose signer is `publisher`; an empty
    // publisher matches nothing.
    bool verify(const std::wstring &publisher);
    // Starts the held file with `arguments` and returns once its process
    // exists: none on success, else the failure's text. A file whose check
    // has not passed on this handle is never started.
    std::optional<std::wstring> start(const std::vector<std::wstring> &arguments);

private:
    HeldFile(void *handle, std::wstring path) : m_handle(handle), m_path(std::move(path)) {}
    void *m_handle;
    std::wstring m_path;
    bool m_verified = false;
};

// A command line that hands `arguments` unchanged to a program that splits
// its line by the usual rules of the C runtime.
std::wstring commandLine(const std::wstring &program, const std::vector<std::wstring> &arguments);

} // namespace installer_win
