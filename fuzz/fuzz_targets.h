#pragma once
// The fuzz targets as plain functions, shared by the libFuzzer programs and
// by the test that replays the saved corpus. Each takes any bytes and aborts
// only when a rule is broken: no crash, no hang, a payload or a clear
// rejection, no queued visit dropped without a word, and no board read half.

#include <cstddef>
#include <cstdint>

int fuzzGamePayload(const uint8_t *data, size_t size);
int fuzzOfflineQueue(const uint8_t *data, size_t size);
int fuzzBoardJson(const uint8_t *data, size_t size);
