// libFuzzer entry: the game payload reader and the replay.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) { return fuzzGamePayload(data, size); }
