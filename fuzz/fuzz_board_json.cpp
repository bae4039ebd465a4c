// libFuzzer entry: the board JSON reader of the scoreboard.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) { return fuzzBoardJson(data, size); }
