/*
 * Splits the process's command line with the Windows shell function and converts each argument to
 * UTF-8.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return {};
    std::vector<std::string> result;
    // Starts at 1 to skip the program name. An argument that toUtf8 rejects stays in the list as
    // an empty string, so the others keep their positions.
    for (int i = 1; i < count; ++i) result.push_back(toUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

std::string toUtf8(const wchar_t *text) {
    if (!text) return {};
    constexpr int kMaxUnits = 32767;
    int length = 0;
    while (length < kMaxUnits && text[length] != L'\0') ++length;
    // The flag makes an unpaired surrogate fail with 0 instead of turning into a replacement
    // character; empty text gives 0 too.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size == 0) return {};
    std::string utf8(size, '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size, nullptr, nullptr) == 0)
        return {};
    return utf8;
}
