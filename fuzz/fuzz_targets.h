#pragma once
// The fuzz targets as plain functions, shared by the libFuzzer programs and
// by the test that replays the saved corpus. Each takes any bytes and aborts
// only when a rule is broken: no crash, no hang, a payload or a clear
// rejection, and no queued visit dropped without a word.

#include <cstddef>
#include <cstdint>

int fuzzGamePayload(const uint8_t *data, size_t size);
int fuzzOfflineQueue(const uint8_t *data, size_t size);
