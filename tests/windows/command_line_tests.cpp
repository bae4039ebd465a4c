// The conversion of the app's arguments to UTF-8.

#include "check.h"

#include "command_line.h"

TEST_CASE(toUtf8CutsAndRefusesAsTheAppExpects) {
    struct Row {
        const char *name;
        std::wstring text;
        std::string expected;
    };
    std::wstring pairCut(32766, L'x');
    pairCut += L"\U0001F3AF"; // its low surrogate lies past the cut
    const Row rows[] = {
        {"empty", L"", ""},
        {"umlauts", L"Gr\u00f6\u00dfe", "Gr\xc3\xb6\xc3\x9f" "e"},
        {"surrogate pair", L"\U0001F3AF", "\xf0\x9f\x8e\xaf"},
        {"up to the first NUL", std::wstring(L"ab\0cd", 5), "ab"},
        {"40000 units cut to 32767", std::wstring(40000, L'x'), std::string(32767, 'x')},
        {"cut counts units, not bytes", std::wstring(40000, L'\u00e4'), [] {
             std::string s;
             for (int i = 0; i < 32767; ++i) s += "\xc3\xa4";
             return s;
         }()},
        {"unpaired high surrogate", std::wstring(L"a") + wchar_t(0xD800) + L"b", ""},
        {"unpaired low surrogate", std::wstring(1, wchar_t(0xDC00)), ""},
        {"pair broken by the cut", pairCut, ""},
    };
    for (const Row &row : rows) CHECK_EQ_IN(row.name, toUtf8(row.text.c_str()), row.expected);
    CHECK_EQ(toUtf8(nullptr), std::string());
}
