// libFuzzer entry: the offline queue's stored text.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) { return fuzzOfflineQueue(data, size); }
