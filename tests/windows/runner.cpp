#include "check.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace check {

namespace {
int g_failures = 0;
}

std::vector<Case> &cases() {
    static std::vector<Case> all;
    return all;
}

void fail(const char *file, int line, const std::string &what) {
    ++g_failures;
    const char *base = std::strrchr(file, '/');
    std::printf("    %s:%d: %s\n", base ? base + 1 : file, line, what.c_str());
    std::fflush(stdout);
}

} // namespace check

// Started as a program by a test: writes the arguments after the file name
// to that file, each followed by "|", and a line end.
static int writeArguments(int argc, char **argv) {
    std::FILE *out = std::fopen(argv[2], "wb");
    if (!out) return 2;
    for (int i = 3; i < argc; ++i) std::fprintf(out, "%s|", argv[i]);
    std::fprintf(out, "\n");
    std::fclose(out);
    return 0;
}

// Runs every case, or those whose name contains one of the arguments.
int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-args") == 0) return writeArguments(argc, argv);
    int passed = 0, failed = 0;
    for (const check::Case &c : check::cases()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted = wanted || std::strstr(c.name, argv[i]);
        if (!wanted) continue;
        const int before = check::g_failures;
        try {
            c.run();
        } catch (const std::exception &e) {
            check::fail(__FILE__, __LINE__, std::string("exception: ") + e.what());
        }
        const bool ok = check::g_failures == before;
        (ok ? passed : failed)++;
        std::printf("%s %s\n", ok ? "PASS" : "FAIL", c.name);
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
