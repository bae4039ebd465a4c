// The executable's resources: version block, icon group and manifest, and
// its kind (64-bit Windows GUI).

#include "check.h"
#include "support.h"

#include <windows.h>

#include <string>

namespace {

// Looks beside the test's own executable, so the current directory doesn't matter. Cutting at the
// last separator drops the file name: C:\out\tests.exe gives C:\out\pellinor.exe.
std::wstring hostExe() {
    wchar_t path[4096];
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    std::wstring p(path, length);
    return p.substr(0, p.find_last_of(L"\\/")) + L"\\pellinor.exe";
}

#pragma pack(push, 2)
// An icon group resource is this 6-byte header followed directly by `count` entries. The 2-byte
// packing matters for the entries: they take 14 bytes each, but default alignment would pad them
// to 16, and each entry after the first would be read from the wrong place.
struct GroupIconHeader {
    WORD reserved, type, count;
};
// `id` is the number of the RT_ICON resource that holds the image. Width and height have one byte
// each, so 256 is stored as 0.
struct GroupIconEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

} // namespace

TEST_CASE(versionBlockNamesTheProgram) {
    const std::wstring exe = hostExe();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    REQUIRE(size > 0);
    std::vector<BYTE> block(size);
    REQUIRE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    struct Translation {
        // Version strings are filed under a language and code page, so this pair is needed to
        // build their path: 0x0409 and 0x04b0 give \StringFileInfo\040904b0\.
        WORD language, codePage;
    } *translation = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &length));
    wchar_t prefix[64];
    swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
    // An absent string becomes "(missing)", so the comparison fails with a readable value instead
    // of following a null pointer. The text found lies inside `block`, which has to outlive the
    // call.
    auto value = [&](const wchar_t *name) {
        wchar_t *text = nullptr;
        UINT chars = 0;
        if (!VerQueryValueW(block.data(), (std::wstring(prefix) + name).c_str(), reinterpret_cast<void **>(&text), &chars))
            return std::string("(missing)");
        return support::narrow(text);
    };
    CHECK_EQ(value(L"ProductName"), std::string("Quillon"));
    CHECK_EQ(value(L"FileDescription"), std::string("Quillon"));
    CHECK_EQ(value(L"FileVersion"), std::string(PELLINOR_VERSION));
    CHECK_EQ(value(L"ProductVersion"), std::string(PELLINOR_VERSION));
    CHECK_EQ(value(L"InternalName"), std::string("pellinor"));
    CHECK_EQ(value(L"OriginalFilename"), std::string("pellinor.exe"));
}

TEST_CASE(iconGroupHasSevenSizesIn32Bits) {
    // Loaded as data, the program is mapped without running its code or loading its imports; the
    // handle serves for resource lookups.
    HMODULE module = LoadLibraryExW(hostExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(module);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    REQUIRE(found);
    const auto *header = static_cast<const GroupIconHeader *>(LockResource(LoadResource(module, found)));
    REQUIRE(header);
    CHECK_EQ(header->count, WORD(7));
    const auto *entries = reinterpret_cast<const GroupIconEntry *>(header + 1);
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    // Bounded by both numbers, so a wrong count reads neither past the group nor past `sizes`.
    // Entries are compared by position, which makes ascending order part of the test.
    for (int i = 0; i < header->count && i < 7; ++i) {
        const std::string row = std::to_string(sizes[i]) + " px";
        CHECK_EQ_IN(row, int(entries[i].width ? entries[i].width : 256), sizes[i]);
        CHECK_EQ_IN(row, int(entries[i].height ? entries[i].height : 256), sizes[i]);
        CHECK_EQ_IN(row, int(entries[i].bitCount), 32);
        // The image itself is there and as large as a 32-bit bitmap with its mask.
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entries[i].id), RT_ICON);
        CHECK_EQ_IN(row, image != nullptr, true);
        // The bound counts colour pixels alone, 4 bytes each: 1,024 bytes at 16 px and 262,144 at
        // 256 px.
        if (image) CHECK_EQ_IN(row, SizeofResource(module, image) >= DWORD(sizes[i] * sizes[i] * 4), true);
    }
    FreeLibrary(module);
}

TEST_CASE(manifestAsksForPerMonitorDpiAndNoElevation) {
    HMODULE module = LoadLibraryExW(hostExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(module);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    REQUIRE(found);
    // The resource has no terminating null, so its length comes from SizeofResource. The string is
    // a copy and stays valid after the module is freed.
    const std::string manifest(static_cast<const char *>(LockResource(LoadResource(module, found))),
                               SizeofResource(module, found));
    FreeLibrary(module);
    CHECK(manifest.find(">PerMonitorV2</dpiAwareness>") != std::string::npos);
    CHECK(manifest.find("level=\"asInvoker\" uiAccess=\"false\"") != std::string::npos);
    CHECK(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>") != std::string::npos);
    // And the system applies it: this test program carries the same manifest.
    CHECK(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) == DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST_CASE(executableIsA64BitGuiProgram) {
    const std::string image = support::readFile(hostExe());
    // A file that can't be read arrives as an empty string and stops the test here, before the
    // header pointers are formed.
    REQUIRE(image.size() > 0x400);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image.data());
    // e_lfanew is the file offset of the PE headers. The fields compared below lie at the same
    // offsets in 32-bit headers, so a 32-bit build fails the comparisons rather than giving
    // misread values.
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(image.data() + dos->e_lfanew);
    CHECK_EQ(nt->FileHeader.Machine, WORD(IMAGE_FILE_MACHINE_AMD64));
    CHECK_EQ(nt->OptionalHeader.Magic, WORD(IMAGE_NT_OPTIONAL_HDR64_MAGIC));
    CHECK_EQ(nt->OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}
