#pragma once
// The process's arguments as the app receives them.

#include <string>
#include <vector>

// The arguments without the program name, each as UTF-8; empty when the
// command line cannot be split.
std::vector<std::string> commandLineArguments();

// At most 32767 UTF-16 units up to the first NUL; empty for no text and for
// text that is not valid UTF-16.
std::string toUtf8(const wchar_t *text);
