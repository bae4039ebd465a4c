/*
 * Collects test functions before main() starts and reports failed checks as text. TEST_CASE
 * defines a static Register object next to each test, whose constructor appends the name and
 * function to the shared list behind cases(). Inside a test the check macros evaluate their
 * condition and hand file, line and wording to fail(); show() supplies the two values for
 * comparisons. Nothing is thrown: after a failure CHECK goes on, and REQUIRE leaves the function.
 */
#pragma once
// A small test runner for the Windows host's tests (no Qt on Windows here).

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace check {

// Holds the bare name pointer, so the text must outlive the list; TEST_CASE passes a string
// literal.
struct Case {
    const char *name;
    void (*run)();
};
// Registration runs during static initialisation, whose order across source files is open, so the
// list must exist by the first call.
std::vector<Case> &cases();

struct Register {
    Register(const char *name, void (*run)()) { cases().push_back({name, run}); }
};

void fail(const char *file, int line, const std::string &what);

// The branch is chosen at compile time. Strings are tested before the general stream case, which
// would accept them too but without quotes or a length limit.
template <typename T> std::string show(const T &value) {
    if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        std::ostringstream s;
        s << "[" << value.size() << " bytes:";
        for (size_t i = 0; i < value.size() && i < 48; ++i) {
            static const char *hex = "0123456789abcdef";
            // High half first: 0xc3 gives 12 and 3, printed as "c3".
            s << ' ' << hex[value[i] >> 4] << hex[value[i] & 15];
        }
        s << (value.size() > 48 ? " ...]" : "]");
        return s.str();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.size() > 200 ? "\"" + value.substr(0, 200) + "...\" (" + std::to_string(value.size()) + " bytes)"
                                  : "\"" + value + "\"";
    } else if constexpr (requires(std::ostream &o) { o << value; }) {
        std::ostringstream s;
        s << value;
        return s.str();
    } else {
        // Lets types without a stream operator be compared; they still need ==.
        return "(value)";
    }
}

} // namespace check

// The name becomes an identifier, so it must be unique within a source file; static keeps equal
// names in different files apart.
#define TEST_CASE(name)                                                                                            \
    static void name();                                                                                            \
    static const check::Register name##_registered(#name, name);                                                   \
    static void name()

#define CHECK(cond)                                                                                                \
    do {                                                                                                           \
        if (!(cond)) check::fail(__FILE__, __LINE__, #cond);                                                       \
    } while (0)

// For conditions the following lines depend on. The plain return fits only functions returning
// void.
#define REQUIRE(cond)                                                                                              \
    do {                                                                                                           \
        if (!(cond)) {                                                                                             \
            check::fail(__FILE__, __LINE__, #cond);                                                                \
            return;                                                                                                \
        }                                                                                                          \
    } while (0)

// `context` names the row of a table.
#define CHECK_EQ_IN(context, a, b)                                                                                 \
    do {                                                                                                           \
        const auto &check_a = (a);                                                                                 \
        const auto &check_b = (b);                                                                                 \
        if (!(check_a == check_b))                                                                                 \
            check::fail(__FILE__, __LINE__,                                                                        \
                        std::string(context) + (std::string(context).empty() ? "" : ": ") + #a " == " #b ": " +   \
                            check::show(check_a) + " vs " + check::show(check_b));                                 \
    } while (0)

// The empty context drops the ": " prefix. Braced values containing commas need their own
// parentheses, or the preprocessor splits them into several arguments.
#define CHECK_EQ(a, b) CHECK_EQ_IN("", a, b)
